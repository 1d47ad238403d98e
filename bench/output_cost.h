// What bringing a terminal from one frame to the next costs in bytes, for two
// references to hold the real output against:
//  - the least possible: only the cells that show wrong, each reached by the
//    cheapest cursor move (or by writing over the right cells between), a
//    colour escape only where the colours change, a whole-screen or
//    line-end erase where that is cheaper;
//  - a naive full repaint: home, then all 2,000 cells, a colour escape
//    wherever a cell's colours differ from the cell before.
// Both keep a model of the terminal (its cells, colours and cursor) from one
// frame to the next. Escapes are those of an xterm-like terminal, with the
// shortest forms it takes ("\e[m", "\e[C", a lone line feed to go down).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "cp437.h"
#include "frame_recording.h"
#include "screen.h"

namespace bench {

// How the terminal type shows the PC colours: one colour each (16 colours),
// or bright text as bold over its base colour, light grey on black also as
// the terminal's default colours (8 colours).
enum class Palette { sixteen, eight };

// The terminal's drawing colours. -1: its default colour.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

inline int ansiOf(int pcColour) {
  constexpr int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return base[pcColour & 7] | (pcColour & 8);
}

// The pens that show a cell's colours right on the palette.
inline std::vector<Pen> pensFor(const console::Cell& cell, Palette palette) {
  if (palette == Palette::sixteen) return {{ansiOf(cell.foreground), ansiOf(cell.background), false}};
  const int foreground = ansiOf(cell.foreground & 7);
  const int background = ansiOf(cell.background);
  const bool bold = cell.foreground >= 8;
  std::vector<Pen> pens = {{foreground, background, bold}};
  if (foreground == 7) pens.push_back({-1, background, bold});
  if (background == 0) {
    const std::size_t withForegrounds = pens.size();
    for (std::size_t i = 0; i < withForegrounds; ++i) pens.push_back({pens[i].foreground, -1, bold});
  }
  return pens;
}

inline bool showsRight(const Pen& pen, const console::Cell& cell, Palette palette) {
  const std::vector<Pen> pens = pensFor(cell, palette);
  return std::find(pens.begin(), pens.end(), pen) != pens.end();
}

inline int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// "\e[" parameters "m": fg and bg take two characters each ("34", "97",
// "39"), bold on "1", bold off "22".
inline int penChangeCost(const Pen& from, const Pen& to) {
  if (from == to) return 0;
  int parameters = 0;
  int length = 0;
  auto add = [&](int characters) {
    ++parameters;
    length += characters;
  };
  if (from.foreground != to.foreground) add(2);
  if (from.background != to.background) add(2);
  if (from.bold != to.bold) add(to.bold ? 1 : 2);
  const int changed = 3 + length + parameters - 1;
  // Or a reset and only what differs from the defaults: "\e[m", "\e[0;1;34m".
  int resetLength = 0;
  int resetParameters = 0;
  if (to.foreground != -1) resetLength += 2, ++resetParameters;
  if (to.background != -1) resetLength += 2, ++resetParameters;
  if (to.bold) resetLength += 1, ++resetParameters;
  const int reset = resetParameters == 0 ? 3 : 4 + resetLength + resetParameters;
  return std::min(changed, reset);
}

// The cheapest pen for the cell from the current one.
inline Pen cheapestPen(const Pen& current, const console::Cell& cell, Palette palette, int& cost) {
  Pen best;
  cost = 1 << 20;
  for (const Pen& pen : pensFor(cell, palette)) {
    const int c = penChangeCost(current, pen);
    if (c < cost) cost = c, best = pen;
  }
  return best;
}

inline int glyphBytes(std::uint8_t code) { return static_cast<int>(console::cp437ToUtf8(code).size()); }

struct TerminalCell {
  std::uint8_t code = ' ';
  Pen pen;
};

// The terminal as the references model it. A cursor past the last column
// (after writing there) waits to wrap: its column is not a base for
// relative moves.
struct TerminalModel {
  std::array<TerminalCell, console::screenWidth * console::screenHeight> cells{};
  Pen pen;
  int row = 0;
  int column = 0;
  bool rowKnown = false;
  bool columnKnown = false;

