// The exact solver against 50-digit forward problems: every arrangement,
// capacity ratios 0.001 (towards 0), 0.05, 0.5, 0.98 and exactly 1, NTU 0.05
// to 10, the warm or the cold stream as cMin, each posed backwards for every
// unknown (sizing from either exit). Hidden values come back within 1e-9
// relative, or within 1e-13 times the reported condition where that is
// larger (widened by what double givens can state, see inputUncertainty);
// the variants beyond reach get their reason. Any two or three fields (the
// heat duty given with three) are hidden and solved for the same way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <sstream>
#include <vector>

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
    {Arrangement::shellAndTube, 3},
};
constexpr double ratios[] = {0.001, 0.05, 0.5, 0.98, 1};
constexpr double ntus[] = {0.05, 0.3, 1, 3, 10};
constexpr Unknown pairs[] = {Unknown::warmEntering, Unknown::warmExiting, Unknown::coldEntering,
                             Unknown::coldExiting};

std::vector<BigExchanger> grid() {
  std::vector<BigExchanger> all;
  for (ExchangerKind kind : kinds)
    for (double ratio : ratios)
      for (double ntu : ntus)
        for (LimitingSide side : {LimitingSide::warm, LimitingSide::cold})
          if (ratio < 1 || side == LimitingSide::warm)
            all.push_back(testkit::bigExchanger(kind, ntu, ratio, side));
  return all;
}

std::string describe(const ExchangerProblem& p) {
  std::ostringstream text;
  text << name(p.arrangement) << "/" << p.shellPasses << " " << name(p.unknown) << " ua "
       << p.ua.value_or(-1) << " flows " << p.flowWarm.value_or(-1) << " "
       << p.flowCold.value_or(-1);
  return text.str();
}

// The solved values of a problem and their 50-digit truth.
struct Expected {
  double ExchangerSolution::*field;
  Big truth;
};

std::vector<Expected> expectedFor(const BigExchanger& x, const ExchangerProblem& p) {
  switch (p.unknown) {
    case Unknown::warmEntering:
      return {{&ExchangerSolution::flowWarm, x.flowWarm}, {&ExchangerSolution::warmIn, x.warmIn}};
    case Unknown::warmExiting:
      return {{&ExchangerSolution::flowWarm, x.flowWarm}, {&ExchangerSolution::warmOut, x.warmOut}};
    case Unknown::coldEntering:
      return {{&ExchangerSolution::flowCold, x.flowCold}, {&ExchangerSolution::coldIn, x.coldIn}};
    case Unknown::coldExiting:
      return {{&ExchangerSolution::flowCold, x.flowCold}, {&ExchangerSolution::coldOut, x.coldOut}};
    case Unknown::outlets:
      return {{&ExchangerSolution::warmOut, x.warmOut}, {&ExchangerSolution::coldOut, x.coldOut}};
    case Unknown::ua:
      if (p.warmOut)
        return {{&ExchangerSolution::ua, x.ua}, {&ExchangerSolution::coldOut, x.coldOut}};
      return {{&ExchangerSolution::ua, x.ua}, {&ExchangerSolution::warmOut, x.warmOut}};
  }
  return {};
}

// What a double can say of the given temperatures: the exits are the 50-digit
// ones rounded (the rounding is known here), and any given temperature is
// known to its last place only (1.4e-14 K at 90 degrees C), which the solver's
// own subtractions inherit. Times the derivative the condition reports (per
// 0.01 K) this bounds how far the answer may be from the hidden value; it is
// what dominates in the ill-conditioned cases (parallel flow at NTU 10, where
// both exits meet within 1e-7 K), where 1e-13 times the condition alone is
// below what the inputs can state.
double inputUncertainty(const BigExchanger& x, const ExchangerProblem& p) {
  auto lastPlace = [](double t) { return std::nextafter(std::abs(t), INFINITY) - std::abs(t); };
  double kelvin = 0;
  for (const auto& t : {p.warmIn, p.warmOut, p.coldIn, p.coldOut})
    if (t) kelvin += lastPlace(*t);
  if (p.warmOut) kelvin += std::abs(static_cast<double>(Big(*p.warmOut) - x.warmOut));
  if (p.coldOut) kelvin += std::abs(static_cast<double>(Big(*p.coldOut) - x.coldOut));
  // A given duty's rounding, over the smaller rate.
  if (p.heat)
    kelvin += std::abs(static_cast<double>(Big(*p.heat) - x.heat)) /
              std::min(x.flowWarm * x.cpWarm, x.flowCold * x.cpCold);
  return kelvin / 0.01;
}

