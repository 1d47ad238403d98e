#include "key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace console::terminal {
namespace {

using Kind = DecodedKey::Kind;

struct KeyCase {
  const char* name;
  bool isFunctionKey;
  std::uint32_t value;
  DecodedKey expected;
};

const KeyCase keyCases[] = {
    {"letter", false, 'q', {Kind::character, 'q'}},
    {"digit", false, '7', {Kind::character, '7'}},
    {"blank", false, ' ', {Kind::character, ' '}},
    {"tilde", false, '~', {Kind::character, '~'}},
    {"Unicode mapped back to code page 437", false, U'\u00E9', {Kind::character, 130}},
    {"superscript two", false, U'\u00B2', {Kind::character, 253}},
    {"Unicode without a code", false, U'\u20AC', {}},
    {"line feed is Enter", false, '\n', {Kind::character, 13}},
    {"carriage return is Enter", false, '\r', {Kind::character, 13}},
    {"keypad Enter", true, KEY_ENTER, {Kind::character, 13}},
    {"Backspace key", true, KEY_BACKSPACE, {Kind::character, 8}},
    {"delete character is Backspace", false, 127, {Kind::character, 8}},
    {"Ctrl-H is Backspace", false, 8, {Kind::character, 8}},
    {"Escape", false, 27, {Kind::character, 27}},
    {"Ctrl-L redraws", false, 12, {Kind::redraw, 0}},
    {"resize", true, KEY_RESIZE, {Kind::resize, 0}},
    {"tab dropped", false, '\t', {}},
    {"Ctrl-A dropped", false, 1, {}},
    {"up", true, KEY_UP, {Kind::scanCode, 72}},
    {"down", true, KEY_DOWN, {Kind::scanCode, 80}},
    {"left", true, KEY_LEFT, {Kind::scanCode, 75}},
    {"right", true, KEY_RIGHT, {Kind::scanCode, 77}},
    {"home", true, KEY_HOME, {Kind::scanCode, 71}},
    {"end", true, KEY_END, {Kind::scanCode, 79}},
    {"page up", true, KEY_PPAGE, {Kind::scanCode, 73}},
    {"page down", true, KEY_NPAGE, {Kind::scanCode, 81}},
    {"insert", true, KEY_IC, {Kind::scanCode, 82}},
    {"delete", true, KEY_DC, {Kind::scanCode, 83}},
    {"keypad home", true, KEY_A1, {Kind::scanCode, 71}},
    {"keypad page down", true, KEY_C3, {Kind::scanCode, 81}},
    {"F1", true, KEY_F(1), {Kind::scanCode, 59}},
    {"F5", true, KEY_F(5), {Kind::scanCode, 63}},
    {"F10", true, KEY_F(10), {Kind::scanCode, 68}},
    {"F11 dropped", true, KEY_F(11), {}},
    {"mouse dropped", true, KEY_MOUSE, {}},
    // A key code that happens to equal a letter's code is not that letter.
    {"function key code never a character", true, 'H', {}},
};

TEST(KeyDecoding, MapsTerminalKeysToProgramKeys) {
  for (const KeyCase& c : keyCases) {
    const DecodedKey got = decodeTerminalKey(c.isFunctionKey, c.value);
    EXPECT_EQ(got.kind, c.expected.kind) << c.name;
    EXPECT_EQ(got.code, c.expected.code) << c.name;
  }
}

}  // namespace
}  // namespace console::terminal
