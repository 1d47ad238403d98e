// Three unknowns with the heat duty given: the table of kinds, the README's
// sizing for a duty, and every refusal with its message.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

#include "heatcalc/exact_solver.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/unknown_pairs.h"
#include "heatcalc/unknown_triples.h"

namespace heatcalc {
namespace {

// The 84 triples: a flow with its own specific heat (14) is undetermined,
// a stream given whole (14) fixes the duty twice, every other one (56) is
// solved; each has a why, and the rows cover the triples of quantities once.
TEST(UnknownTriples, EveryTripleOfFieldsHasItsKind) {
  std::map<PairKind, int> kinds;
  for (unsigned fields = 0; fields <= allFieldBits; ++fields) {
    if (std::popcount(fields) != 3) continue;
    const QuantityTripleRow& row = tripleRowOf(fields);
    ++kinds[row.kind];
    EXPECT_FALSE(row.why.empty());
    const bool product = std::popcount(quantitiesOf(fields)) < 3;
    EXPECT_EQ(row.kind == PairKind::undetermined, product) << unknownFieldsText(fields);
  }
  EXPECT_EQ(kinds[PairKind::undetermined], 14);
  EXPECT_EQ(kinds[PairKind::fixedTwice], 14);
  EXPECT_EQ(kinds[PairKind::closedForm] + kinds[PairKind::bracketedRoot] +
                kinds[PairKind::linearSingular],
            56);
  EXPECT_EQ(quantityTripleRows().size(), 35u + 2u);
}

// The README's sizing: a counter-flow exchanger for 250 kW between these
// inlets and flows.
ExchangerProblem sizedForDuty() {
  ExchangerProblem p;
  p.arrangement = Arrangement::counter;
  p.unknownFields = *unknownFieldsNamed("ua,warm_out,cold_out");
  p.cpWarm = 4180, p.cpCold = 4180, p.flowWarm = 2, p.flowCold = 3;
  p.warmIn = 90, p.coldIn = 20, p.heat = 250e3;
  return p;
}

TEST(UnknownTriples, SizesTheReadmesExchangerForItsDuty) {
  const ExchangerSolution s = solveExact(sizedForDuty());
  ASSERT_EQ(s.status, SolveStatus::solved) << s.reason;
  EXPECT_NEAR(s.ua, 5568.49, 5e-3);
  EXPECT_NEAR(s.warmOut, 60.0957, 5e-5);
  EXPECT_NEAR(s.coldOut, 39.9362, 5e-5);
  EXPECT_EQ(s.heat, 250e3);
  EXPECT_NEAR(s.balanceResidual, 0, 1e-6);
  EXPECT_EQ(unknownText(s), "ua,warm_out,cold_out");
}

// The condition of a triple is the largest move of a solved value per
// 0.01 K of a given temperature: central differences of the solve agree.
TEST(UnknownTriples, ConditionIsTheLargestMoveOfASolvedValue) {
  for (const std::string_view unknown : {"ua,warm_out,cold_out", "flow_cold,warm_out,cold_in",
                                         "ua,flow_warm,cold_out"}) {
    ExchangerProblem p = sizedForDuty();
    p.ua = 5568.491525709361, p.warmOut = 90 - 250e3 / 8360, p.coldOut = 20 + 250e3 / 12540;
    p.unknownFields = *unknownFieldsNamed(unknown);
    for (int f = 0; f < 9; ++f)
      if (p.unknownFields & fieldBit(f)) (p.*problemFields()[f].given).reset();
    const ExchangerSolution s = solveExact(p);
    ASSERT_EQ(s.status, SolveStatus::solved) << unknown << ": " << s.reason;
    double largest = 0;
    for (const ProblemField& given : problemFields()) {
      if (given.unit != "°C" || !(p.*given.given)) continue;
      ExchangerProblem up = p, down = p;
      constexpr double step = 1e-4;
      *(up.*given.given) += step, *(down.*given.given) -= step;
      const ExchangerSolution above = solveExact(up), below = solveExact(down);
      for (const ProblemField& solved : problemFields())
        if (!(p.*solved.given))
          largest = std::max(largest, std::abs(above.*solved.solved - below.*solved.solved) /
                                          (2 * step) * 0.01);
    }
    EXPECT_NEAR(s.condition, largest, 1e-5 * largest) << unknown;
  }
}

// Every refusal: the question, too many or too few unknowns, a duty fixed
// twice, the duty's sign and its bound.
TEST(UnknownTriples, RefusesWhatTheGivensDoNotFixNamingWhatToChange) {
  using faults::FaultCode;
  struct Case {
    std::string_view unknown;
    void (*change)(ExchangerProblem&);
    SolveStatus status;
    FaultCode code;
    std::string_view field, words;
  };
  constexpr SolveStatus error = SolveStatus::error, none = SolveStatus::noSolution;
  const Case cases[] = {
      {"flow_warm,cp_warm,ua", [](ExchangerProblem& p) { p.ua.reset(), p.cpWarm.reset(), p.flowWarm.reset(), p.warmOut = 60, p.coldOut = 40, p.flowCold = 3; },
       error, FaultCode::undetermined, "unknown", "enter only as their product"},
      // The warm stream given whole: its rate and temperatures fix the duty.
      {"ua,flow_cold,cold_out", [](ExchangerProblem& p) { p.flowCold.reset(), p.warmOut = 50; },
       error, FaultCode::contradictory, "heat",
       "cp_warm, flow_warm, warm_in and warm_out give a duty of 334.4 kW, heat one of 250 kW"},
      {"ua,flow_cold,cold_out",
       [](ExchangerProblem& p) { p.flowCold.reset(), p.warmOut = 90 - 250e3 / 8360; }, error,
       FaultCode::undetermined, "heat",
       "so ua, flow_cold and cold_out are not fixed: give one of them instead of heat"},
      {"warm_out,cold_out", [](ExchangerProblem& p) { p.ua = 6000; }, error,
       FaultCode::outOfRange, "unknown", "name a third and leave it out, or leave out heat"},
      {"ua,warm_out,cold_out", [](ExchangerProblem& p) { p.heat.reset(); }, error,
       FaultCode::outOfRange, "unknown", "or give heat"},
      {"ua,warm_out,cold_out", [](ExchangerProblem& p) { p.heat = NAN; }, error,
       FaultCode::notFinite, "heat", "not a finite number"},
      {"ua,warm_out,cold_out", [](ExchangerProblem& p) { p.heat = -1000; }, none,
       FaultCode::noSolutionLimit, "heat", "heat must be above 0"},
      {"ua,warm_out,cold_out", [](ExchangerProblem& p) { p.heat = 600e3; }, none,
       FaultCode::noSolutionLimit, "",
       "a counter-flow exchanger can transfer at most 585.2 kW between these inlets with these flows"},
      {"ua,flow_warm,cold_out", [](ExchangerProblem& p) { p.flowWarm.reset(), p.warmOut = 95; }, error,
       FaultCode::order, "warm_out", "the warm stream gives up the heat"},
  };
  for (const Case& c : cases) {
    ExchangerProblem p = sizedForDuty();
    p.unknownFields = *unknownFieldsNamed(c.unknown);
    c.change(p);
    const ExchangerSolution s = solveExact(p);
    EXPECT_EQ(s.status, c.status) << c.unknown << ": " << s.reason;
    EXPECT_EQ(s.faultCode, c.code) << s.reason;
    EXPECT_EQ(s.faultField, c.field) << s.reason;
    EXPECT_NE(s.reason.find(c.words), std::string::npos) << s.reason;
  }
  // The screens' pairs take no duty: it is what they work out.
  ExchangerProblem pair = sizedForDuty();
  pair.unknownFields = 0, pair.unknown = Unknown::outlets, pair.ua = 6000;
  const ExchangerSolution s = solveExact(pair);
  EXPECT_EQ(s.faultCode, faults::FaultCode::givenForUnknown) << s.reason;
  EXPECT_EQ(s.faultField, "heat");
}

}  // namespace
}  // namespace heatcalc