// The solved value (flow, UA or both exits) within 1e-9 relative or 1e-13
// times the condition, widened by the input uncertainty, and within 1e-12
// relative where the problem is well conditioned; a pair's
// temperature within the same relative tolerance as its flow, scaled by its
// change (it follows from the flow through the heat).
void expectRecovered(const BigExchanger& x, const ExchangerProblem& p) {
  const ExchangerSolution s = solveExact(p);
  ASSERT_EQ(s.status, SolveStatus::solved) << describe(p) << ": " << s.reason;
  const std::vector<Expected> expected = expectedFor(x, p);
  const double uncertainty = inputUncertainty(x, p) * s.condition;
  double relative = 0;
  for (const Expected& e : expected) {
    const double truth = static_cast<double>(e.truth);
    double tolerance = std::max(1e-9 * std::abs(truth), 1e-13 * s.condition) + uncertainty;
    const bool pairTemperature = p.unknown <= Unknown::coldExiting && &e != &expected.front();
    if (pairTemperature) {
      const bool warm = p.unknown == Unknown::warmEntering || p.unknown == Unknown::warmExiting;
      const double change =
          static_cast<double>(warm ? Big(x.warmIn) - x.warmOut : x.coldOut - x.coldIn);
      tolerance = std::max(1e-9 * std::abs(truth), relative * change);
    }
    if (&e == &expected.front()) relative = tolerance / std::abs(truth);
    EXPECT_NEAR(s.*e.field, truth, tolerance) << describe(p) << " condition " << s.condition;
    // Well conditioned (0.01 K moves it by less than a tenth): full precision.
    if (&e == &expected.front() && s.condition < 0.1 * std::abs(truth)) {
      EXPECT_LE(std::abs(s.*e.field - truth), 1e-12 * std::abs(truth)) << describe(p);
    }
  }
  EXPECT_NEAR(s.heat, static_cast<double>(x.heat), relative * static_cast<double>(x.heat))
      << describe(p);
  EXPECT_LE(std::abs(s.balanceResidual), 1e-9 * s.heat) << describe(p);
}

// 1 - e, which the solvers compare near e = 1, against 1 - e in 50 digits:
// to a few units of the last place wherever it is, down to 1e-30 (the
// subtraction in double keeps none of those digits).
TEST(ExactReference, ComplementOfTheEffectivenessKeepsItsDigitsNearOne) {
  for (const ExchangerKind kind : kinds)
    for (double ratio : {0.001, 0.05, 0.5, 0.98, 0.999, 1.0})
      for (double ntu : {0.05, 1.0, 10.0, 60.0, 3e4})
        for (LimitingSide side : {LimitingSide::warm, LimitingSide::cold}) {
          const Big truth = 1 - testkit::bigEffectiveness(kind, Big(ntu), Big(ratio), side);
          if (truth < Big(1e-30)) continue;
          const double got = effectivenessComplement(kind, ntu, ratio, side);
          EXPECT_LE(std::abs(static_cast<double>((Big(got) - truth) / truth)), 1e-13)
              << name(kind.arrangement) << "/" << kind.shellPasses << " ntu " << ntu << " ratio "
              << ratio << " got " << got << " truth " << static_cast<double>(truth);
        }
}

// Where the temperatures fix an answer near e = 1 or at a small NTU, it comes
// back to the digits they allow (each once off by 1e-6 to 2e-4 relative, or
// called no solution).
TEST(ExactReference, AnswersNearEffectivenessOneAndAtSmallNtuKeepTheirDigits) {
  const struct {
    Unknown unknown;
    double ua, flowWarm, flowCold, warmIn, warmOut, coldIn, coldOut;
    double ExchangerSolution::*solved;
    double truth, tolerance;
  } cases[] = {
      {Unknown::coldExiting, 229900, 1, NAN, 90, 5.1299633387025234e-11, 0, NAN,
       &ExchangerSolution::flowCold, 2, 1e-15},
      {Unknown::coldExiting, 334400, 1, NAN, 90, 1.911759414881215e-16, 0, NAN,
       &ExchangerSolution::flowCold, 2, 1e-15},
      {Unknown::warmEntering, 0.00418, NAN, 3, NAN, 99.99990000006666, 0, 3.333331111112469e-05,
       &ExchangerSolution::flowWarm, 0.9999999997932022, 1e-9},
  };
  for (const auto& c : cases) {
    ExchangerProblem p;
    p.arrangement = Arrangement::counter;
    p.unknown = c.unknown;
    p.ua = c.ua, p.cpWarm = 4180, p.cpCold = 4180;
    auto given = [](double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); };
    p.flowWarm = given(c.flowWarm), p.flowCold = given(c.flowCold);
    p.warmIn = given(c.warmIn), p.warmOut = given(c.warmOut);
    p.coldIn = given(c.coldIn), p.coldOut = given(c.coldOut);
    const ExchangerSolution s = solveExact(p);
    ASSERT_EQ(s.status, SolveStatus::solved) << s.reason;
    EXPECT_NEAR(s.*c.solved, c.truth, c.tolerance * c.truth) << c.ua;
  }
}

