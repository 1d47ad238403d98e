// Any two unknowns: the table of kinds, the names, the refusals and the round
// trip (an exchanger rated, two of its values hidden, solved for them back).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "heatcalc/arrangements.h"
#include "heatcalc/exact_solver.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/unknown_pairs.h"
#include "heatcalc/unknown_triples.h"

namespace heatcalc {
namespace {

constexpr int fieldCount = 9;

// A rated exchanger: every value true.
ExchangerProblem rated(ExchangerKind kind, double ntu, double ratio, bool warmIsMin) {
  ExchangerProblem p;
  p.arrangement = kind.arrangement;
  p.shellPasses = kind.shellPasses;
  if (kind.tubePasses) p.tubePasses = kind.tubePasses, p.shellSide = kind.shellSide;
  if (kind.arrangement == Arrangement::plate)
    p.passesWarm = kind.plate.passes1, p.passesCold = kind.plate.passes2, p.plateFlow = kind.plate.flow;
  p.unknown = Unknown::outlets;
  const double cMin = 2000, cMax = cMin / ratio;
  p.cpWarm = 4180, p.cpCold = 3500;
  p.flowWarm = (warmIsMin ? cMin : cMax) / *p.cpWarm;
  p.flowCold = (warmIsMin ? cMax : cMin) / *p.cpCold;
  p.ua = ntu * cMin;
  p.warmIn = 90, p.coldIn = 15;
  const ExchangerSolution s = solveExact(p);
  p.warmOut = s.warmOut, p.coldOut = s.coldOut;
  return p;
}

// The exchanger with `fields` hidden; three of them with the duty given.
ExchangerProblem hiding(ExchangerProblem p, unsigned fields) {
  p.unknownFields = fields;
  if (std::popcount(fields) == 3) p.heat = *p.flowWarm * *p.cpWarm * (*p.warmIn - *p.warmOut);
  for (int f = 0; f < fieldCount; ++f)
    if (fields & fieldBit(f)) (p.*problemFields()[f].given).reset();
  return p;
}

TEST(UnknownPairs, EveryPairOfFieldsHasARowAndOnlyAFlowWithItsOwnCpIsUndetermined) {
  int undetermined = 0;
  for (int a = 0; a < fieldCount; ++a)
    for (int b = a + 1; b < fieldCount; ++b) {
      const QuantityPairRow& row = pairRowOf(fieldBit(a) | fieldBit(b));
      const bool sameRate = quantityOf(a) == quantityOf(b);
      EXPECT_EQ(row.kind == PairKind::undetermined, sameRate) << a << " " << b;
      undetermined += sameRate;
    }
  EXPECT_EQ(undetermined, 2);
}

TEST(UnknownPairs, NamesInAnySpellingAndOrderEchoInTheTablesOrder) {
  const auto fields = unknownFieldsNamed("warm-out, flow_cold");
  ASSERT_TRUE(fields);
  EXPECT_EQ(unknownFieldsText(*fields), "flow_cold,warm_out");
  EXPECT_FALSE(unknownFieldsNamed("flow_cold,flow-cold"));
  EXPECT_FALSE(unknownFieldsNamed("flow_cold,heat_duty"));
  EXPECT_FALSE(unknownFieldsNamed(""));
}

// Every pair and every triple the givens fix: the 34 pairs but a flow with
// its own specific heat, and the 56 triples that are neither that nor a
// stream given whole.
std::vector<unsigned> wellPosedUnknowns() {
  std::vector<unsigned> all;
  for (unsigned fields = 0; fields <= allFieldBits; ++fields)
    if (isWellPosed(fields)) all.push_back(fields);
  return all;
}

// Every well-posed pair and triple of fields, on every kind of relation:
// counter and parallel flow, cross flow with either stream mixed and both
// unmixed (the latter without an inverse), shell and tube of one and two
// passes, a TEMA shell and a plate layout, either stream cMin, over ratios
// 0.05 to exactly 1 and NTU 0.05 to 10. The hidden values come back to
// within a few hundred ulps of the condition the answer reports: an
// effectiveness near its limit leaves the NTU ill-determined by the
// temperatures, and the condition says so.
TEST(UnknownPairs, RoundTripRecoversEveryWellPosedPairAndTriple) {
  const ExchangerKind kinds[] = {
      {Arrangement::counter, 1},        {Arrangement::parallel, 1},
      {Arrangement::crossColdMixed, 1}, {Arrangement::crossWarmMixed, 1},
      {Arrangement::crossUnmixed, 1},   {Arrangement::shellAndTube, 1},
      {Arrangement::shellAndTube, 2},   {Arrangement::temaG, 1, 2, LimitingSide::cold},
      {Arrangement::plate, 1, 0, LimitingSide::warm, {2, 1, PlateFlow::counter}}};
  const std::vector<unsigned> unknowns = wellPosedUnknowns();
  ASSERT_EQ(unknowns.size(), 34u + 56u);
  for (const ExchangerKind kind : kinds)
    for (double ratio : {0.05, 0.4, 1.0})
      for (double ntu : {0.05, 0.8, 3.0, 10.0})
        for (bool warmIsMin : {true, false}) {
          const ExchangerProblem truth = rated(kind, ntu, ratio, warmIsMin);
          for (const unsigned fields : unknowns) {
            SCOPED_TRACE(std::string(name(kind.arrangement)) + " shells " +
                         std::to_string(kind.shellPasses) + " ratio " + std::to_string(ratio) +
                         " ntu " + std::to_string(ntu) + (warmIsMin ? " warm" : " cold") +
                         " min, unknown " + unknownFieldsText(fields));
            const ExchangerSolution s = solveExact(hiding(truth, fields));
            // Near the limit the inverse relation meets the cross-flow
            // series' range or the limit itself: a reason, never a wrong
            // figure.
            if (s.status != SolveStatus::solved) {
              EXPECT_FALSE(s.reason.empty());
              EXPECT_GE(ntu, 3.0) << s.reason;
              continue;
            }
            // A rate with the other stream's inlet where the exits cross
            // has two roots; the smaller flow is the answer, so the test
            // rates it and finds the given exits.
            const bool crossing = *truth.warmOut < *truth.coldOut;
            const bool otherInlet = unknownsWhy(fields).find("and so") != std::string_view::npos;
            // So may any pair where the solver counts several answers.
            if ((crossing && otherInlet) || s.solutions > 1) {
              ExchangerProblem again = truth;
              for (const ProblemField& field : problemFields()) again.*field.given = s.*field.solved;
              again.warmOut.reset(), again.coldOut.reset();
              const ExchangerSolution check = solveExact(again);
              EXPECT_NEAR(check.warmOut, *truth.warmOut, 1e-7);
              EXPECT_NEAR(check.coldOut, *truth.coldOut, 1e-7);
              continue;
            }
            for (int f = 0; f < fieldCount; ++f) {
              if (!(fields & fieldBit(f))) continue;
              const ProblemField& field = problemFields()[f];
              const double want = *(truth.*field.given), got = s.*field.solved;
              const double scale = field.unit == "°C" ? 100 : std::abs(want);
              EXPECT_NEAR(got, want, scale * 1e-9 + 1e-9 * s.condition * 100 * scale)
                  << field.key << " condition " << s.condition;
            }
            EXPECT_NEAR(s.balanceResidual, 0, 1e-6 * s.heat);
          }
        }
}

}  // namespace
}  // namespace heatcalc

