// Code page 437: the Unicode glyph of each of the 256 character codes the
// programs write, and the way back for typed characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace console {

// The glyph shown for a code; the control codes 1-31 and 127 take the PC's
// graphic glyphs (☺, ►, ▲ ...), code 0 and 255 show as a blank.
char32_t cp437ToUnicode(std::uint8_t code);
// The code whose glyph this is, if any; ASCII maps to itself.
std::optional<std::uint8_t> unicodeToCp437(char32_t glyph);
// The glyph of a code as UTF-8.
std::string cp437ToUtf8(std::uint8_t code);
// Appends a code point as UTF-8.
void appendUtf8(std::string& out, char32_t glyph);

}  // namespace console
