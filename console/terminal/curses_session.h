// The hold on the terminal, from taking it over to giving it back; given
// back at the latest when the session ends. The terminal library keeps the
// terminal description; the keyboard reads the terminal itself and the
// renderer writes it.
#pragma once

#include "console/terminal/colour_plan.h"

namespace console::terminal {

class CursesSession {
 public:
  // Takes the terminal over: no echo, keys one by one with the signal keys
  // (Ctrl-C, Ctrl-\, Ctrl-Z) still acting, no flow control (so Ctrl-S can
  // never hold the output back), the keypad transmitting, the colours set up.
  explicit CursesSession(const char* termName);
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  bool started() const { return started_; }
  ColourDepth depth() const { return depth_; }

  // Cursor visible, colours reset, keypad off, normal screen back, the
  // terminal modes as they were before the start and the signal handlers
  // gone. Once only.
  void giveBack();

 private:
  bool started_ = false;
  ColourDepth depth_ = ColourDepth::monochrome;
};

// After a stop the program runs on in whatever modes the shell left: this
// takes the terminal over again in the program's modes, entering its screen
// anew when the stop handler had given the terminal back. The window may
// have been resized meanwhile, with the signal sent to the shell: the
// caller repaints, which reads the size anew.
void retakeTerminalAfterStop(bool givenBack);

}  // namespace console::terminal
