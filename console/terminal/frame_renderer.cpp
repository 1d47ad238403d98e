#include "frame_renderer.h"

#include <curses.h>

#include <algorithm>
#include <map>
#include <utility>

#include "cp437.h"
#include "window_size.h"

namespace console::terminal {

namespace {

using Cells = FrameRenderer::Cells;
using Drawing = FrameRenderer::Drawing;

// What the terminal shows after the library cleared it: blanks in pair 0,
// light grey on black.
constexpr Cell plainBlank{' ', 7, 0};
// A cell no screen cell equals: the terminal shows something unknown there.
constexpr Cell unknownCell{0, 0xFF, 0xFF};

std::size_t indexOf(int row, int column) {
  return static_cast<std::size_t>(row * screenWidth + column);
}

// The terminal cursor's 0-based position: the screen cursor is relative to
// the window.
int cursorRowOf(const Screen& screen) {
  return std::clamp(screen.window().top - 1 + screen.cursorRow() - 1, 0, screenHeight - 1);
}

int cursorColumnOf(const Screen& screen) {
  return std::clamp(screen.window().left - 1 + screen.cursorColumn() - 1, 0, screenWidth - 1);
}

void ringBells(Screen& screen) {
  for (int bells = screen.takeBells(); bells > 0; --bells) beep();
}

Cells cellsOf(const Screen& screen) {
  Cells cells;
  for (int row = 0; row < screenHeight; ++row)
    for (int column = 0; column < screenWidth; ++column)
      cells[indexOf(row, column)] = screen.cell(column + 1, row + 1);
  return cells;
}

const Pen& penOf(const Drawing& d, const Cell& cell) { return d.writer.penFor(cell); }

bool showsRight(const Drawing& d, const Cells& next, std::size_t i) { return d.shown[i] == next[i]; }

// Writes over the cells between the cursor and the column when they show
// right in the pen the terminal has and that is shorter than a move.
void reach(Drawing& d, const Cells& next, int row, int column) {
  if (d.writer.cursorAt(row, column)) return;
  const std::string move = d.writer.moveText(row, column);
  if (d.writer.cursorOnRowBefore(row, column) &&
      column - d.writer.cursorColumn() <= static_cast<int>(move.size())) {
    std::string over;
    bool right = true;
    for (int c = d.writer.cursorColumn(); c < column && right; ++c) {
      const std::size_t i = indexOf(row, c);
      right = showsRight(d, next, i) && d.writer.penIs(penOf(d, next[i]));
      appendUtf8(over, cp437ToUnicode(next[i].code));
    }
    if (right && over.size() < move.size()) {
      d.writer.putShown(over, column - d.writer.cursorColumn());
      return;
    }
  }
  d.writer.moveBy(move, row, column);
}

void writeCell(Drawing& d, const Cells& next, int row, int column) {
  if (!d.writer.canWrite(row, column)) return;
  const std::size_t i = indexOf(row, column);
  reach(d, next, row, column);
  d.writer.setPen(penOf(d, next[i]));
  d.writer.putGlyph(next[i].code);
  d.shown[i] = next[i];
}

void writeWrongCells(Drawing& d, const Cells& next, int row, int from, int to) {
  for (int column = from; column < to; ++column)
    if (!showsRight(d, next, indexOf(row, column))) writeCell(d, next, row, column);
}

// Where the row ends in blanks of one kind, from there.
int trailingBlanksFrom(const Cells& next, int row) {
  const Cell& last = next[indexOf(row, screenWidth - 1)];
  if (last.code != ' ') return screenWidth;
  int from = screenWidth - 1;
  while (from > 0 && next[indexOf(row, from - 1)] == last) --from;
  return from;
}

// The wrong cells of a row written; its trailing blanks erased instead when
// that is shorter.
void bringRow(Drawing& d, const Cells& next, int row) {
  const int blanksFrom = trailingBlanksFrom(next, row);
  writeWrongCells(d, next, row, 0, blanksFrom);
  int firstWrong = blanksFrom;
  while (firstWrong < screenWidth && showsRight(d, next, indexOf(row, firstWrong))) ++firstWrong;
  if (firstWrong == screenWidth) return;
  const Cell& blank = next[indexOf(row, firstWrong)];
  const Pen pen = penOf(d, blank);
  if (!d.writer.canEraseToLineEnd(pen)) {
    writeWrongCells(d, next, row, firstWrong, screenWidth);
    return;
  }
  Drawing erased = d;
  erased.writer.moveTo(row, firstWrong);
  erased.writer.setPen(pen);
  erased.writer.eraseToLineEnd();
  for (int column = firstWrong; column < screenWidth; ++column)
    erased.shown[indexOf(row, column)] = blank;
  writeWrongCells(d, next, row, firstWrong, screenWidth);
  if (erased.writer.bytes().size() < d.writer.bytes().size()) d = std::move(erased);
}

void bringAllRows(Drawing& d, const Cells& next) {
  for (int row = 0; row < screenHeight; ++row) bringRow(d, next, row);
}

// The blank the frame has most of: the one a whole-screen erase would leave.
Cell commonestBlank(const Cells& next) {
  std::map<std::pair<int, int>, int> counts;
  for (const Cell& cell : next)
    if (cell.code == ' ') ++counts[{cell.foreground, cell.background}];
  if (counts.empty()) return plainBlank;
  const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
    return a.second < b.second;
  });
  return {' ', static_cast<std::uint8_t>(most->first.first),
          static_cast<std::uint8_t>(most->first.second)};
}

