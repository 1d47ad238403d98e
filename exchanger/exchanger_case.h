// The one heat-exchanger problem the program works on, the solver's working
// values beside it, and the dialogue state the screens share.
#pragma once

#include <string>

#include "console.h"

namespace exchanger {

// FlowArrangement, UnknownPair and LimitingSide texts, compared exactly.
namespace text {
inline constexpr const char* parallel = "parallel";
inline constexpr const char* counter = "counter";
inline constexpr const char* warmEntering = "warmentering";
inline constexpr const char* warmExiting = "warmexiting";
inline constexpr const char* coldEntering = "coldentering";
inline constexpr const char* coldExiting = "coldexiting";
inline constexpr const char* warm = "warm";
inline constexpr const char* cold = "cold";
}  // namespace text

struct ExchangerCase {
  std::string arrangement;   // "parallel" or "counter"
  double uaValue = 0;        // W/K
  double cpWarm = 0;         // J/kgK
  double cpCold = 0;         // J/kgK
  double flowWarm = 0;       // kg/s
  double flowCold = 0;       // kg/s
  double warmIn = 0;         // °C
  double warmOut = 0;        // °C
  double coldIn = 0;         // °C
  double coldOut = 0;        // °C
  std::string unknowns;      // UnknownPair
  std::string limitingSide;  // "warm" or "cold"
  double heatExchanged = 0;  // W
  double ntu = 0;            // -
  double cMin = 0;           // W/K
  double cMax = 0;           // W/K
  double effectiveness = 0;  // -
  char resultLayout = 'a';   // 'a' to 'd', set by the solver from unknowns
};

// The solver's working values; they are not shown.
struct SolverWork {
  double step = 0;                   // the march's step, K
  double residual = 0;               // effectiveness - relationEffectiveness
  double previousResidual = 0;
  double relationEffectiveness = 0;  // the arrangement's relation at ntu and ratio
  double capacityRatio = 0;          // cMin / cMax
  double inletDifference = 0;        // warmIn - coldIn, K
  double relationAtRatio0 = 0;       // exiting cases: relation(ntu, 0)
  double relationAtRatio1 = 0;       // exiting cases: relation(ntu, 1)
};

// Everything one run of the program works on: the console, the case, the
// solver's working values and where the answer now being typed starts.
struct ExchangerSession {
  explicit ExchangerSession(console::Console& console) : con(console) {}
  console::Console& con;
  ExchangerCase problem;
  SolverWork work;
  console::Position answerPosition;
};

}  // namespace exchanger
