// Screen texts as data: each line with where it stands and in which colour,
// and the two ways the screens put such a table on the console.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console.h"

namespace exchanger {

// A line centred between column 1 and the given width of the active window.
struct CentredLine {
  int row;
  int colour;
  std::string_view text;
};

// A line written from a fixed column of the active window.
struct PlacedLine {
  int column;
  int row;
  int colour;
  std::string_view text;
};

void writeCentredLines(console::Console& con, int width, std::span<const CentredLine> lines);
void writePlacedLines(console::Console& con, std::span<const PlacedLine> lines);

// Whether a key, as typed, is one of the letters (lower case) in accepted;
// either case counts.
bool isOneOf(std::uint8_t key, std::string_view accepted);
char lowerCase(std::uint8_t key);

// Shows a typed key at the cursor. Codes that the console would act on
// (bell, backspace, line feed, carriage return) are not written, so a
// refused control key neither beeps nor moves the answer.
void echoKey(console::Console& con, std::uint8_t key);

}  // namespace exchanger
