// The terminal library's hold on the terminal, from taking it over to giving
// it back; given back at the latest when the session ends.
#pragma once

#include "colour_plan.h"

namespace console::terminal {

class CursesSession {
 public:
  // Takes the terminal over: no echo, keys one by one with the signal keys
  // (Ctrl-C, Ctrl-\, Ctrl-Z) still acting, the keypad's keys decoded, a
  // short Escape delay, the colours set up.
  explicit CursesSession(const char* termName);
  ~CursesSession();
  CursesSession(const CursesSession&) = delete;
  CursesSession& operator=(const CursesSession&) = delete;

  bool started() const { return screen_ != nullptr; }
  ColourDepth depth() const { return depth_; }

  // Cursor visible, colours reset, keypad off, normal screen back and the
  // terminal modes as they were before the start. Once only.
  void giveBack();

 private:
  void* screen_ = nullptr;  // the library's SCREEN
  ColourDepth depth_ = ColourDepth::monochrome;
};

// After a suspension (Ctrl-Z) the stop handler gave the terminal back; this
// takes it over again in the library's program modes. The caller repaints.
void retakeTerminalAfterStop();

}  // namespace console::terminal
