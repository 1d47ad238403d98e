#include "colour_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace console::terminal {
namespace {

TEST(ColourPlan, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(chooseColourDepth(true, 256, 65536), ColourDepth::sixteen);
  EXPECT_EQ(chooseColourDepth(true, 16, 129), ColourDepth::sixteen);
  EXPECT_EQ(chooseColourDepth(true, 16, 128), ColourDepth::eight);  // one pair short
  EXPECT_EQ(chooseColourDepth(true, 8, 64), ColourDepth::eight);
  EXPECT_EQ(chooseColourDepth(true, 8, 63), ColourDepth::monochrome);
  EXPECT_EQ(chooseColourDepth(false, 0, 0), ColourDepth::monochrome);
}

TEST(ColourPlan, PcColoursMapToAnsiOnes) {
  // black, blue, green, cyan, red, magenta, brown, light grey; then bright.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColour(pc), expected[pc]) << pc;
}

// Every combination must reach the terminal as its own pair with the right
// colours; a shared or missing pair shows one combination as another.
void expectEveryCombinationShown(ColourDepth depth, int foregrounds, int firstPair, int lastPair) {
  std::map<short, std::pair<short, short>> defined;
  for (const PairDefinition& d : pairDefinitions(depth)) {
    EXPECT_TRUE(defined.emplace(d.pair, std::pair{d.foreground, d.background}).second) << d.pair;
    EXPECT_GE(d.pair, firstPair);
    EXPECT_LE(d.pair, lastPair);
  }
  std::set<short> used;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const CellStyle style = cellStyle(depth, fg, bg);
      if (fg < foregrounds) {
        EXPECT_TRUE(used.insert(style.pair).second) << fg << " on " << bg;
      }
      if (style.pair == 0) continue;
      ASSERT_TRUE(defined.count(style.pair)) << fg << " on " << bg;
      EXPECT_EQ(defined[style.pair].first, ansiColour(fg % foregrounds)) << fg << " on " << bg;
      EXPECT_EQ(defined[style.pair].second, ansiColour(bg)) << fg << " on " << bg;
    }
  }
}

TEST(ColourPlan, SixteenColoursGiveEachCombinationAPair) {
  expectEveryCombinationShown(ColourDepth::sixteen, 16, 1, 128);
  EXPECT_FALSE(cellStyle(ColourDepth::sixteen, 14, 1).bold);
}

TEST(ColourPlan, EightColoursShowBrightTextBoldAndGreyOnBlackAsPairZero) {
  expectEveryCombinationShown(ColourDepth::eight, 8, 1, 63);
  EXPECT_EQ(cellStyle(ColourDepth::eight, 7, 0).pair, 0);
  EXPECT_FALSE(cellStyle(ColourDepth::eight, 7, 0).bold);
  EXPECT_EQ(cellStyle(ColourDepth::eight, 15, 0).pair, 0);
  EXPECT_TRUE(cellStyle(ColourDepth::eight, 15, 0).bold);
  EXPECT_EQ(cellStyle(ColourDepth::eight, 14, 1).pair, cellStyle(ColourDepth::eight, 6, 1).pair);
  EXPECT_TRUE(cellStyle(ColourDepth::eight, 14, 1).bold);
}

TEST(ColourPlan, MonochromeShowsBackgroundsReversed) {
  EXPECT_TRUE(pairDefinitions(ColourDepth::monochrome).empty());
  EXPECT_FALSE(cellStyle(ColourDepth::monochrome, 7, 0).reverse);
  EXPECT_TRUE(cellStyle(ColourDepth::monochrome, 15, 1).reverse);
  EXPECT_TRUE(cellStyle(ColourDepth::monochrome, 15, 1).bold);
}

}  // namespace
}  // namespace console::terminal