// The condition of a pair's answer in 50 digits at the hidden exchanger: the
// implicit derivative of the solved flow through the balance and the rate
// equation (as exact_diagnostics.cpp states them), with the heat per kelvin's
// slopes by central differences of step 1e-18 in 50-digit arithmetic.
Big bigCondition(const BigExchanger& x, Unknown unknown) {
  const bool warmSolved = unknown == Unknown::warmEntering || unknown == Unknown::warmExiting;
  const bool entering = unknown == Unknown::warmEntering || unknown == Unknown::coldEntering;
  const Big cw = Big(x.flowWarm) * x.cpWarm, cc = Big(x.flowCold) * x.cpCold;
  auto phi = [&](const Big& ua, const Big& warm, const Big& cold) {
    const bool warmIsMin = warm <= cold;
    const Big cMin = warmIsMin ? warm : cold, cMax = warmIsMin ? cold : warm;
    return testkit::bigEffectiveness(x.kind, ua / cMin, cMin / cMax,
                                     warmIsMin ? LimitingSide::warm : LimitingSide::cold) *
           cMin;
  };
  const Big h("1e-18");
  const Big ua(x.ua);
  const Big phiUa = (phi(ua * (1 + h), cw, cc) - phi(ua * (1 - h), cw, cc)) / (2 * h * ua);
  const Big phiW = (phi(ua, cw * (1 + h), cc) - phi(ua, cw * (1 - h), cc)) / (2 * h * cw);
  const Big phiC = (phi(ua, cw, cc * (1 + h)) - phi(ua, cw, cc * (1 - h))) / (2 * h * cc);
  const Big p0 = phi(ua, cw, cc);
  const Big inlet = Big(x.warmIn) - x.coldIn;
  const Big dw = Big(x.warmIn) - x.warmOut, dc = x.coldOut - x.coldIn;
  // Columns: warm rate, cold rate, warmIn, warmOut, coldIn, coldOut.
  const Big balance[] = {dw, -dc, cw, -cw, cc, -cc};
  const Big rate[] = {dw - phiW * inlet, -phiC * inlet, cw - p0, -cw, p0, Big(0)};
  const int first = warmSolved ? 0 : 1;
  const int second = warmSolved ? (entering ? 2 : 3) : (entering ? 4 : 5);
  const Big det = balance[first] * rate[second] - balance[second] * rate[first];
  Big largest = 0;
  for (int g = 2; g < 6; ++g) {
    if (g == second) continue;
    const Big d = (-balance[g] * rate[second] + balance[second] * rate[g]) / det;
    largest = std::max(largest, Big(abs(d) / (warmSolved ? x.cpWarm : x.cpCold)));
  }
  (void)phiUa;
  return largest / 100;
}

// The condition is the relation's own slopes, not differences of it: it
// agrees with the 50-digit one to 1e-6 wherever it is finite.
TEST(ExactReference, ConditionAgreesWithTheImplicitDerivativeInFiftyDigits) {
  for (const ExchangerKind kind : kinds)
    for (double ratio : ratios)
      for (double ntu : ntus)
        for (LimitingSide side : {LimitingSide::warm, LimitingSide::cold}) {
          const BigExchanger x = testkit::bigExchanger(kind, ntu, ratio, side);
          for (Unknown unknown : pairs) {
            const ExchangerSolution s = solveExact(testkit::posed(x, unknown));
            if (s.status != SolveStatus::solved || !std::isfinite(s.condition)) continue;
            const double truth = static_cast<double>(bigCondition(x, unknown));
            EXPECT_NEAR(s.condition, truth, 1e-6 * truth) << describe(testkit::posed(x, unknown));
          }
        }
}

TEST(ExactReference, RecoversEveryHiddenValueOfEveryForwardProblem) {
  for (const BigExchanger& x : grid()) {
    for (Unknown pair : pairs) expectRecovered(x, testkit::posed(x, pair));
    expectRecovered(x, testkit::posed(x, Unknown::outlets));
    expectRecovered(x, testkit::posed(x, Unknown::ua, true));
    expectRecovered(x, testkit::posed(x, Unknown::ua, false));
  }
}

