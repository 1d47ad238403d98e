// Small writing and asking steps the envelope screens are built from.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "console.h"

namespace envcal {

// Moves to (column, row) of the active window and writes the lines there and
// below, each ended by a new line; an empty line leaves its row empty.
void writeLines(console::Console& con, int column, int row, std::span<const std::string_view> lines);
void writeLines(console::Console& con, int column, int row,
                std::initializer_list<std::string_view> lines);
// Writes the lines one per row from (column, row), moving the cursor to each
// row, so the last one may stand on the window's bottom row without a scroll.
void writeRows(console::Console& con, int column, int row, std::span<const std::string_view> lines);

void writeAt(console::Console& con, int column, int row, std::string_view text);

// The three lines that show a designed component from the cursor's row on:
// "    The area is " (6 wide, 1 decimal) " m²", "    The R-Value is " (5 wide,
// 2 decimals) " m²K/W", "    The UA value is " (6 wide, 1 decimal) " W/K".
void writeDesignFigures(console::Console& con, double area, double rValue, double uaValue);

// Clears the row from the column to the window's right edge.
void clearFrom(console::Console& con, int column, int row);

// Asks for a one-key answer at (column, row): clears the rest of the row,
// reads one key and takes it in upper case; a key not among the accepted
// (upper-case) letters is refused, with a bell if beepOnRefusal, and the
// next key judged afresh. Returns the accepted letter.
char readAnswerKey(console::Console& con, int column, int row, std::string_view accepted,
                   bool beepOnRefusal);
// Y or N, refused keys passed over in silence; true for Y.
bool askYesNo(console::Console& con, int column, int row);

// Asks for a whole number at (column, row) until it lies in low..high; a
// value outside is answered by a bell and the entry is cleared.
std::int16_t enterChoice(console::Console& con, int column, int row, int low, int high);

enum class Refusal { silent, bell };
// Asks for a number at (column, row) until accept(value) holds; a refused
// value clears the entry, with a bell where refusal says so.
double enterAccepted(console::Console& con, int column, int row, bool (*accept)(double),
                     Refusal refusal);

}  // namespace envcal
