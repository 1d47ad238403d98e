// The bytes that show each code-page-437 character in one terminal cell:
// UTF-8 in a UTF-8 character type; in another (such as Latin-1) the
// character set's own byte where it has the character, frames, lines and
// arrows through the terminal's line-drawing set, and an ASCII stand-in for
// the rest. Never bytes the character type cannot show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console::terminal {

struct Glyph {
  std::string bytes;
  bool lineDrawing = false;  // sent in the terminal's alternate character set
};

class GlyphTable {
 public:
  static GlyphTable utf8();
  // For the character type in use (LC_CTYPE) when it is not UTF-8. acsc: the
  // terminal's line-drawing pairs (its "acsc" capability; empty when none).
  static GlyphTable ofCharacterType(std::string_view acsc);

  const Glyph& operator[](std::uint8_t code) const { return glyphs_[code]; }
  bool usesLineDrawing() const { return usesLineDrawing_; }

 private:
  // On the heap: a table is built and moved into place at start-up, and
  // 10 KiB on the stack would stay resident for the whole session.
  std::vector<Glyph> glyphs_ = std::vector<Glyph>(256);
  bool usesLineDrawing_ = false;
};

}  // namespace console::terminal