  TerminalCell& at(int r, int c) { return cells[static_cast<std::size_t>(r * console::screenWidth + c)]; }
  const TerminalCell& at(int r, int c) const {
    return cells[static_cast<std::size_t>(r * console::screenWidth + c)];
  }
  bool showsRight(int r, int c, const console::Cell& cell, Palette palette) const {
    const TerminalCell& shown = at(r, c);
    return shown.code == cell.code && bench::showsRight(shown.pen, cell, palette);
  }
};

// The cheapest escape (or control) that moves the cursor.
inline int horizontalMoveCost(int from, int to) {
  const int d = to - from;
  if (d == 0) return 0;
  const int absolute = to == 0 ? 3 : 3 + digits(to + 1);  // "\e[nG"
  int relative = d > 0 ? (d == 1 ? 3 : 3 + digits(d))                            // "\e[nC"
                       : std::min(-d, -d == 1 ? 3 : 3 + digits(-d));             // "\b", "\e[nD"
  if (to == 0) relative = 1;                                                     // "\r"
  return std::min(absolute, relative);
}

inline int verticalMoveCost(int from, int to) {
  const int d = to - from;
  if (d == 0) return 0;
  const int absolute = 3 + digits(to + 1);  // "\e[nd"
  const int relative = d > 0 ? std::min(d, d == 1 ? 1 : 3 + digits(d))  // "\n", "\e[nB"
                             : (-d == 1 ? 3 : 3 + digits(-d));           // "\e[nA"
  return std::min(absolute, relative);
}

inline int moveCost(const TerminalModel& t, int row, int column) {
  if (t.rowKnown && t.columnKnown && t.row == row && t.column == column) return 0;
  const int home = row == 0 && column == 0 ? 3
                   : column == 0          ? 3 + digits(row + 1)
                                          : 4 + digits(row + 1) + digits(column + 1);
  if (!t.rowKnown) return home;
  int best = std::min(home, 1 + verticalMoveCost(t.row, row) + horizontalMoveCost(0, column));
  if (t.columnKnown)
    best = std::min(best, verticalMoveCost(t.row, row) + horizontalMoveCost(t.column, column));
  return best;
}

inline void writeCell(TerminalModel& t, int row, int column, const console::Cell& cell, const Pen& pen) {
  t.at(row, column) = {cell.code, pen};
  t.row = row;
  t.rowKnown = true;
  t.column = column + 1;
  t.columnKnown = column + 1 < console::screenWidth;
}

// Writes one cell by the cheapest reach; returns the bytes.
inline int writeOneCell(TerminalModel& t, const Frame& next, int row, int column, Palette palette) {
  const console::Cell& cell = next.at(row, column);
  int reach = moveCost(t, row, column);
  // Writing over the cells between, when they already show right in the pen
  // the terminal has.
  if (t.rowKnown && t.columnKnown && t.row == row && t.column < column) {
    int over = 0;
    bool possible = true;
    for (int c = t.column; c < column && possible; ++c) {
      possible = t.showsRight(row, c, next.at(row, c), palette) &&
                 bench::showsRight(t.pen, next.at(row, c), palette);
      over += glyphBytes(next.at(row, c).code);
    }
    if (possible) reach = std::min(reach, over);
  }
  int penCost = 0;
  t.pen = cheapestPen(t.pen, cell, palette, penCost);
  writeCell(t, row, column, cell, t.pen);
  return reach + penCost + glyphBytes(cell.code);
}

inline int writeWrongCells(TerminalModel& t, const Frame& next, int row, int from, int to,
                           Palette palette) {
  int bytes = 0;
  for (int column = from; column < to; ++column)
    if (!t.showsRight(row, column, next.at(row, column), palette))
      bytes += writeOneCell(t, next, row, column, palette);
  return bytes;
}

// A row: each wrong cell written; where the row ends in blanks of one
// colour, "\e[K" from the first wrong one among them when that is cheaper.
inline int bringRow(TerminalModel& t, const Frame& next, int row, Palette palette) {
  constexpr int width = console::screenWidth;
  int blanksFrom = width;
  const console::Cell& last = next.at(row, width - 1);
  while (last.code == ' ' && blanksFrom > 0 && next.at(row, blanksFrom - 1) == last) --blanksFrom;
  int bytes = writeWrongCells(t, next, row, 0, blanksFrom, palette);
  int firstWrong = blanksFrom;
  while (firstWrong < width && t.showsRight(row, firstWrong, next.at(row, firstWrong), palette))
    ++firstWrong;
  if (firstWrong == width) return bytes;
  TerminalModel erased = t;
  int penCost = 0;
  erased.pen = cheapestPen(t.pen, last, palette, penCost);
  const int erasing = moveCost(t, row, firstWrong) + penCost + 3;
  for (int c = firstWrong; c < width; ++c) erased.at(row, c) = {' ', erased.pen};
  erased.row = row, erased.column = firstWrong, erased.rowKnown = erased.columnKnown = true;
  const int writing = writeWrongCells(t, next, row, firstWrong, width, palette);
  if (erasing < writing) {
    t = erased;
    return bytes + erasing;
  }
  return bytes + writing;
}

inline int bringAllRows(TerminalModel& t, const Frame& next, Palette palette) {
  int bytes = 0;
  for (int row = 0; row < console::screenHeight; ++row) bytes += bringRow(t, next, row, palette);
  return bytes;
}

inline int placeCursor(TerminalModel& t, const Frame& next) {
  const int bytes = moveCost(t, next.cursorRow, next.cursorColumn);
  t.row = next.cursorRow, t.column = next.cursorColumn;
  t.rowKnown = t.columnKnown = true;
  return bytes;
}

// The least bytes that bring the terminal to the frame; t becomes the frame.
inline int leastBytes(TerminalModel& t, const Frame& next, Palette palette) {
  TerminalModel direct = t;
  int best = bringAllRows(direct, next, palette);
  TerminalModel chosen = direct;
  // Or erase the whole screen in the commonest blank first ("\e[2J").
  std::map<std::pair<int, int>, int> blanks;
  for (const console::Cell& cell : next.cells)
    if (cell.code == ' ') ++blanks[{cell.foreground, cell.background}];
  if (!blanks.empty()) {
    const auto commonest = std::max_element(
        blanks.begin(), blanks.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const console::Cell blank{' ', static_cast<std::uint8_t>(commonest->first.first),
                              static_cast<std::uint8_t>(commonest->first.second)};
    TerminalModel cleared = t;
    int penCost = 0;
    cleared.pen = cheapestPen(t.pen, blank, palette, penCost);
    for (TerminalCell& cell : cleared.cells) cell = {' ', cleared.pen};
    const int clearing = penCost + 4 + bringAllRows(cleared, next, palette);
    if (clearing < best) best = clearing, chosen = cleared;
  }
  t = chosen;
  return best + placeCursor(t, next) + next.bells;
}

// Home and all 2,000 cells in order, then the cursor.
inline int fullRepaintBytes(TerminalModel& t, const Frame& next, Palette palette) {
  int bytes = 3;
  for (int row = 0; row < console::screenHeight; ++row) {
    for (int column = 0; column < console::screenWidth; ++column) {
      const console::Cell& cell = next.at(row, column);
      int penCost = 0;
      t.pen = cheapestPen(t.pen, cell, palette, penCost);
      bytes += penCost + glyphBytes(cell.code);
      t.at(row, column) = {cell.code, t.pen};
    }
  }
  t.rowKnown = true, t.row = console::screenHeight - 1, t.columnKnown = false;
  return bytes + placeCursor(t, next) + next.bells;
}

}  // namespace bench
