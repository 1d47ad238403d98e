#include "review_menu.h"

#include "dialogue.h"
#include "entry_screens.h"
#include "known_parameters.h"
#include "screen_texts.h"

namespace exchanger {

namespace {

constexpr CentredLine reviewLines[] = {
    {2, 7, "This is your chance to change"},
    {3, 7, "conditions for the calculation."},
    {5, 15, "Enter choice <a..d or n> <return>  "},
    {7, 7, "a. UA value:                     "},
    {8, 7, "b. unknown parameters and values "},
    {9, 7, "c. warm side specific heat:      "},
    {10, 7, "d. cold side specific heat:      "},
    {11, 7, "n. NO CHANGES, START CALCULATING "},
};

// The current values, on the trailing blanks of their lines.
struct ReviewValue {
  int column;
  int row;
  double ExchangerCase::*value;
  int width;
  int decimals;
};

constexpr ReviewValue reviewValues[] = {
    {17, 7, &ExchangerCase::uaValue, 7, 1},
    {31, 9, &ExchangerCase::cpWarm, 7, 0},
    {31, 10, &ExchangerCase::cpCold, 7, 0},
};

void showReview(ExchangerSession& session) {
  console::Console& con = session.con;
  con.setWindow(39, 1, 78, 15);
  writeCentredLines(con, 40, reviewLines);
  con.setForeground(7);
  for (const ReviewValue& shown : reviewValues) {
    con.moveCursor(shown.column, shown.row);
    con.writeNumber(session.problem.*shown.value, shown.width, shown.decimals);
  }
}

// The first acceptable character typed; the rest of its line stays typed
// for later reads, and lines without one are passed over in silence.
char readReviewChoice(console::Console& con) {
  con.setForeground(15);
  for (;;) {
    con.moveCursor(37, 5);
    con.clearToLineEnd();
    const std::uint8_t typed = con.readChar();
    if (isOneOf(typed, "abcdn")) return lowerCase(typed);
  }
}

}  // namespace

void reviewMenu(ExchangerSession& session) {
  console::Console& con = session.con;
  con.setWindow(36, 1, 80, 12);
  con.clearWindow();  // removes the diagram
  con.setForeground(5);
  console::drawFrame(con, 2, 1, 44, 12);
  for (;;) {
    showReview(session);
    switch (readReviewChoice(con)) {
      case 'a':
        enterUaValue(session);
        break;
      case 'b':
        showSixParameters(session);
        enterKnownParameters(session);
        break;
      case 'c':
      case 'd':
        enterSpecificHeats(session);
        break;
      default:
        return;
    }
  }
}

}  // namespace exchanger
