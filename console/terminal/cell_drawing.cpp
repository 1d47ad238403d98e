#include "cell_drawing.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "capability_text.h"
#include "cp437.h"
#include "screen.h"

namespace console::terminal {

namespace {

// The shortest of the candidates that exist (an empty one does not).
const std::string& shortest(std::initializer_list<const std::string*> candidates) {
  static const std::string none;
  const std::string* best = nullptr;
  for (const std::string* candidate : candidates)
    if (!candidate->empty() && (best == nullptr || candidate->size() < best->size()))
      best = candidate;
  return best == nullptr ? none : *best;
}

std::string repeated(const std::string& one, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += one;
  return out;
}

// A repeated one-step move is only a candidate for short distances.
constexpr int repeatsWorthTrying = 4;

}  // namespace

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

TerminalStrings TerminalStrings::ofLoadedTerminal() {
  TerminalStrings s;
  s.resetAttributes = expanded(capability("sgr0"));
  s.bold = expanded(capability("bold"));
  s.reverse = expanded(capability("rev"));
  s.defaultColours = expanded(capability("op"));
  s.formats_ = {capability("setaf"), capability("setab"), capability("hpa"), capability("vpa"),
                capability("cuf"),   capability("cub"),   capability("cud"), capability("cuu")};
  s.cursorAddress_ = capability("cup");
  s.rightOne = expanded(capability("cuf1"));
  s.leftOne = expanded(capability("cub1"));
  s.upOne = expanded(capability("cuu1"));
  s.carriageReturn = expanded(capability("cr"));
  s.eraseToLineEnd = expanded(capability("el"));
  s.clearScreen = expanded(capability("clear"));
  s.erasesInPen = tigetflag("bce") > 0;
  s.wrapsAtOnce = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return s;
}

const std::string& TerminalStrings::numbered(Numbered kind, int number) const {
  static const std::string none;
  const char* format = formats_[kind];
  if (format == nullptr || number < 0 || number >= numbers) return none;
  std::string& made = numbered_[kind][static_cast<std::size_t>(number)];
  if (made.empty()) made = expanded(tiparm(format, number));
  return made;
}

const std::string& TerminalStrings::moveTo(int row, int column) const {
  static const std::string none;
  if (cursorAddress_ == nullptr) return none;
  std::string& made = moves_[static_cast<std::size_t>(row * screenWidth + column)];
  if (made.empty()) made = expanded(tiparm(cursorAddress_, row, column));
  return made;
}

CellWriter::CellWriter(const TerminalStrings& strings, ColourDepth depth) : s_(&strings) {
  auto pens = std::make_shared<Pens>();
  for (int foreground = 0; foreground < 16; ++foreground)
    for (int background = 0; background < 8; ++background)
      (*pens)[static_cast<std::size_t>(foreground * 8 + background)] =
          cellPen(depth, foreground, background);
  pens_ = std::move(pens);
}

// Along a row, from a known column (or the row's start) to another.
std::string CellWriter::sidewaysText(int from, int to) const {
  const int d = to - from;
  if (d == 0) return {};
  std::string stepwise;
  if (d > 0 && d <= repeatsWorthTrying) stepwise = repeated(s_->rightOne, d);
  if (d < 0 && -d <= repeatsWorthTrying) stepwise = repeated(s_->leftOne, -d);
  const std::string& counted =
      s_->numbered(d > 0 ? TerminalStrings::right : TerminalStrings::left, d > 0 ? d : -d);
  const std::string& direct = s_->numbered(TerminalStrings::toColumn, to);
  return shortest({&stepwise, &counted, &direct});
}

// From the cursor's known row to another, keeping the column.
std::string CellWriter::upOrDownText(int row) const {
  const int d = row - row_;
  if (d == 0) return {};
  const std::string& direct = s_->numbered(TerminalStrings::toRow, row);
  const std::string& counted =
      s_->numbered(d > 0 ? TerminalStrings::down : TerminalStrings::up, d > 0 ? d : -d);
  const std::string upOne = d == -1 ? s_->upOne : std::string();
  return shortest({&direct, &counted, &upOne});
}

std::string CellWriter::moveText(int row, int column) const {
  if (cursorAt(row, column)) return {};
  const std::string& absolute = s_->moveTo(row, column);
  if (!rowKnown_) return absolute;
  const std::string upOrDown = upOrDownText(row);
  if (row != row_ && upOrDown.empty()) return absolute;
  std::string fromStart;
  if (!s_->carriageReturn.empty()) fromStart = upOrDown + s_->carriageReturn + sidewaysText(0, column);
  std::string fromHere;
  if (columnKnown_) {
    const std::string sideways = sidewaysText(column_, column);
    if (column == column_ || !sideways.empty()) fromHere = upOrDown + sideways;
  }
  return shortest({&absolute, &fromStart, &fromHere});
}

std::string CellWriter::penText(const Pen& pen) const {
  if (penIs(pen)) return {};
  auto colours = [&](const Pen& from) {
    std::string out;
    if (pen.foreground >= 0 && from.foreground != pen.foreground)
      out += s_->numbered(TerminalStrings::setForeground, pen.foreground);
    if (pen.background >= 0 && from.background != pen.background)
      out += s_->numbered(TerminalStrings::setBackground, pen.background);
    return out;
  };
  auto attributes = [&](const Pen& from) {
    std::string out;
    if (pen.bold && !from.bold) out += s_->bold;
    if (pen.reverse && !from.reverse) out += s_->reverse;
    return out;
  };
  // From the terminal's plain pen: always possible.
  const std::string reset = s_->resetAttributes + attributes(Pen{}) + colours(Pen{});
  if (!penKnown_ || (pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse)) return reset;
  // Only what changes; back to the terminal's own colours takes both.
  const bool toOwnColour = (pen.foreground < 0 && pen_.foreground >= 0) ||
                           (pen.background < 0 && pen_.background >= 0);
  if (toOwnColour && s_->defaultColours.empty()) return reset;
  Pen from = pen_;
  std::string changed;
  if (toOwnColour) {
    changed = s_->defaultColours;
    from.foreground = from.background = -1;
  }
  changed += attributes(from) + colours(from);
  return changed.size() < reset.size() ? changed : reset;
}

void CellWriter::moveTo(int row, int column) { moveBy(moveText(row, column), row, column); }

void CellWriter::moveBy(const std::string& move, int row, int column) {
  out_ += move;
  row_ = row;
  column_ = column;
  rowKnown_ = columnKnown_ = true;
}

void CellWriter::setPen(const Pen& pen) {
  out_ += penText(pen);
  pen_ = pen;
  penKnown_ = true;
}

void CellWriter::putGlyph(std::uint8_t code) {
  appendUtf8(out_, cp437ToUnicode(code));
  ++column_;
  // Past the last column the cursor waits to wrap, or has wrapped.
  if (column_ >= screenWidth) {
    columnKnown_ = false;
    if (s_->wrapsAtOnce) rowKnown_ = false;
  }
}

void CellWriter::putShown(const std::string& utf8, int cells) {
  out_ += utf8;
  column_ += cells;
}

void CellWriter::clearScreen() {
  out_ += s_->clearScreen;
  cursorHome();
}

bool CellWriter::canErase(const Pen& pen) const {
  if (s_->erasesInPen) return true;
  return pen.foreground < 0 && pen.background < 0 && !pen.bold && !pen.reverse;
}

bool CellWriter::canWrite(int row, int column) const {
  return !(s_->wrapsAtOnce && row == screenHeight - 1 && column == screenWidth - 1);
}

void CellWriter::send() {
  std::size_t done = 0;
  while (done < out_.size()) {
    const ssize_t written = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;  // the terminal is gone: the next read ends the input
    done += static_cast<std::size_t>(written);
  }
  out_.clear();
}

}  // namespace console::terminal
