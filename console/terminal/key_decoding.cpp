#include "key_decoding.h"

#include <curses.h>

#include <array>
#include <utility>

#include "cp437.h"
#include "keyboard.h"

namespace console::terminal {

namespace {

using Kind = DecodedKey::Kind;

// Terminal key codes of the keys without a character, with their scan codes.
// The keypad's corner keys (A1 ... C3) stand for Home, PgUp, End and PgDn when
// the terminal reports them as such.
// F1 to F10 follow as a range.
constexpr std::array<std::pair<int, std::uint8_t>, 14> scanCodes = {{
    {KEY_UP, scan::up},        {KEY_DOWN, scan::down},         {KEY_LEFT, scan::left},
    {KEY_RIGHT, scan::right},  {KEY_HOME, scan::home},         {KEY_END, scan::end},
    {KEY_PPAGE, scan::pageUp}, {KEY_NPAGE, scan::pageDown},    {KEY_IC, scan::insert},
    {KEY_DC, scan::del},       {KEY_A1, scan::home},           {KEY_A3, scan::pageUp},
    {KEY_C1, scan::end},       {KEY_C3, scan::pageDown},
}};

constexpr int functionKeyCount = 10;
constexpr std::uint32_t ctrlL = 12;
constexpr std::uint32_t deleteCode = 127;

DecodedKey character(std::uint8_t code) { return {Kind::character, code}; }

DecodedKey decodeFunctionKey(int key) {
  if (key == KEY_RESIZE) return {Kind::resize, 0};
  if (key == KEY_ENTER) return character(keycode::enter);
  if (key == KEY_BACKSPACE) return character(keycode::backspace);
  if (key >= KEY_F(1) && key <= KEY_F(functionKeyCount))
    return {Kind::scanCode, static_cast<std::uint8_t>(scan::f1 + (key - KEY_F(1)))};
  for (const auto& [terminalKey, scanCode] : scanCodes)
    if (terminalKey == key) return {Kind::scanCode, scanCode};
  return {};
}

DecodedKey decodeCharacter(std::uint32_t value) {
  if (value == '\n' || value == '\r') return character(keycode::enter);
  if (value == deleteCode || value == keycode::backspace) return character(keycode::backspace);
  if (value == keycode::escape) return character(keycode::escape);
  if (value == ctrlL) return {Kind::redraw, 0};
  if (value < ' ') return {};
  const auto code = unicodeToCp437(static_cast<char32_t>(value));
  if (!code) return {};
  return character(*code);
}

}  // namespace

DecodedKey decodeTerminalKey(bool isFunctionKey, std::uint32_t value) {
  return isFunctionKey ? decodeFunctionKey(static_cast<int>(value)) : decodeCharacter(value);
}

}  // namespace console::terminal
