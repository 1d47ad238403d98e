// Puts cells of the cell screen on the terminal with the terminal's own
// escape sequences (from its description): each code as its Unicode glyph,
// a colour change only where the colours change, each cursor move in its
// shortest form. The bytes of a whole frame collect in one buffer that is
// written at once.
//
// It keeps what it knows of the terminal's pen and cursor. Whatever else
// writes to the terminal (the terminal library, the stop handler) leaves
// them unknown: forgetPen and forgetCursor say so.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "colour_plan.h"
#include "screen.h"

namespace console::terminal {

// Starts the terminal's colours and defines the pairs the depth needs (for
// what the terminal library itself draws: the clear of a repaint, the notice
// of a too small window).
ColourDepth setUpColours();

// The escape sequences of the terminal in use, read once; the ones with a
// number are made once for each number and kept.
class TerminalStrings {
 public:
  enum Numbered { setForeground, setBackground, toColumn, toRow, right, left, down, up, numberedKinds };

  static TerminalStrings ofLoadedTerminal();

  // Empty when the terminal has no such sequence.
  const std::string& numbered(Numbered kind, int number) const;
  const std::string& moveTo(int row, int column) const;  // cup

  std::string resetAttributes;  // sgr0
  std::string bold;
  std::string reverse;
  std::string defaultColours;   // op; empty when the terminal has none
  std::string rightOne;         // cuf1
  std::string leftOne;          // cub1
  std::string upOne;            // cuu1
  std::string carriageReturn;   // cr
  std::string eraseToLineEnd;   // el; empty when none
  std::string clearScreen;      // clear (also homes the cursor)
  // Erased cells take the pen's background (bce); without it an erase
  // gives the terminal's own colours.
  bool erasesInPen = false;
  // Writing the last column wraps the cursor at once (am without xenl),
  // where the bottom-right cell cannot be written.
  bool wrapsAtOnce = false;

 private:
  static constexpr int numbers = screenWidth + 1;  // colours, rows, columns, distances
  std::array<const char*, numberedKinds> formats_{};
  const char* cursorAddress_ = nullptr;
  mutable std::array<std::array<std::string, numbers>, numberedKinds> numbered_;
  mutable std::array<std::string, screenWidth * screenHeight> moves_;
};

class CellWriter {
 public:
  CellWriter(const TerminalStrings& strings, ColourDepth depth);

  // The pen that shows a cell's colours.
  const Pen& penFor(const Cell& cell) const {
    return (*pens_)[static_cast<std::size_t>((cell.foreground & 15) * 8 + (cell.background & 7))];
  }
  void forgetPen() { penKnown_ = false; }
  void forgetCursor() { rowKnown_ = columnKnown_ = false; }
  // After the terminal was cleared by clearScreen or by the library: the
  // cursor at the top left.
  void cursorHome() {
    row_ = column_ = 0;
    rowKnown_ = columnKnown_ = true;
  }

  bool cursorAt(int row, int column) const {
    return rowKnown_ && columnKnown_ && row_ == row && column_ == column;
  }
  bool cursorOnRowBefore(int row, int column) const {
    return rowKnown_ && columnKnown_ && row_ == row && column_ < column;
  }
  int cursorColumn() const { return column_; }
  bool penIs(const Pen& pen) const { return penKnown_ && pen_ == pen; }

  // The shortest way there from where the cursor is.
  std::string moveText(int row, int column) const;
  std::string penText(const Pen& pen) const;

  void moveTo(int row, int column);
  // Takes a move made by moveText for the same place.
  void moveBy(const std::string& move, int row, int column);
  void setPen(const Pen& pen);
  // Writes the glyph of the code at the cursor, which moves one right.
  void putGlyph(std::uint8_t code);
  // Writes text as it stands at the cursor (glyphs already in UTF-8).
  void putShown(const std::string& utf8, int cells);
  // Erases from the cursor to the end of its row, in the pen.
  void eraseToLineEnd() { out_ += s_->eraseToLineEnd; }
  // Erases the whole screen in the pen; the cursor goes home.
  void clearScreen();

  bool canErase(const Pen& pen) const;
  bool canClear(const Pen& pen) const { return !s_->clearScreen.empty() && canErase(pen); }
  bool canEraseToLineEnd(const Pen& pen) const {
    return !s_->eraseToLineEnd.empty() && canErase(pen);
  }
  // False for the bottom-right cell where writing it would scroll.
  bool canWrite(int row, int column) const;

  const std::string& bytes() const { return out_; }
  // Writes the buffer to the terminal and empties it.
  void send();

 private:
  std::string sidewaysText(int from, int to) const;
  std::string upOrDownText(int row) const;

  using Pens = std::array<Pen, 16 * 8>;
  const TerminalStrings* s_;
  std::shared_ptr<const Pens> pens_;
  std::string out_;
  Pen pen_;
  bool penKnown_ = false;
  int row_ = 0;
  int column_ = 0;
  bool rowKnown_ = false;
  bool columnKnown_ = false;
};

}  // namespace console::terminal
