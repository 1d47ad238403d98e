// How the 16 text and 8 background colours of the cell screen are shown on a
// terminal with a given number of colours and colour pairs. Pure: the
// terminal library only carries the plan out.
#pragma once

#include <vector>

namespace console::terminal {

enum class ColourDepth {
  sixteen,     // one colour pair per text and background colour
  eight,       // bright text colours as bold over their base colour
  monochrome,  // no colours: bright text bold, any background reversed
};

ColourDepth chooseColourDepth(bool hasColours, int colours, int colourPairs);

// The terminal's (ANSI) colour number of a PC colour number 0-15: the PC
// counts blue, green, red where the terminal counts red, green, blue.
int ansiColour(int pcColour);

struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool reverse = false;
};

// The pair and attributes that show a text colour 0-15 on a background 0-7.
CellStyle cellStyle(ColourDepth depth, int foreground, int background);

// The same as the terminal draws it: ANSI colour numbers, -1 for the
// terminal's own colour, and the attributes.
struct Pen {
  short foreground = -1;
  short background = -1;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

Pen cellPen(ColourDepth depth, int foreground, int background);

struct PairDefinition {
  short pair;
  short foreground;  // ANSI colour numbers
  short background;
};

// The colour pairs to define, pair 0 left out. With eight colours, pair 0 is
// the terminal's default colours and stands for light grey on black.
std::vector<PairDefinition> pairDefinitions(ColourDepth depth);

}  // namespace console::terminal
