#include "window_size.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "screen.h"

namespace console::terminal {

namespace {

constexpr std::array<std::string_view, 2> noticeLines = {
    "Please make this window larger:",
    "it needs 80 columns and 25 rows.",
};

}  // namespace

bool windowHoldsScreen() { return LINES >= screenHeight && COLS >= screenWidth; }

void followWindowSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
}

void showEnlargeNotice() {
  attrset(A_NORMAL);
  color_set(0, nullptr);
  erase();
  int row = 0;
  for (std::string_view line : noticeLines) {
    if (row >= LINES) break;
    mvaddnstr(row++, 0, line.data(), std::min(static_cast<int>(line.size()), COLS));
  }
  move(0, 0);
  refresh();
}

}  // namespace console::terminal
