#include "screen_text.h"

#include "dialogue.h"

namespace envcal {

void writeLines(console::Console& con, int column, int row, std::span<const std::string_view> lines) {
  con.moveCursor(column, row);
  for (std::string_view line : lines) {
    con.writeText(line);
    con.newLine();
  }
}

void writeLines(console::Console& con, int column, int row,
                std::initializer_list<std::string_view> lines) {
  writeLines(con, column, row, std::span<const std::string_view>(lines.begin(), lines.size()));
}

void writeRows(console::Console& con, int column, int row, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) writeAt(con, column, row++, line);
}

void writeAt(console::Console& con, int column, int row, std::string_view text) {
  con.moveCursor(column, row);
  con.writeText(text);
}

void clearFrom(console::Console& con, int column, int row) {
  con.moveCursor(column, row);
  con.clearToLineEnd();
}

namespace {
char upperCase(std::uint8_t key) {
  return static_cast<char>(key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key);
}
}  // namespace

char readAnswerKey(console::Console& con, int column, int row, std::string_view accepted,
                   bool beepOnRefusal) {
  for (;;) {
    clearFrom(con, column, row);
    const std::uint8_t key = console::readCharacterKey(con);
    const char letter = upperCase(key);
    if (key != 0 && accepted.find(letter) != std::string_view::npos) return letter;
    if (beepOnRefusal) con.beep();
  }
}

bool askYesNo(console::Console& con, int column, int row) {
  return readAnswerKey(con, column, row, "YN", false) == 'Y';
}

std::int16_t enterChoice(console::Console& con, int column, int row, int low, int high) {
  for (;;) {
    clearFrom(con, column, row);
    std::int16_t choice = 0;
    console::enterInteger(con, choice);
    if (choice >= low && choice <= high) return choice;
    con.beep();
  }
}

double enterAccepted(console::Console& con, int column, int row, bool (*accept)(double),
                     Refusal refusal) {
  for (;;) {
    clearFrom(con, column, row);
    double value = 0;
    console::enterNumber(con, value);
    if (accept(value)) return value;
    if (refusal == Refusal::bell) con.beep();
  }
}

void writeDesignFigures(console::Console& con, double area, double rValue, double uaValue) {
  con.writeText("    The area is ");
  con.writeNumber(area, 6, 1);
  con.writeText(" m\xFD");
  con.newLine();
  con.writeText("    The R-Value is ");
  con.writeNumber(rValue, 5, 2);
  con.writeText(" m\xFDK/W");
  con.newLine();
  con.writeText("    The UA value is ");
  con.writeNumber(uaValue, 6, 1);
  con.writeText(" W/K");
  con.newLine();
}

}  // namespace envcal
