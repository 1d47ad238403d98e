// Gives the terminal back as it was on every way out, including the signals
// that end the program. The handlers use async-signal-safe calls only: a
// restore sequence prepared at start-up and the terminal modes saved before
// the first change.
#pragma once

#include <string_view>

namespace console::terminal {

// Saves the modes of the terminal on fd, keeps a copy of the restore sequence
// (attributes off, keypad off, cursor visible, normal screen back) and
// installs the handlers. Call once, before anything changes the terminal.
void prepareRestore(int fd, std::string_view restoreSequence);

// Claims the one restore; true for the caller that must now perform it. The
// normal way out claims it with the handled signals blocked (SignalHold) and
// then restores through the terminal library.
bool claimRestore();

// Puts the saved modes back (after the terminal library let go of them).
void restoreSavedModes();

// True once after the program was suspended (Ctrl-Z) and continued: the
// terminal was given back meanwhile and the screen must be painted anew.
bool takeResumed();

// Blocks the handled signals for its lifetime, so that a signal cannot cut
// the normal restore in half; one that arrived meanwhile is delivered at the
// end and then finds the restore done.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
};

}  // namespace console::terminal
