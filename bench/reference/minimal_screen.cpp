// The yardstick for start-up: the least an ncurses program does to show one
// full-screen page like the programs' first (a double frame with lines of
// text, in colour), wait for a key and leave.
#include <curses.h>

#include <clocale>

namespace {

const wchar_t* const lines[] = {
    L"WELCOME TO THE MINIMAL SCREEN",
    L"",
    L"One screen drawn by the terminal library",
    L"with nothing of its own around it:",
    L"the least a full-screen program costs",
    L"to start, show its first page and wait.",
    L"",
    L"press any key to leave",
};

void drawFrame(int top, int left, int bottom, int right) {
  mvaddwstr(top, left, L"\u2554");
  mvaddwstr(top, right, L"\u2557");
  mvaddwstr(bottom, left, L"\u255a");
  mvaddwstr(bottom, right, L"\u255d");
  for (int column = left + 1; column < right; ++column) {
    mvaddwstr(top, column, L"\u2550");
    mvaddwstr(bottom, column, L"\u2550");
  }
  for (int row = top + 1; row < bottom; ++row) {
    mvaddwstr(row, left, L"\u2551");
    mvaddwstr(row, right, L"\u2551");
  }
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLUE);
  init_pair(2, COLOR_YELLOW, COLOR_BLUE);
  attron(COLOR_PAIR(1));
  drawFrame(3, 9, 20, 69);
  for (int row = 4; row < 20; ++row) mvhline(row, 10, ' ', 59);
  attron(COLOR_PAIR(2));
  int row = 6;
  for (const wchar_t* line : lines) mvaddwstr(row++, 15, line);
  refresh();
  getch();
  endwin();
  return 0;
}