int wrongCells(const Drawing& d, const Cells& next) {
  int wrong = 0;
  for (std::size_t i = 0; i < next.size(); ++i) wrong += showsRight(d, next, i) ? 0 : 1;
  return wrong;
}

// Below this many changed cells, erasing the whole screen first never pays.
constexpr int changesWorthAClear = screenWidth;

// The cheaper of changing the cells the terminal shows and erasing the
// whole screen first.
Drawing drawFrame(const Drawing& now, const Cells& next) {
  Drawing direct = now;
  bringAllRows(direct, next);
  if (wrongCells(now, next) < changesWorthAClear) return direct;
  const Cell blank = commonestBlank(next);
  const Pen pen = penOf(now, blank);
  if (!now.writer.canClear(pen)) return direct;
  Drawing cleared = now;
  cleared.writer.setPen(pen);
  cleared.writer.clearScreen();
  cleared.shown.fill(blank);
  bringAllRows(cleared, next);
  return cleared.writer.bytes().size() < direct.writer.bytes().size() ? cleared : direct;
}

bool allPlainBlank(const Cells& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c == plainBlank; });
}

}  // namespace

FrameRenderer::FrameRenderer(ColourDepth depth)
    : strings_(TerminalStrings::ofLoadedTerminal()), drawing_{CellWriter(strings_, depth), {}} {
  drawing_.shown.fill(unknownCell);
}

void FrameRenderer::show(Screen& screen) {
  const int row = cursorRowOf(screen);
  const int column = cursorColumnOf(screen);
  const bool cursorMoved = row != shownCursorRow_ || column != shownCursorColumn_;
  if (!tooSmall_ && (everythingStale_ || screen.revision() != shownRevision_ || cursorMoved)) {
    const Cells next = cellsOf(screen);
    drawing_ = drawFrame(drawing_, next);
    drawing_.writer.moveTo(row, column);
    // An empty screen (as when the program leaves) hands the terminal on in
    // the pen the library takes it to have.
    if (allPlainBlank(next)) drawing_.writer.setPen(penOf(drawing_, plainBlank));
    drawing_.writer.send();
    everythingStale_ = false;
    shownRevision_ = screen.revision();
    shownCursorRow_ = row;
    shownCursorColumn_ = column;
  }
  ringBells(screen);
}

void FrameRenderer::repaint(Screen& screen) {
  // The library draws next: first the pen it takes the terminal to have.
  drawing_.writer.setPen(penOf(drawing_, plainBlank));
  drawing_.writer.send();
  drawing_.writer.forgetPen();
  drawing_.writer.forgetCursor();
  everythingStale_ = true;
  attrset(A_NORMAL);
  color_set(0, nullptr);
  erase();
  clearok(curscr, TRUE);  // the terminal may show anything
  tooSmall_ = !windowHoldsScreen();
  if (tooSmall_) {
    showEnlargeNotice();
    drawing_.shown.fill(unknownCell);
    return;
  }
  refresh();  // the library clears the terminal
  drawing_.shown.fill(plainBlank);
  show(screen);
}

}  // namespace console::terminal
