// One heat-exchanger problem as plain values, and what a solve of it gives
// back: the values, the figures, whether it solved and, when not, why. Both
// solvers (the exact one and the stepwise one the screens use) answer in
// these terms, so the subcommands and the Python module treat them alike.
// Units: UA and capacity rates W/K, specific heats J/kgK, flow rates kg/s,
// temperatures degrees C, heat W.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "faults/fault.h"
#include "heatcalc/plate_layouts.h"

namespace heatcalc {

enum class Arrangement {
  counter,
  parallel,
  crossUnmixed,    // cross flow, both streams unmixed
  crossWarmMixed,  // cross flow, the warm stream mixed
  crossColdMixed,  // cross flow, the cold stream mixed
  shellAndTube,    // N shell passes, an even number of tube passes in each
  temaG,           // split-flow shell, 1 or 2 tube passes
  temaH,           // double split-flow shell, 1 or 2 tube passes
  temaJ,           // divided-flow shell, 1, 2 or 4 tube passes
  plate,           // plate exchanger, 1 to 4 passes on each side (plate_layouts.h)
};

// What is sought. The first four are the screens' unknown pairs: the flow
// rate and one temperature of the same stream.
enum class Unknown {
  warmEntering,  // flowWarm and warmIn
  warmExiting,   // flowWarm and warmOut
  coldEntering,  // flowCold and coldIn
  coldExiting,   // flowCold and coldOut
  outlets,       // rating: warmOut and coldOut from UA, both flows and both inlets
  ua,            // sizing: UA and the other exit from both flows, both inlets and one exit
};

enum class LimitingSide { warm, cold };

enum class SolveStatus {
  solved,
  noSolution,  // the inputs make sense, but no exchanger of this kind does it
  error,       // the inputs make no sense (a missing or non-finite value, one out of range)
};

enum class Method { exact, stepwise };

// Names as the command line and the Python module spell them:
// "counter", "parallel", "cross-unmixed", "cross-warm-mixed",
// "cross-cold-mixed", "shell-and-tube", "tema-g", "tema-h", "tema-j", "plate"; "warm-entering", "warm-exiting",
// "cold-entering", "cold-exiting", "outlets", "ua"; "warm", "cold";
// "solved", "no-solution", "error"; "exact", "stepwise".
std::string_view name(Arrangement arrangement);
std::string_view name(Unknown unknown);
std::string_view name(LimitingSide side);
std::string_view name(SolveStatus status);
std::string_view name(Method method);
std::optional<Arrangement> arrangementNamed(std::string_view text);
std::optional<Unknown> unknownNamed(std::string_view text);
std::optional<Method> methodNamed(std::string_view text);
std::optional<LimitingSide> sideNamed(std::string_view text);
// "counter", "parallel": the plate exchanger's flow in its first pass.
std::string_view name(PlateFlow flow);
std::optional<PlateFlow> plateFlowNamed(std::string_view text);
// Every name of each, in the order above, for help texts and option checks.
std::vector<std::string_view> arrangementNames();
std::vector<std::string_view> unknownNames();
std::vector<std::string_view> methodNames();

// The values of a problem; what is unknown is left empty. A value given for
// what is unknown, or one missing that the problem needs, is an error naming
// the field.
struct ExchangerProblem {
  Arrangement arrangement = Arrangement::counter;
  int shellPasses = 1;  // shell-and-tube only
  // The TEMA shells only: the tube-pass count (no default: the check lists
  // the counts) and which stream flows in the shell (the warm one when left
  // out). Given for any other arrangement, either is an error.
  std::optional<int> tubePasses;
  std::optional<LimitingSide> shellSide;
  // The plate exchanger only: the passes of each stream (1 when left out)
  // and the direction in the first pass (counter when left out). Given for
  // any other arrangement, each is an error.
  std::optional<int> passesWarm;
  std::optional<int> passesCold;
  std::optional<PlateFlow> plateFlow;
  Unknown unknown = Unknown::coldExiting;
  // When not 0, the two fields solved for in place of `unknown`, or three
  // with `heat` given: one bit per field, in the order of problemFields()
  // (unknown_pairs.h, unknown_triples.h).
  unsigned unknownFields = 0;
  std::optional<double> ua;
  std::optional<double> cpWarm;
  std::optional<double> cpCold;
  std::optional<double> flowWarm;
  std::optional<double> flowCold;
  std::optional<double> warmIn;
  std::optional<double> warmOut;
  std::optional<double> coldIn;
  std::optional<double> coldOut;
  // The heat duty (W), given with six of the values above and three named
  // unknown; solved otherwise.
  std::optional<double> heat;
};

// Every value, given and solved alike, and the figures of the answer. When
// status is not solved, reason says why in words an engineer can act on
// (naming the field for an error, the limit for no solution) and the solved
// values are NaN.
struct ExchangerSolution {
  Arrangement arrangement = Arrangement::counter;
  int shellPasses = 1;
  int tubePasses = 0;                          // the TEMA shells; 0 otherwise
  LimitingSide shellSide = LimitingSide::warm;  // the TEMA shells
  int passesWarm = 0;                          // the plate exchanger; 0 otherwise
  int passesCold = 0;                          // the plate exchanger; 0 otherwise
  PlateFlow plateFlow = PlateFlow::counter;    // the plate exchanger
  Unknown unknown = Unknown::coldExiting;
  unsigned unknownFields = 0;  // as in the problem
  Method method = Method::exact;
  double ua = 0;
  double cpWarm = 0;
  double cpCold = 0;
  double flowWarm = 0;
  double flowCold = 0;
  double warmIn = 0;
  double warmOut = 0;
  double coldIn = 0;
  double coldOut = 0;
  double heat = 0;            // W
  double ntu = 0;             // UA / cMin
  double cMin = 0;            // W/K
  double cMax = 0;            // W/K
  double capacityRatio = 0;   // cMin / cMax
  double effectiveness = 0;   // heat / (cMin x (warmIn - coldIn))
  LimitingSide limitingSide = LimitingSide::warm;
  SolveStatus status = SolveStatus::error;
  std::string reason;         // empty when solved
  // The same for a script: the field's key (empty when about no one field)
  // and the code; none when solved.
  std::string faultField;
  faults::FaultCode faultCode = faults::FaultCode::none;
  double balanceResidual = 0; // W: warm side's heat minus cold side's
  double condition = 0;       // largest change of the solved value per 0.01 K of any given temperature
  // The counter-flow log-mean temperature difference of the four
  // temperatures (K) and the correction F against it, heat = F UA lmtd; NaN
  // where there is none (no heat).
  double lmtd = 0;
  double lmtdCorrection = 0;
  int solutions = 0;          // how many answers the problem has (the smallest is given)
  std::string note;           // the other answers, when there are several
  // F below 0.75, likely unit slips (a specific heat in kJ/kgK, a flow in
  // kg/h), and the like, joined by "; "; the case is solved all the same.
  std::string warning;
};

// The one judge of a problem, whichever front end posed it: the shell passes
// only where the arrangement takes them (1 to mostShellPasses), the method's
// own rule, every value the problem needs given and finite, none given for
// what is unknown, UA, specific heats and given flows above 0, the
// temperatures in the order the problem needs. No fault when the problem may
// be solved; otherwise the first one found, naming the field. Without a
// method, the exact method's rules (which take every problem).
faults::Fault checkProblem(const ExchangerProblem& problem, Method method);
faults::Fault checkProblem(const ExchangerProblem& problem);

// The exact solver: every arrangement, every unknown.
ExchangerSolution solveExact(const ExchangerProblem& problem);

// The screens' stepwise algorithm (counter and parallel flow, the four pairs
// only), bounded to ten million passes: the same doubles the results screen
// shows rounded.
ExchangerSolution solveStepwise(const ExchangerProblem& problem);

// checkProblem, then the method's solver.
ExchangerSolution solve(const ExchangerProblem& problem, Method method);

// The effectiveness of an arrangement at ntu >= 0 and 0 <= capacityRatio <= 1.
// For the mixed cross-flow arrangements the warm stream is taken as the one
// with cMin (crossWarmMixed is then the cMin-mixed relation, crossColdMixed
// the cMax-mixed one); arrangements.h has the form that takes the cMin side.
// Throws std::invalid_argument for arguments out of range.
double effectiveness(Arrangement arrangement, double ntu, double capacityRatio,
                     int shellPasses = 1);

// The temperature effectiveness P1 of fluid 1 (the shell fluid of a TEMA
// shell, the warm stream of the others) at ntu1 = UA / C1 >= 0 and
// r1 = C1 / C2 >= 0. tubePasses is needed by the TEMA shells and refused by
// the others, shellPasses taken by shell-and-tube only. Throws
// std::invalid_argument for arguments out of range.
// For the plate exchanger, passes1 and passes2 (1 each when left out) and
// plateFlow (counter when left out) choose the layout; refused by the others.
double temperatureEffectiveness(Arrangement arrangement, double ntu1, double r1,
                                std::optional<int> tubePasses = std::nullopt,
                                std::optional<int> shellPasses = std::nullopt,
                                std::optional<int> passes1 = std::nullopt,
                                std::optional<int> passes2 = std::nullopt,
                                std::optional<PlateFlow> plateFlow = std::nullopt);

}  // namespace heatcalc
