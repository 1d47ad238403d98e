// Turns what the terminal library reports for one key press into the key the
// programs see: a code-page-437 character, or 0 and a PC scan code for a key
// without a character. Pure, so the whole mapping is checked by a table.
#pragma once

#include <cstdint>

namespace console::terminal {

struct DecodedKey {
  enum class Kind {
    dropped,    // a key the programs have no use for
    character,  // code is the character
    scanCode,   // code is the scan code; the programs read 0 first
    redraw,     // Ctrl-L: paint the whole screen again
    resize,     // the window changed size
  };
  Kind kind = Kind::dropped;
  std::uint8_t code = 0;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// isFunctionKey: the library reported a key code (KEY_...), not a character.
// value: that key code, or the character as a Unicode code point.
DecodedKey decodeTerminalKey(bool isFunctionKey, std::uint32_t value);

}  // namespace console::terminal
