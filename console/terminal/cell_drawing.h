// Puts cells of the cell screen on the terminal: each code as its Unicode
// glyph, its colours through the colour plan.
#pragma once

#include "colour_plan.h"
#include "screen.h"

namespace console::terminal {

// Starts the terminal's colours and defines the pairs the depth needs.
ColourDepth setUpColours();

// Draws one cell at a 0-based terminal position into the library's next frame.
void drawCell(int row, int column, const Cell& cell, ColourDepth depth);

}  // namespace console::terminal
