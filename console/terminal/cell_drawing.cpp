#include "cell_drawing.h"

#include <curses.h>

#include "cp437.h"

namespace console::terminal {

ColourDepth setUpColours() {
  if (!has_colors()) return ColourDepth::monochrome;
  start_color();
  const ColourDepth depth = chooseColourDepth(true, COLORS, COLOR_PAIRS);
  // Pair 0 is the terminal's own colours; with eight colours it stands for
  // light grey on black, the colours most of the screen is in.
  if (depth == ColourDepth::eight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (const PairDefinition& definition : pairDefinitions(depth))
    init_pair(definition.pair, definition.foreground, definition.background);
  return depth;
}

void drawCell(int row, int column, const Cell& cell, ColourDepth depth) {
  const CellStyle style = cellStyle(depth, cell.foreground, cell.background);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  const wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.code)), L'\0'};
  cchar_t drawn;
  setcchar(&drawn, glyph, attributes, style.pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it)
  // but is drawn all the same.
  mvadd_wch(row, column, &drawn);
}

}  // namespace console::terminal
