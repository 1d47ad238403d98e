#include "screen_texts.h"

#include "dialogue.h"

namespace exchanger {

void writeCentredLines(console::Console& con, int width, std::span<const CentredLine> lines) {
  for (const CentredLine& line : lines) {
    con.setForeground(line.colour);
    console::writeCentred(con, 1, width, line.text, line.row);
  }
}

void writePlacedLines(console::Console& con, std::span<const PlacedLine> lines) {
  for (const PlacedLine& line : lines) {
    con.setForeground(line.colour);
    con.moveCursor(line.column, line.row);
    con.writeText(line.text);
  }
}

char lowerCase(std::uint8_t key) {
  return (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : static_cast<char>(key);
}

bool isOneOf(std::uint8_t key, std::string_view accepted) {
  const char letter = lowerCase(key);
  return letter != 0 && accepted.find(letter) != std::string_view::npos;
}

void echoKey(console::Console& con, std::uint8_t key) {
  switch (key) {
    case console::bellCode:
    case console::backspaceCode:
    case console::lineFeedCode:
    case console::carriageReturnCode:
      return;
    default:
      con.writeChar(key);
  }
}

}  // namespace exchanger
