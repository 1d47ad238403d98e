#include "curses_session.h"

#include <curses.h>
#include <term.h>

#include <cstdio>

#include "cell_drawing.h"
#include "terminal_restore.h"
#include "window_size.h"

namespace console::terminal {

namespace {

// A lone Escape key arrives after this many milliseconds instead of a second,
// so polling the keyboard never stalls on it.
constexpr int escapeDelayMs = 25;

SCREEN* asScreen(void* screen) { return static_cast<SCREEN*>(screen); }

// putp writes through standard output's buffer, not the library's own:
// flushed at once so it comes before the library's next update.
void sendCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  putp(value);
  std::fflush(stdout);
}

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

// The library still takes itself to be in charge of the terminal: its
// program modes (with the keypad mode) come back through it, the alternate
// screen directly. The colours the stop handler reset do not matter: the
// repaint that follows forgets what the renderer knew of the terminal. The
// window may have been resized meanwhile.
void retakeTerminalAfterStop() {
  reset_prog_mode();
  sendCapability("smcup");
  followWindowSize();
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
