#include "console/terminal/frame_renderer.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "console/terminal/locale_setup.h"
#include "console/terminal/window_size.h"

namespace console::terminal {

// The frame to show: each cell and how it looks in its pen, and the rows
// whose cells changed since the frame before (only those can show wrong).
struct FrameRenderer::Target {
  std::array<Cell, screenWidth * screenHeight> cells;
  Looks looks;
  std::array<bool, screenHeight> changed;
};

namespace {

using Looks = FrameRenderer::Looks;
using Drawing = FrameRenderer::Drawing;
using Cells = std::array<Cell, screenWidth * screenHeight>;

using Target = FrameRenderer::Target;

constexpr Cell greyOnBlack{' ', 7, 0};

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

// Takes the screen's cells into the target, the looks of changed rows anew.
void takeScreen(Target& target, const Screen& screen, const CellWriter& writer, bool everyRow) {
  for (int row = 0; row < screenHeight; ++row) {
    bool changed = everyRow;
    for (int column = 0; column < screenWidth; ++column) {
      const Cell& cell = screen.cell(column + 1, row + 1);
      Cell& kept = target.cells[indexOf(row, column)];
      if (kept == cell && !everyRow) continue;
      changed = true;
      kept = cell;
      target.looks[indexOf(row, column)] = lookOf(cell.code, writer.penFor(cell));
    }
    target.changed[static_cast<std::size_t>(row)] = changed;
  }
}

bool showsRight(const Looks& shown, const Target& next, std::size_t i) {
  return shown[i] == next.looks[i];
}

std::size_t textCost(const CellWriter& writer, const Pen& pen) { return writer.penText(pen).size(); }

// Pens that could serve a cell; a few at most.
struct Candidates {
  std::array<Pen, 3> pens;
  std::size_t count = 0;
  void add(const Pen& pen) { pens[count++] = pen; }
};

// The pen among the candidates whose change from the writer's is shortest.
Pen cheapest(const CellWriter& writer, const Candidates& candidates) {
  Pen best = candidates.pens[0];
  std::size_t bestCost = textCost(writer, best);
  for (std::size_t i = 1; i < candidates.count; ++i) {
    const std::size_t cost = textCost(writer, candidates.pens[i]);
    if (cost < bestCost) best = candidates.pens[i], bestCost = cost;
  }
  return best;
}

// A way of drawing being tried: its own writer over what the terminal shows
// and the frame to show.
struct Painter {
  CellWriter w;
  const Looks& shown;
  const Target& next;

  bool right(int row, int column) const { return showsRight(shown, next, indexOf(row, column)); }
  const Cell& cell(int row, int column) const { return next.cells[indexOf(row, column)]; }
  const Look& look(int row, int column) const { return next.looks[indexOf(row, column)]; }

  // The pen of the next cell to be written on the row from the column, when
  // there is one: a blank before it may as well be written in it.
  std::optional<Pen> nextWrittenPen(int row, int from) const {
    for (int column = from; column < screenWidth; ++column)
      if (!right(row, column) && !isBlank(cell(row, column).code)) return w.penFor(cell(row, column));
    return std::nullopt;
  }

  // A pen that writes the cell (or erases to it) as it must look: the one
  // the terminal has when it serves, else the cheapest change of those that
  // serve. A blank takes any foreground: the current one with the
  // background changed, or the one the next written cell needs.
  std::optional<Pen> penFor(int row, int column, bool erasing) const {
    const Look& wanted = look(row, column);
    const std::uint8_t code = cell(row, column).code;
    auto serves = [&](const Pen& pen) {
      if (erasing) return w.canErase(pen) && erasedLook(pen, w.strings().erasesInPen) == wanted;
      return lookOf(code, pen) == wanted;
    };
    if (w.penKnown() && serves(w.pen())) return w.pen();
    Candidates candidates;
    Pen own = w.penFor(cell(row, column));
    if (erasing) own.bold = false;
    if (serves(own)) candidates.add(own);
    if (isBlank(code)) {
      if (const std::optional<Pen> coming = nextWrittenPen(row, column + 1))
        if (serves(*coming)) candidates.add(*coming);
      if (w.penKnown()) {
        Pen changed = w.pen();
        changed.background = own.background;
        if (serves(changed)) candidates.add(changed);
      }
    }
    if (candidates.count == 0) return std::nullopt;
    return cheapest(w, candidates);
  }

