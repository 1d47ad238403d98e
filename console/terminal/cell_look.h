// What a terminal cell looks like to the user: its glyph, its background,
// its foreground only where the glyph shows one, bold only where it shows.
// Two cells that look alike need nothing sent, whatever pen drew them.
#pragma once

#include <cstdint>

#include "console/terminal/colour_plan.h"

namespace console::terminal {

// Four bytes: the renderer keeps a look for every cell of what the terminal
// shows and of the frame to show, and tries drawings on copies of them.
struct Look {
  std::uint8_t code = ' ';      // code-page-437 character; every blank as ' '
  std::int8_t foreground = -1;  // ANSI colour 0-15; -1 the terminal's own (or none shown)
  std::int8_t background = -1;
  bool bold : 1 = false;
  bool reverse : 1 = false;
  friend bool operator==(const Look&, const Look&) = default;
};

// A pen's colour in a look: 0-15, or below 0 for none of its own.
inline std::int8_t lookColour(short colour) { return static_cast<std::int8_t>(colour); }

// The codes whose glyph is a blank: 0, the space and 255.
inline bool isBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// The code written in the pen.
inline Look lookOf(std::uint8_t code, const Pen& pen) {
  const std::int8_t foreground = lookColour(pen.foreground);
  const std::int8_t background = lookColour(pen.background);
  if (!isBlank(code)) return {code, foreground, background, pen.bold, pen.reverse};
  // A reversed blank shows the foreground as its background.
  if (pen.reverse) return {' ', foreground, background, pen.bold, true};
  return {' ', -1, background, false, false};
}

// What an erase in the pen leaves: blanks in the pen's background where the
// terminal erases in the pen (bce), else in the terminal's own colours.
inline Look erasedLook(const Pen& pen, bool erasesInPen) {
  return {' ', -1, erasesInPen ? lookColour(pen.background) : std::int8_t{-1}, false, false};
}

// What a terminal shows that we know nothing of: no cell looks like it.
inline constexpr Look unknownLook{0, -2, -2, false, false};

}  // namespace console::terminal