namespace heatcalc {
namespace {

// The README's everyday question: what cold flow gives a cold outlet of 45 °C
// with ua, both inlets and the warm flow fixed?
ExchangerProblem everydayQuestion() {
  ExchangerProblem p;
  p.arrangement = Arrangement::counter;
  p.unknownFields = *unknownFieldsNamed("flow_cold,warm_out");
  p.ua = 2000, p.cpWarm = 4180, p.cpCold = 4180, p.flowWarm = 0.5;
  p.warmIn = 90, p.coldIn = 15, p.coldOut = 45;
  return p;
}

TEST(UnknownPairs, AnswersTheEverydayQuestionOfTheReadme) {
  const ExchangerSolution s = solveExact(everydayQuestion());
  ASSERT_EQ(s.status, SolveStatus::solved) << s.reason;
  EXPECT_NEAR(s.flowCold, 0.6455565, 5e-8);
  EXPECT_NEAR(s.warmOut, 51.26661, 5e-6);
  EXPECT_NEAR(s.balanceResidual, 0, 1e-9);
  EXPECT_EQ(unknownText(s), "flow_cold,warm_out");
}

TEST(UnknownPairs, RefusesWhatTheGivensDoNotFixNamingWhatToChange) {
  struct Case {
    std::string_view unknown;
    void (*change)(ExchangerProblem&);
    faults::FaultCode code;
    std::string_view field, words;
  };
  const Case cases[] = {
      {"flow_cold,cp_cold", [](ExchangerProblem& p) { p.warmOut = 30, p.cpCold.reset(); }, faults::FaultCode::undetermined,
       "unknown", "enter only as their product"},
      {"flow_cold,warm_out", [](ExchangerProblem& p) { p.ua.reset(); }, faults::FaultCode::missing,
       "ua", "give ua or name"},
      {"flow_cold,warm_out", [](ExchangerProblem& p) { p.flowCold = 1; },
       faults::FaultCode::givenForUnknown, "flow_cold", "leave it out"},
      {"flow_cold", [](ExchangerProblem&) {}, faults::FaultCode::outOfRange, "unknown",
       "name two unknowns"},
      {"flow_cold,warm_out", [](ExchangerProblem& p) { p.coldOut = 95; }, faults::FaultCode::order,
       "cold_out", "must be below warm_in"},
  };
  for (const Case& c : cases) {
    ExchangerProblem p = everydayQuestion();
    p.unknownFields = *unknownFieldsNamed(c.unknown);
    c.change(p);
    const ExchangerSolution s = solveExact(p);
    EXPECT_EQ(s.status, SolveStatus::error) << c.unknown;
    EXPECT_EQ(s.faultCode, c.code) << s.reason;
    EXPECT_EQ(s.faultField, c.field) << s.reason;
    EXPECT_NE(s.reason.find(c.words), std::string::npos) << s.reason;
  }
}

// Both inlets: linear, and where effectiveness (1 + ratio) = 1 singular; off
// it the sign of the exits' difference must match the side of 1.
TEST(UnknownPairs, BothInletsSayWhichSideOfTheSingularPointTheyAreOn) {
  ExchangerProblem p;
  p.arrangement = Arrangement::parallel;
  p.unknownFields = *unknownFieldsNamed("warm_in,cold_in");
  p.ua = 2000, p.cpWarm = 4180, p.cpCold = 4180, p.flowWarm = 0.5, p.flowCold = 0.5;
  p.warmOut = 40, p.coldOut = 50;  // parallel flow cannot cross the exits
  const ExchangerSolution s = solveExact(p);
  EXPECT_EQ(s.status, SolveStatus::noSolution);
  EXPECT_NE(s.reason.find("must be above cold_out"), std::string::npos) << s.reason;
}

}  // namespace
}  // namespace heatcalc