  // Reaches the cell: by the shortest move, or by writing over the cells
  // between when they show right in the pen the terminal has and that is
  // shorter.
  void reach(int row, int column) {
    if (w.cursorAt(row, column)) return;
    const std::string move = w.moveText(row, column);
    if (w.cursorOnRowBefore(row, column) && column - w.cursorColumn() <= static_cast<int>(move.size())) {
      std::size_t over = 0;
      bool fits = w.penKnown();
      for (int c = w.cursorColumn(); c < column && fits; ++c) {
        const std::uint8_t code = cell(row, c).code;
        fits = right(row, c) && lookOf(code, w.pen()) == look(row, c) && w.charsetFits(code);
        over += w.glyphs()[code].bytes.size();
      }
      if (fits && over < move.size()) {
        for (int c = w.cursorColumn(); c < column;) w.putGlyph(cell(row, c++).code);
        return;
      }
    }
    w.moveBy(move, row, column);
  }

  bool writeCell(int row, int column) {
    if (!w.canWrite(row, column)) return false;
    const std::optional<Pen> pen = penFor(row, column, false);
    if (!pen) return false;
    reach(row, column);
    w.setPen(*pen);
    w.putGlyph(cell(row, column).code);
    return true;
  }

  bool wrongFrom(int row, int from) const {
    for (int column = from; column < screenWidth; ++column)
      if (!right(row, column)) return true;
    return false;
  }
};

// A run of cells that must all look alike, from the first wrong one to one
// past the last wrong one before the look changes.
struct Run {
  int row;
  int from;
  int to;
  bool toRowEnd;  // the look goes on to the row's end
};

Run runFrom(const Looks& shown, const Target& next, int row, int from) {
  const Look& look = next.looks[indexOf(row, from)];
  int end = from + 1;
  int to = from + 1;
  for (; end < screenWidth && next.looks[indexOf(row, end)] == look; ++end)
    if (!showsRight(shown, next, indexOf(row, end))) to = end + 1;
  return {row, from, to, end == screenWidth};
}

// The ways to bring a run; false when the way does not serve here.
using Way = bool (*)(Painter&, const Run&);

bool eachWrongCell(Painter& p, const Run& run) {
  for (int column = run.from; column < run.to; ++column)
    if (!p.right(run.row, column)) p.writeCell(run.row, column);
  return true;
}

bool oneGlyphRepeated(Painter& p, const Run& run) {
  const int times = run.to - run.from - 1;
  if (times < 1 || !p.w.canRepeat(times) || !p.w.canWrite(run.row, run.to - 1)) return false;
  if (!p.w.strings().repeatsAnyGlyph && p.w.glyphs()[p.cell(run.row, run.from).code].bytes.size() != 1)
    return false;
  if (!p.writeCell(run.row, run.from)) return false;
  // Some emulators take a repeat that stops one short of the last column
  // for one that filled it, and wrap before the next glyph: the last one
  // of such a run is written as it is.
  const bool shortOfLastColumn = run.to == screenWidth - 1;
  if (times > 1 || !shortOfLastColumn) p.w.repeatLast(shortOfLastColumn ? times - 1 : times);
  if (shortOfLastColumn) p.w.putGlyph(p.cell(run.row, run.to - 1).code);
  return true;
}

bool erasedHere(Painter& p, const Run& run, bool toRowEnd) {
  if (!isBlank(p.cell(run.row, run.from).code)) return false;
  const int count = run.to - run.from;
  if (toRowEnd ? !p.w.canEraseToLineEnd(Pen{}) : !p.w.canEraseCharacters(count)) return false;
  const std::optional<Pen> pen = p.penFor(run.row, run.from, true);
  if (!pen) return false;
  p.reach(run.row, run.from);
  p.w.setPen(*pen);
  if (toRowEnd) {
    p.w.eraseToLineEnd();
    return true;
  }
  p.w.eraseCharacters(count);
  // The cursor stays: the move on past the run belongs to this way.
  if (p.wrongFrom(run.row, run.to)) p.w.moveTo(run.row, run.to);
  return true;
}

bool charactersErased(Painter& p, const Run& run) { return erasedHere(p, run, false); }

bool lineEndErased(Painter& p, const Run& run) { return run.toRowEnd && erasedHere(p, run, true); }

// Only a run of blanks, or of more than one cell, has ways to try.
bool oneWayOnly(const Target& next, const Run& run) {
  return run.to - run.from == 1 && !isBlank(next.cells[indexOf(run.row, run.from)].code);
}

void bringRun(Drawing& d, const Target& next, const Run& run) {
  if (oneWayOnly(next, run)) {
    Painter direct{std::move(d.writer), d.shown, next};
    eachWrongCell(direct, run);
    d.writer = std::move(direct.w);
    if (d.writer.canWrite(run.row, run.from)) d.shown[indexOf(run.row, run.from)] = next.looks[indexOf(run.row, run.from)];
    return;
  }
  std::optional<CellWriter> best;
  bool bestErasesToEnd = false;
  for (Way way : {eachWrongCell, oneGlyphRepeated, charactersErased, lineEndErased}) {
    Painter tried{d.writer.trial(), d.shown, next};
    if (!way(tried, run)) continue;
    if (!best || tried.w.bytes().size() < best->bytes().size()) {
      best = std::move(tried.w);
      bestErasesToEnd = way == lineEndErased;
    }
  }
  d.writer.adopt(std::move(*best));
  const int to = bestErasesToEnd ? screenWidth : run.to;
  for (int column = run.from; column < to; ++column) {
    const std::size_t i = indexOf(run.row, column);
    // A cell that cannot be written (the bottom-right one on some
    // terminals) stays as it was.
    if (d.writer.canWrite(run.row, column) || bestErasesToEnd) d.shown[i] = next.looks[i];
  }
}

// The rows that changed; every row after a clear.
void bringAllRows(Drawing& d, const Target& next, bool everyRow = false) {
  for (int row = 0; row < screenHeight; ++row) {
    if (!everyRow && !next.changed[static_cast<std::size_t>(row)]) continue;
    for (int column = 0; column < screenWidth;) {
      if (showsRight(d.shown, next, indexOf(row, column))) {
        ++column;
        continue;
      }
      const Run run = runFrom(d.shown, next, row, column);
      bringRun(d, next, run);
      column = run.to;
    }
  }
}

// The pen to clear in: the background of most of the frame's blanks, with
// whatever foreground is cheapest (a blank shows none).
Pen clearingPen(const Drawing& d, const Target& next) {
  std::map<short, int> counts;
  for (std::size_t i = 0; i < next.cells.size(); ++i)
    if (isBlank(next.cells[i].code) && !next.looks[i].reverse) ++counts[next.looks[i].background];
  Pen own = d.writer.penFor(greyOnBlack);
  int most = 0;
  for (const auto& [background, count] : counts)
    if (count > most) most = count, own.background = background;
  own.bold = own.reverse = false;
  if (!d.writer.penKnown()) return own;
  Pen kept = d.writer.pen();
  kept.background = own.background;
  kept.bold = kept.reverse = false;
  Candidates both;
  both.add(own);
  both.add(kept);
  return cheapest(d.writer, both);
}

int wrongCells(const Drawing& d, const Target& next) {
  int wrong = 0;
  for (int row = 0; row < screenHeight; ++row)
    if (next.changed[static_cast<std::size_t>(row)])
      for (int column = 0; column < screenWidth; ++column)
        wrong += showsRight(d.shown, next, indexOf(row, column)) ? 0 : 1;
  return wrong;
}

// Below this many changed cells, erasing the whole screen first never pays.
constexpr int changesWorthAClear = screenWidth;

// Brings the terminal to the frame: the cheaper of changing the cells it
// shows and erasing the whole screen first; erased first when the terminal
// may show anything. A few changes are made in place.
void drawFrame(Drawing& now, const Target& next, bool mustClear) {
  const int wrong = wrongCells(now, next);
  if (!mustClear && wrong < changesWorthAClear) {
    bringAllRows(now, next);
    return;
  }
  const Pen pen = clearingPen(now, next);
  const bool canClear = now.writer.canClear(pen);
  const Look erased = erasedLook(pen, now.writer.strings().erasesInPen);
  // Where one way plainly wins (most wrong cells are blanks a clear leaves
  // right, or most right cells are ones it would wipe), only that one is
  // drawn.
  int clearedRight = 0;
  int wiped = 0;
  for (std::size_t i = 0; i < next.looks.size(); ++i) {
    const bool right = showsRight(now.shown, next, i);
    if (!right && next.looks[i] == erased) ++clearedRight;
    if (right && !(next.looks[i] == erased)) ++wiped;
  }
  const bool tryDirect = !mustClear && (!canClear || clearedRight < 4 * wiped);
  const bool tryCleared = canClear && (mustClear || 4 * clearedRight > wiped);
  if (!tryCleared) {
    bringAllRows(now, next, !tryDirect);
    return;
  }
  // Only when both ways are tried is a copy drawn; it lives on the heap, as
  // the cells' looks are too many for a frame of the stack.
  std::unique_ptr<Drawing> direct;
  if (tryDirect) {
    direct = std::make_unique<Drawing>(now);
    bringAllRows(*direct, next);
  }
  now.writer.setPen(pen);
  now.writer.clearScreen();
  now.shown.fill(erased);
  bringAllRows(now, next, true);
  if (direct && direct->writer.bytes().size() <= now.writer.bytes().size()) now = std::move(*direct);
}

// Hiding the cursor while a frame is drawn pays only where the user could
// see it move: frames of several moves too long to arrive at once.
constexpr std::size_t hidingWorthIt = 32;

std::string withCursorHidden(const TerminalStrings& s, std::string frame, int moves) {
  const std::size_t cost = s.hideCursor.size() + s.showCursor.size();
  if (moves < 2 || s.hideCursor.empty() || s.showCursor.empty() || frame.size() < hidingWorthIt * cost)
    return frame;
  return s.hideCursor + frame + s.showCursor;
}

bool repeatAndEraseWanted() {
  const char* value = std::getenv(noRepeatVariable);
  return value == nullptr || *value == '\0' || std::strcmp(value, "0") == 0;
}

bool lineFeedReturns(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return true;
  return (modes.c_oflag & OPOST) != 0 && (modes.c_oflag & ONLCR) != 0;
}

// tmux, whatever type it is given, repeats only a character of one byte.
bool insideTmux() {
  const char* tmux = std::getenv("TMUX");
  return tmux != nullptr && *tmux != '\0';
}

TerminalStrings stringsOfTerminal() {
  return TerminalStrings::ofLoadedTerminal(
      {repeatAndEraseWanted(), lineFeedReturns(STDOUT_FILENO), !insideTmux()});
}

GlyphTable glyphsOfCharacterType(const TerminalStrings& strings) {
  if (characterTypeIsUtf8()) return GlyphTable::utf8();
  return GlyphTable::ofCharacterType(strings.lineDrawingPairs);
}

}  // namespace

FrameRenderer::FrameRenderer(ColourDepth depth)
    : FrameRenderer(std::make_shared<const TerminalStrings>(stringsOfTerminal()), depth,
                    std::make_unique<TerminalOutput>(STDOUT_FILENO)) {}

FrameRenderer::FrameRenderer(std::shared_ptr<const TerminalStrings> strings, ColourDepth depth,
                             std::unique_ptr<OutputSink> ownSink)
    : FrameRenderer(strings, depth,
                    std::make_shared<const GlyphTable>(glyphsOfCharacterType(*strings)),
                    std::move(ownSink), nullptr) {}

FrameRenderer::FrameRenderer(TerminalStrings strings, ColourDepth depth, GlyphTable glyphs,
                             OutputSink& sink)
    : FrameRenderer(std::make_shared<const TerminalStrings>(std::move(strings)), depth,
                    std::make_shared<const GlyphTable>(std::move(glyphs)), nullptr, &sink) {}

// Everything the writer points at (the strings, the glyph table) and the sink
// exist, owned, before the writer is made from them; a failure anywhere
// before leaves nothing behind.
FrameRenderer::FrameRenderer(std::shared_ptr<const TerminalStrings> strings, ColourDepth depth,
                             std::shared_ptr<const GlyphTable> glyphs,
                             std::unique_ptr<OutputSink> ownSink, OutputSink* sink)
    : strings_(std::move(strings)),
      glyphs_(std::move(glyphs)),
      ownSink_(std::move(ownSink)),
      sink_(ownSink_ ? ownSink_.get() : sink),
      drawing_{CellWriter(*strings_, depth, *glyphs_), {}},
      target_(std::make_unique<Target>()) {
  drawing_.shown.fill(unknownLook);
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::send() {
  const int moves = drawing_.writer.moves();
  const std::string bytes = withCursorHidden(*strings_, drawing_.writer.takeBytes(), moves);
  if (!bytes.empty()) sink_->send(bytes);
}

void FrameRenderer::show(Screen& screen) {
  const int row = cursorRowOf(screen);
  const int column = cursorColumnOf(screen);
  const bool cursorMoved = row != shownCursorRow_ || column != shownCursorColumn_;
  if (!tooSmall_ && (mustClear_ || screen.revision() != shownRevision_ || cursorMoved)) {
    takeScreen(*target_, screen, drawing_.writer, mustClear_);
    drawFrame(drawing_, *target_, mustClear_);
    drawing_.writer.moveTo(row, column);
    mustClear_ = false;
    shownRevision_ = screen.revision();
    shownCursorRow_ = row;
    shownCursorColumn_ = column;
  }
  for (int bells = screen.takeBells(); bells > 0; --bells) drawing_.writer.ringBell();
  send();
}

void FrameRenderer::repaint(Screen& screen) {
  drawing_.writer.forgetPen();
  drawing_.writer.forgetCursor();
  drawing_.shown.fill(unknownLook);
  if (glyphs_->usesLineDrawing()) drawing_.writer.append(strings_->enableLineDrawing);
  const WindowSize size = sink_->windowSize();
  tooSmall_ = !windowHoldsScreen(size);
  mustClear_ = true;
  if (tooSmall_) {
    drawNotice(size);
    send();
    return;
  }
  show(screen);
}

// The notice on a cleared window in light grey on black, every cell
// painted where an erase would leave the terminal's own colours.
void FrameRenderer::drawNotice(WindowSize size) {
  CellWriter& w = drawing_.writer;
  const Pen pen = w.penFor(greyOnBlack);
  w.setPen(pen);
  w.clearScreen();
  const bool blanksErased = erasedLook(pen, strings_->erasesInPen) == lookOf(' ', pen);
  for (int row = 0; row < size.height; ++row) {
    const std::string_view text =
        row < static_cast<int>(enlargeNotice.size()) ? enlargeNotice[static_cast<std::size_t>(row)] : "";
    const int shown = std::min(static_cast<int>(text.size()), size.width);
    int blanks = blanksErased ? 0 : size.width - shown;
    if (strings_->wrapsAtOnce && row == size.height - 1 && blanks > 0) --blanks;
    if (shown == 0 && blanks == 0) continue;
    w.append(strings_->moveAnywhere(row, 0));
    w.append(std::string(text.substr(0, static_cast<std::size_t>(shown))));
    if (blanks > 1 && w.canRepeat(std::min(blanks - 1, screenWidth))) {
      // Long rows in pieces the repeat can count.
      for (int left = blanks; left > 0;) {
        const int piece = std::min(left, screenWidth + 1);
        w.append(" ");
        if (piece > 1) w.append(strings_->numbered(TerminalStrings::repeatLast, piece - 1));
        left -= piece;
      }
    } else {
      w.append(std::string(static_cast<std::size_t>(blanks), ' '));
    }
  }
  w.append(strings_->moveAnywhere(0, 0));
  w.forgetCursor();
}

}  // namespace console::terminal
