#include "relations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace exchanger {
namespace {

struct RelationValue {
  const char* arrangement;
  double ntu, ratio, expected;
};

// Reference values to the ten decimals they are quoted with.
constexpr RelationValue relationValues[] = {
    {text::counter, 1, 1, 0.5},
    {text::counter, 3, 1, 0.75},
    {text::counter, 1, 0, 0.6321205588},
    {text::counter, 2, 0.5, 0.7746003264},
    {text::counter, 1, 0.99999, 0.5000012500},
    {text::counter, 0, 0.5, 0},
    {text::counter, 0, 1, 0},
    {text::parallel, 1, 0, 0.6321205588},
    {text::parallel, 1, 1, 0.4323323584},
    {text::parallel, 2, 0.5, 0.6334752878},
    {text::parallel, 3, 1, 0.4987606239},
    {text::parallel, 0, 0.5, 0},
};

TEST(EffectivenessRelationTest, GivesTheReferenceValues) {
  for (const RelationValue& v : relationValues) {
    SCOPED_TRACE(::testing::Message() << v.arrangement << " ntu " << v.ntu << " ratio " << v.ratio);
    EXPECT_NEAR(effectivenessRelation(v.arrangement, v.ntu, v.ratio), v.expected, 5e-11);
  }
}

TEST(EffectivenessRelationTest, ArrangementTextPicksTheRelation) {
  EXPECT_EQ(effectivenessRelation(text::parallel, 2, 0.5), parallelFlowEffectiveness(2, 0.5));
  EXPECT_EQ(effectivenessRelation(text::counter, 2, 0.5), counterFlowEffectiveness(2, 0.5));
  EXPECT_NE(parallelFlowEffectiveness(2, 0.5), counterFlowEffectiveness(2, 0.5));
}

TEST(CounterFlowEffectivenessTest, ExactRatioOfOneTakesTheSpecialForm) {
  // The general form is 0/0 at a ratio of exactly 1; the special form is
  // ntu / (1 + ntu) to the last bit, and the general form meets it.
  for (double ntu : {0.3, 1.0, 2.5, 7.0}) {
    EXPECT_EQ(counterFlowEffectiveness(ntu, 1), ntu / (1 + ntu));
    EXPECT_NEAR(counterFlowEffectiveness(ntu, 1 - 1e-7), ntu / (1 + ntu), 1e-6);
  }
}

struct BalanceCase {
  const char* arrangement;
  double ntu, ratio;
};

constexpr BalanceCase balanceCases[] = {
    {text::counter, 0.5, 0.3}, {text::counter, 1, 0.5},    {text::counter, 2, 0.5},
    {text::counter, 4, 0.9},   {text::counter, 1, 0.05},   {text::parallel, 0.5, 0.3},
    {text::parallel, 1, 0.5},  {text::parallel, 2, 0.05},  {text::parallel, 4, 0.9},
};

double balance(const char* arrangement, double ntu, double ratio, double effectiveness) {
  return arrangement == std::string_view(text::parallel)
             ? parallelFlowBalance(ntu, ratio, effectiveness)
             : counterFlowBalance(ntu, ratio, effectiveness);
}

// Each form vanishes at the relation's own value and changes sign there: the
// parallel-flow form is positive below the solution ratio (where the relation
// gives more), the counter-flow form negative.
TEST(BalanceFormTest, VanishesAtTheRelationsValueAndChangesSignThere) {
  for (const BalanceCase& b : balanceCases) {
    SCOPED_TRACE(::testing::Message() << b.arrangement << " ntu " << b.ntu << " ratio " << b.ratio);
    const double effectiveness = effectivenessRelation(b.arrangement, b.ntu, b.ratio);
    EXPECT_NEAR(balance(b.arrangement, b.ntu, b.ratio, effectiveness), 0, 1e-15);
    const double below = balance(b.arrangement, b.ntu, b.ratio - 0.001, effectiveness);
    const double above = balance(b.arrangement, b.ntu, b.ratio + 0.001, effectiveness);
    const double sign = b.arrangement == std::string_view(text::parallel) ? 1 : -1;
    EXPECT_GT(sign * below, 0);
    EXPECT_LT(sign * above, 0);
    // Parallel flow: the form is (1 + ratio) x (relation - effectiveness).
    if (sign > 0) {
      EXPECT_NEAR(below, (1 + b.ratio - 0.001) *
                             (parallelFlowEffectiveness(b.ntu, b.ratio - 0.001) - effectiveness),
                  1e-15);
    }
  }
}

TEST(BalanceFormTest, CounterFlowAtExactlyOneVanishesAtTheSpecialForm) {
  const double ntu = 3;
  EXPECT_EQ(counterFlowBalance(ntu, 1, 0.75), 0);
  EXPECT_EQ(counterFlowBalance(ntu, 1, 0.8), (0.8 * ntu + 0.8) - ntu);
  EXPECT_LT(counterFlowBalance(ntu, 1, 0.7), 0);
  EXPECT_GT(counterFlowBalance(ntu, 1, 0.8), 0);
}

ExchangerCase streams(double flowWarm, double flowCold) {
  ExchangerCase c;
  c.cpWarm = 4000;
  c.cpCold = 2000;
  c.flowWarm = flowWarm;
  c.flowCold = flowCold;
  c.warmIn = 90;
  c.warmOut = 60;
  c.coldIn = 10;
  c.coldOut = 40;
  return c;
}

TEST(EnergyBalanceTest, MissingFlowRateMakesBothStreamsCarryTheSameHeat) {
  ExchangerCase c = streams(0, 3);
  c.flowWarm = warmFlowFromBalance(c);
  EXPECT_DOUBLE_EQ(c.flowWarm, 1.5);  // (2000 / 4000) x 3 x (30 / 30)
  EXPECT_DOUBLE_EQ(warmSideHeat(c), coldSideHeat(c));
  EXPECT_DOUBLE_EQ(warmSideHeat(c), 180000);

  c.coldOut = 70;  // the cold stream now rises 60 K
  c.flowCold = coldFlowFromBalance(c);
  EXPECT_DOUBLE_EQ(c.flowCold, 1.5);  // (4000 / 2000) x 1.5 x (30 / 60)
  EXPECT_DOUBLE_EQ(coldSideHeat(c), warmSideHeat(c));
}

TEST(TemperatureEffectivenessTest, UsesTheLimitingStreamsChange) {
  ExchangerCase c = streams(1, 1);
  c.coldOut = 50;
  EXPECT_DOUBLE_EQ(temperatureEffectiveness(c, text::warm), 30.0 / 80.0);
  EXPECT_DOUBLE_EQ(temperatureEffectiveness(c, text::cold), 40.0 / 80.0);
  EXPECT_DOUBLE_EQ(heatEffectiveness(120000, 3000, 80), 0.5);
}

struct LimitingCase {
  double flowWarm, flowCold;  // capacity rates 4000 x and 2000 x these
  const char* solved;
  const char* expectedSide;
};

// The given stream limits only when strictly smaller; a tie goes to the
// stream being solved for.
constexpr LimitingCase limitingCases[] = {
    {1, 2, text::warm, text::warm}, {1, 2, text::cold, text::cold},
    {1, 3, text::warm, text::warm}, {1, 3, text::cold, text::warm},
    {1, 1, text::warm, text::cold}, {1, 1, text::cold, text::cold},
};

TEST(AssignLimitingSideTest, NamesTheSmallerCapacityRateAndBreaksTiesToTheSolvedStream) {
  for (const LimitingCase& l : limitingCases) {
    SCOPED_TRACE(::testing::Message() << l.flowWarm << " " << l.flowCold << " solving " << l.solved);
    ExchangerCase c = streams(l.flowWarm, l.flowCold);
    assignLimitingSide(c, l.solved);
    const bool warm = l.expectedSide == std::string_view(text::warm);
    EXPECT_EQ(c.limitingSide, l.expectedSide);
    EXPECT_EQ(c.cMin, warm ? 4000 * l.flowWarm : 2000 * l.flowCold);
    EXPECT_EQ(c.cMax, warm ? 2000 * l.flowCold : 4000 * l.flowWarm);
    EXPECT_EQ(c.effectiveness, temperatureEffectiveness(c, l.expectedSide));
  }
}

}  // namespace
}  // namespace exchanger