// Every value of the exchanger in 50 digits, in the order of problemFields().
std::array<Big, 9> truthOf(const BigExchanger& x) {
  return {x.ua, x.cpWarm, x.cpCold, x.flowWarm, x.flowCold, x.warmIn, x.warmOut, x.coldIn,
          x.coldOut};
}

// The exchanger with `fields` hidden, every other value the double nearest
// its 50-digit one; three hidden with the duty given.
ExchangerProblem posedWithout(const BigExchanger& x, unsigned fields) {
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


// Any two or three unknowns (the duty given with three): every well-posed
// pair and triple of fields hidden and solved for, each hidden value within
// the tolerance of the screens' pairs above.
TEST(ExactReference, RecoversEveryHiddenPairAndTripleOfFields) {
  int compared = 0;
  for (const BigExchanger& x : grid()) {
    const double cw = x.flowWarm * x.cpWarm, cc = x.flowCold * x.cpCold;
    const double ntu = x.ua / std::min(cw, cc), ratio = std::min(cw, cc) / std::max(cw, cc);
    const std::array<Big, 9> truth = truthOf(x);
    for (unsigned fields = 0; fields <= allFieldBits; ++fields) {
      if (!isWellPosed(fields)) continue;
      const ExchangerProblem p = posedWithout(x, fields);
      SCOPED_TRACE(describe(p) + " ratio " + std::to_string(ratio) + " unknown " +
                   unknownFieldsText(fields));
      const ExchangerSolution s = solveExact(p);
      // Both inlets at their singular point (counter flow at ratio 1 and NTU
      // 1: effectiveness x 2 = 1) are not fixed, and say so.
      if (s.faultCode == faults::FaultCode::undetermined) {
        EXPECT_EQ(x.kind.arrangement, Arrangement::counter) << s.reason;
        EXPECT_NEAR(ntu * ratio, 1.0, 1e-12) << s.reason;
        continue;
      }
      // Near an effectiveness limit the temperatures leave the answer beyond
      // reach: a reason, never a wrong figure.
      if (s.status != SolveStatus::solved) {
        EXPECT_GE(ntu, 3.0) << s.reason;
        EXPECT_FALSE(s.reason.empty());
        continue;
      }
      // Several answers (a rate with the other stream's inlet where the exits
      // cross): the round trip of unknown_pairs_test.cpp rates the one given.
      const bool otherInlet = unknownsWhy(fields).find("and so") != std::string_view::npos;
      if (s.solutions > 1 || (x.warmOut < x.coldOut && otherInlet)) continue;
      const double uncertainty = inputUncertainty(x, p) * s.condition;
      for (int f = 0; f < 9; ++f) {
        if (!(fields & fieldBit(f))) continue;
        const ProblemField& field = problemFields()[f];
        const double want = static_cast<double>(truth[f]);
        const double tolerance = std::max(1e-9 * std::abs(want), 1e-13 * s.condition) + uncertainty;
        EXPECT_NEAR(s.*field.solved, want, tolerance) << field.key << " condition " << s.condition;
        ++compared;
      }
      EXPECT_LE(std::abs(s.balanceResidual), 1e-9 * s.heat);
    }
  }
  EXPECT_GT(compared, 20000);
}

// Each pair's equation changes sign once over the whole physical range of
// the solved capacity rate (1e-4 to 1e4 times the known one), at the answer.
TEST(ExactReference, EachPairHasOneSignChangeAtItsAnswer) {
  for (const BigExchanger& x : grid()) {
    for (Unknown pair : pairs) {
      const ExchangerProblem p = testkit::posed(x, pair);
      const bool warmSolved = pair == Unknown::warmEntering || pair == Unknown::warmExiting;
      const double known = warmSolved ? x.flowCold * x.cpCold : x.flowWarm * x.cpWarm;
      const double answer = warmSolved ? x.flowWarm * x.cpWarm : x.flowCold * x.cpCold;
      int changes = 0;
      double previous = pairResidual(p, known * 1e-4), where = 0;
      for (double step = -4; step <= 4; step += 0.01) {
        const double rate = known * std::pow(10.0, step);
        const double value = pairResidual(p, rate);
        if ((previous < 0) != (value < 0)) ++changes, where = rate;
        previous = value;
      }
      EXPECT_EQ(changes, 1) << describe(p);
      if (changes == 1) {
        EXPECT_NEAR(where / answer, 1, 0.024) << describe(p);
      }
    }
  }
}

}  // namespace
}  // namespace heatcalc

