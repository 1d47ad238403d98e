// Any two or three unknowns against 50-digit forward problems: each
// exchanger's exits and duty come from the closed-form relations in
// cpp_bin_float_50 (reference_problems.h), every well-posed pair and triple
// of fields is hidden and solved for, and each hidden value comes back
// within the tolerance of the screens' pairs' reference test: 1e-9
// relative, or 1e-13 times the reported condition where that is larger,
// widened by what double givens can state.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "heatcalc/exact_solver.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/tests/reference_problems.h"
#include "heatcalc/unknown_pairs.h"
#include "heatcalc/unknown_triples.h"

namespace heatcalc {
namespace {

using testkit::Big;
using testkit::BigExchanger;

constexpr ExchangerKind kinds[] = {
    {Arrangement::counter, 1},        {Arrangement::parallel, 1},
    {Arrangement::crossUnmixed, 1},   {Arrangement::crossWarmMixed, 1},
    {Arrangement::crossColdMixed, 1}, {Arrangement::shellAndTube, 1},
    {Arrangement::shellAndTube, 2},
};

// Every value of the exchanger in 50 digits, in the order of problemFields().
std::array<Big, 9> truthOf(const BigExchanger& x) {
  return {x.ua, x.cpWarm, x.cpCold, x.flowWarm, x.flowCold, x.warmIn, x.warmOut, x.coldIn,
          x.coldOut};
}

// The exchanger with `fields` hidden, every other value the double nearest
// its 50-digit one; three hidden with the duty given.
ExchangerProblem posedFor(const BigExchanger& x, unsigned fields) {
  ExchangerProblem p;
  p.arrangement = x.kind.arrangement;
  p.shellPasses = x.kind.shellPasses;
  p.unknownFields = fields;
  const std::array<Big, 9> truth = truthOf(x);
  for (int f = 0; f < 9; ++f)
    if (!(fields & fieldBit(f))) p.*problemFields()[f].given = static_cast<double>(truth[f]);
  if (std::popcount(fields) == 3) p.heat = static_cast<double>(x.heat);
  return p;
}

// What the double givens can state, in hundredths of a kelvin: each given
// temperature's last place, the exits' rounding, and the duty's rounding
// over the smaller rate.
double inputUncertainty(const BigExchanger& x, const ExchangerProblem& p) {
  auto lastPlace = [](double t) { return std::nextafter(std::abs(t), INFINITY) - std::abs(t); };
  double kelvin = 0;
  for (const auto& t : {p.warmIn, p.warmOut, p.coldIn, p.coldOut})
    if (t) kelvin += lastPlace(*t);
  if (p.warmOut) kelvin += std::abs(static_cast<double>(Big(*p.warmOut) - x.warmOut));
  if (p.coldOut) kelvin += std::abs(static_cast<double>(Big(*p.coldOut) - x.coldOut));
  if (p.heat)
    kelvin += std::abs(static_cast<double>(Big(*p.heat) - x.heat)) /
              std::min(x.flowWarm * x.cpWarm, x.flowCold * x.cpCold);
  return kelvin / 0.01;
}

bool wellPosed(unsigned fields) {
  const int count = std::popcount(fields);
  if (count == 2) return pairRowOf(fields).kind != PairKind::undetermined;
  if (count != 3) return false;
  const PairKind kind = tripleRowOf(fields).kind;
  return kind != PairKind::undetermined && kind != PairKind::fixedTwice;
}

TEST(FieldsReference, RecoversEveryHiddenPairAndTripleInFiftyDigits) {
  int compared = 0;
  for (const ExchangerKind kind : kinds)
    for (double ratio : {0.05, 0.5, 1.0})
      for (double ntu : {0.05, 0.3, 1.0, 3.0, 10.0})
        for (LimitingSide side : {LimitingSide::warm, LimitingSide::cold}) {
          if (ratio == 1 && side == LimitingSide::cold) continue;
          const BigExchanger x = testkit::bigExchanger(kind, ntu, ratio, side);
          const std::array<Big, 9> truth = truthOf(x);
          for (unsigned fields = 0; fields <= allFieldBits; ++fields) {
            if (!wellPosed(fields)) continue;
            const ExchangerProblem p = posedFor(x, fields);
            SCOPED_TRACE(std::string(name(kind.arrangement)) + "/" +
                         std::to_string(kind.shellPasses) + " ratio " + std::to_string(ratio) +
                         " ntu " + std::to_string(ntu) + " unknown " + unknownFieldsText(fields));
            const ExchangerSolution s = solveExact(p);
            // Near an effectiveness limit the temperatures leave the answer
            // beyond reach: a reason, never a wrong figure.
            // Both inlets at their singular point (counter flow at ratio 1
            // and NTU 1: effectiveness x 2 = 1) are not fixed, and say so.
            if (s.faultCode == faults::FaultCode::undetermined) {
              EXPECT_EQ(kind.arrangement, Arrangement::counter) << s.reason;
              EXPECT_EQ(ntu * ratio, 1.0) << s.reason;
              continue;
            }
            if (s.status != SolveStatus::solved) {
              EXPECT_GE(ntu, 3.0) << s.reason;
              EXPECT_FALSE(s.reason.empty());
              continue;
            }
            // Several answers: the round-trip test rates the one given.
            if (s.solutions > 1 || (x.warmOut < x.coldOut &&
                                    std::string_view(std::popcount(fields) == 3
                                                         ? tripleRowOf(fields).why
                                                         : pairRowOf(fields).why)
                                            .find("and so") != std::string_view::npos))
              continue;
            const double uncertainty = inputUncertainty(x, p) * s.condition;
            for (int f = 0; f < 9; ++f) {
              if (!(fields & fieldBit(f))) continue;
              const ProblemField& field = problemFields()[f];
              const double want = static_cast<double>(truth[f]);
              const double tolerance =
                  std::max(1e-9 * std::abs(want), 1e-13 * s.condition) + uncertainty;
              EXPECT_NEAR(s.*field.solved, want, tolerance)
                  << field.key << " condition " << s.condition;
              ++compared;
            }
            EXPECT_LE(std::abs(s.balanceResidual), 1e-9 * s.heat);
          }
        }
  EXPECT_GT(compared, 20000);
}

}  // namespace
}  // namespace heatcalc
