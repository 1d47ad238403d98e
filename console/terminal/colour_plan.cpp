#include "colour_plan.h"

#include <array>

namespace console::terminal {

namespace {

constexpr std::array<int, 8> ansiOfPcBase = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int textColours = 16;
constexpr int backgroundColours = 8;
constexpr int brightBit = 8;
constexpr int pairsFor16 = textColours * backgroundColours + 1;  // pair 0 unused
constexpr int pairsFor8 = backgroundColours * backgroundColours;
constexpr int defaultForeground = 7;  // light grey on black: the screen's start
constexpr int defaultBackground = 0;

short sixteenColourPair(int foreground, int background) {
  return static_cast<short>(1 + foreground * backgroundColours + background);
}

// The 64 base-colour combinations in pairs 0-63, light grey on black in pair 0
// (which the terminal library keeps for the terminal's default colours).
short eightColourPair(int foreground, int background) {
  const int combination = (foreground & 7) * backgroundColours + background;
  const int greyOnBlack = defaultForeground * backgroundColours + defaultBackground;
  if (combination == greyOnBlack) return 0;
  return static_cast<short>(combination < greyOnBlack ? combination + 1 : combination);
}

}  // namespace

ColourDepth chooseColourDepth(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return ColourDepth::monochrome;
  if (colours >= textColours && colourPairs >= pairsFor16) return ColourDepth::sixteen;
  if (colours >= backgroundColours && colourPairs >= pairsFor8) return ColourDepth::eight;
  return ColourDepth::monochrome;
}

int ansiColour(int pcColour) { return ansiOfPcBase[pcColour & 7] | (pcColour & brightBit); }

CellStyle cellStyle(ColourDepth depth, int foreground, int background) {
  const bool bright = (foreground & brightBit) != 0;
  switch (depth) {
    case ColourDepth::sixteen:
      return {sixteenColourPair(foreground, background), false, false};
    case ColourDepth::eight:
      return {eightColourPair(foreground, background), bright, false};
    case ColourDepth::monochrome:
      break;
  }
  return {0, bright, background != defaultBackground};
}

Pen cellPen(ColourDepth depth, int foreground, int background) {
  const CellStyle style = cellStyle(depth, foreground, background);
  Pen pen{-1, -1, style.bold, style.reverse};
  // With eight colours pair 0 is the terminal's own colours.
  if (depth == ColourDepth::sixteen || (depth == ColourDepth::eight && style.pair != 0)) {
    const int base = depth == ColourDepth::sixteen ? foreground : foreground & 7;
    pen.foreground = static_cast<short>(ansiColour(base));
    pen.background = static_cast<short>(ansiColour(background));
  }
  return pen;
}

std::vector<PairDefinition> pairDefinitions(ColourDepth depth) {
  std::vector<PairDefinition> pairs;
  if (depth == ColourDepth::monochrome) return pairs;
  const int foregrounds = depth == ColourDepth::sixteen ? textColours : backgroundColours;
  for (int foreground = 0; foreground < foregrounds; ++foreground) {
    for (int background = 0; background < backgroundColours; ++background) {
      const short pair = cellStyle(depth, foreground, background).pair;
      if (pair == 0) continue;
      pairs.push_back({pair, static_cast<short>(ansiColour(foreground)),
                       static_cast<short>(ansiColour(background))});
    }
  }
  return pairs;
}

}  // namespace console::terminal