namespace heatcalc {
namespace {

using ::testing::HasSubstr;

// A pair moved just beyond reach: the given exit of the known stream past what
// an unlimited flow of the other achieves, or a sizing asking for more than
// the arrangement's limit. Each says why, naming the limit.
struct Beyond {
  Unknown unknown;
  const char* because;
};

ExchangerProblem movedBeyond(const BigExchanger& x, Unknown unknown) {
  ExchangerProblem p = testkit::posed(x, unknown);
  const double cw = x.flowWarm * x.cpWarm, cc = x.flowCold * x.cpCold, inlet = x.warmIn - x.coldIn;
  switch (unknown) {
    case Unknown::coldExiting:
      p.warmOut = (x.warmIn - inlet * -std::expm1(-x.ua / cw) + x.coldIn) / 2;
      break;
    case Unknown::warmExiting:
      p.coldOut = (x.coldIn + inlet * -std::expm1(-x.ua / cc) + x.warmIn) / 2;
      break;
    case Unknown::coldEntering:
      p.warmOut = (*p.coldOut + (x.warmIn - *p.coldOut) * std::exp(-x.ua / cw) + x.warmIn) / 2;
      break;
    case Unknown::warmEntering:
      p.coldOut = (*p.warmOut - (*p.warmOut - x.coldIn) * std::exp(-x.ua / cc) + x.coldIn) / 2;
      break;
    default: break;
  }
  return p;
}

TEST(ExactReference, PairsBeyondReachSayWhichLimitStopsThem) {
  constexpr Beyond beyond[] = {
      {Unknown::coldExiting, "the warm stream cannot leave at "},
      {Unknown::warmExiting, "the cold stream cannot leave at "},
      {Unknown::coldEntering, "the warm stream cannot leave as warm as "},
      {Unknown::warmEntering, "the cold stream cannot leave as cool as "},
  };
  for (const BigExchanger& x : grid())
    for (const Beyond& b : beyond) {
      const ExchangerSolution s = solveExact(movedBeyond(x, b.unknown));
      EXPECT_EQ(s.status, SolveStatus::noSolution) << describe(movedBeyond(x, b.unknown));
      EXPECT_THAT(s.reason, HasSubstr(b.because));
      const bool warm = b.unknown == Unknown::warmExiting || b.unknown == Unknown::warmEntering;
      EXPECT_TRUE(std::isnan(warm ? s.flowWarm : s.flowCold)) << s.reason;
    }
}

// Sizing: an effectiveness at or beyond the arrangement's limit (halfway from
// the limit to 1), or, where the limit is 1, a cMin stream that would have
// to pass the other's inlet.
TEST(ExactReference, SizingBeyondTheLimitNamesIt) {
  for (const BigExchanger& x : grid()) {
    const bool warmIsMin = x.flowWarm * x.cpWarm <= x.flowCold * x.cpCold;
    const double cMin = std::min(x.flowWarm * x.cpWarm, x.flowCold * x.cpCold);
    const double cMax = std::max(x.flowWarm * x.cpWarm, x.flowCold * x.cpCold);
    const double limit = effectivenessLimit(x.kind, cMin / cMax,
                                            warmIsMin ? LimitingSide::warm : LimitingSide::cold);
    const double inlet = x.warmIn - x.coldIn;
    ExchangerProblem p = testkit::posed(x, Unknown::ua, warmIsMin);
    const char* because = "reaches at most ";
    if (limit < 1) {
      const double asked = (limit + 1) / 2 * inlet;
      if (warmIsMin)
        p.warmOut = x.warmIn - asked;
      else
        p.coldOut = x.coldIn + asked;
    } else if (cMin / cMax < 0.6) {
      p = testkit::posed(x, Unknown::ua, !warmIsMin);  // the cMax stream's exit
      const double passed = 1.5 * cMin * inlet / cMax;
      if (warmIsMin)
        p.coldOut = x.coldIn + passed;
      else
        p.warmOut = x.warmIn - passed;
      because = "would have to leave at ";
    } else {
      continue;
    }
    const ExchangerSolution s = solveExact(p);
    EXPECT_EQ(s.status, SolveStatus::noSolution) << describe(p);
    EXPECT_THAT(s.reason, HasSubstr(because)) << describe(p);
    EXPECT_TRUE(std::isnan(s.ua));
  }
}

}  // namespace
}  // namespace heatcalc
