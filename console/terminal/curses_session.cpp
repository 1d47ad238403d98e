#include "curses_session.h"

#include <curses.h>

#include <cstdio>

#include "cell_drawing.h"
#include "terminal_restore.h"

namespace console::terminal {

namespace {

// A lone Escape key arrives after this many milliseconds instead of a second,
// so polling the keyboard never stalls on it.
constexpr int escapeDelayMs = 25;

SCREEN* asScreen(void* screen) { return static_cast<SCREEN*>(screen); }

}  // namespace

CursesSession::CursesSession(const char* termName) {
  SCREEN* screen = newterm(termName, stdout, stdin);
  if (screen == nullptr) return;
  screen_ = screen;
  set_escdelay(escapeDelayMs);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  curs_set(1);
  depth_ = setUpColours();
}

CursesSession::~CursesSession() { giveBack(); }

void CursesSession::giveBack() {
  if (screen_ == nullptr) return;
  {
    SignalHold hold;
    if (claimRestore()) {
      endwin();
      restoreSavedModes();
    }
  }
  delscreen(asScreen(screen_));
  screen_ = nullptr;
}

}  // namespace console::terminal
