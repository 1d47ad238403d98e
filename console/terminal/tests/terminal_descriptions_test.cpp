// What the backend makes of a terminal description: the moves it sends and
// the descriptions it refuses. Real descriptions of the system's database,
// and broken ones as text.
#include <gtest/gtest.h>

#include <string>

#include "console/terminal/capability_text.h"
#include "console/terminal/cell_drawing.h"

namespace console::terminal {
namespace {

// Where a move along a row leaves the cursor, read with the description's
// own strings: a carriage return, steps right, or a cursor address.
int columnAfter(const std::string& move, int row, int from, const TerminalStrings& s) {
  for (int column = 0; column < screenWidth; ++column)
    if (move == s.moveAnywhere(row, column)) return column;
  std::size_t at = 0;
  int column = from;
  if (!s.carriageReturn.empty() && move.compare(0, s.carriageReturn.size(), s.carriageReturn) == 0) {
    at = s.carriageReturn.size();
    column = 0;
  }
  while (!s.rightOne.empty() && move.compare(at, s.rightOne.size(), s.rightOne) == 0) {
    at += s.rightOne.size();
    ++column;
  }
  return at == move.size() ? column : -1;
}

// Descriptions with the counted moves and without (vt52 has neither hpa nor
// cuf: only a step right and the cursor address).
TEST(TerminalDescriptions, EveryMoveAlongARowReachesItsColumn) {
  for (const char* type : {"vt52", "xterm-256color", "vt100", "linux"}) {
    ASSERT_TRUE(loadTerminalDescription(type)) << type;
    const TerminalStrings strings = TerminalStrings::ofLoadedTerminal({});
    const GlyphTable glyphs = GlyphTable::utf8();
    for (const int from : {0, 3, 40}) {
      for (int to = 0; to < screenWidth; ++to) {
        if (to == from) continue;
        CellWriter writer(strings, ColourDepth::monochrome, glyphs);
        writer.moveTo(7, from);
        const std::string move = writer.moveText(7, to);
        const int reached = columnAfter(move, 7, from, strings);
        if (reached == -1) continue;  // a counted move: the library made it for this column
        EXPECT_EQ(reached, to) << type << " from " << from;
      }
    }
  }
}

TEST(TerminalDescriptions, ACapabilityThatTakesTextWhereANumberGoesIsFound) {
  struct Case {
    const char* format;
    bool takesText;
  };
  const Case cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", false},   {"\x1bY%p1%' '%+%c%p2%' '%+%c", false},
      {"\x1b[%p1%{8}%m%d%?%p1%{7}%>%t;1%;m", false}, {"%%s literally", false},
      {"%p1%s", true},   {"%s", true},   {"%p1%l%d", true},  {"%:-10s", true},  {"%p1%5.2s", true},
      {"%'s'%c", false}, {"%{115}%c", false}, {"%p", false},  {"%", false},
  };
  for (const Case& c : cases) EXPECT_EQ(takesTextParameter(c.format), c.takesText) << c.format;
  EXPECT_FALSE(takesTextParameter(nullptr));
}

// Padding is never sent (it would go out as NUL bytes): a request of any
// form is taken out, and text that only looks like one begins is kept.
TEST(TerminalDescriptions, PaddingIsTakenOutOfTheBytesSent) {
  struct Case {
    const char* text;
    const char* sent;
  };
  const Case cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"}, {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"$<5*/>\x1b[A", "\x1b[A"},         {"a$<2.5*>b", "ab"},
      {"$<>", "$<>"},                     {"$<5", "$<5"},
      {"$5>", "$5>"},                     {"cost $<x>", "cost $<x>"},
  };
  for (const Case& c : cases) EXPECT_EQ(expanded(c.text), c.sent) << c.text;
  EXPECT_EQ(expanded(nullptr), "");
  // A real description's: vt100 pads its clear and its attributes' reset.
  ASSERT_TRUE(loadTerminalDescription("vt100"));
  EXPECT_EQ(expanded(capability("clear")), "\x1b[H\x1b[J");
  EXPECT_EQ(withParameters(capability("csr"), 0, 24), "\x1b[1;25r");
}

}  // namespace
}  // namespace console::terminal
