#include "terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "curses_session.h"
#include "terminal_restore.h"

namespace console::terminal {

bool TerminalKeyboard::keyWaiting() {
  showScreen();
  while (readLibraryKey(false)) {
  }
  return !keys_.empty();
}

std::uint8_t TerminalKeyboard::readKey() {
  showScreen();
  while (keys_.empty()) {
    readTerminal();
    showScreen();
  }
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void TerminalKeyboard::showScreen() {
  if (takeResumed()) {
    retakeTerminalAfterStop();
    renderer_.repaint(screen_);
  }
  renderer_.show(screen_);
}

bool TerminalKeyboard::readTerminal() {
  // A read that finds nothing also looks for a window size change the
  // library has not reported yet (one whose signal came with a key).
  if (readLibraryKey(false)) return true;
  // The library hides a signal that interrupts its own blocking read, so
  // the wait for input happens here, where an interruption (Ctrl-Z and
  // back, a resize) returns to the caller to repaint.
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, -1) < 0) return false;
  // Input, or the terminal is gone: either way the read returns at once.
  return readLibraryKey(true);
}

bool TerminalKeyboard::readLibraryKey(bool wait) {
  nodelay(stdscr, wait ? FALSE : TRUE);
  wint_t value = 0;
  errno = 0;
  const int status = wget_wch(stdscr, &value);
  if (status == ERR) {
    // A wait that fails for any reason but a signal fails at once for ever
    // (the terminal was closed or hung up): the input has ended.
    if (wait && errno != EINTR) throw InputEnded();
    return false;
  }
  take(decodeTerminalKey(status == KEY_CODE_YES, static_cast<std::uint32_t>(value)));
  return true;
}

void TerminalKeyboard::take(DecodedKey key) {
  using Kind = DecodedKey::Kind;
  if (key.kind == Kind::redraw || key.kind == Kind::resize) {
    renderer_.repaint(screen_);
    return;
  }
  // Keys typed while the window is too small are not for the screen the
  // user cannot see.
  if (renderer_.windowTooSmall()) return;
  if (key.kind == Kind::scanCode) keys_.push_back(0);
  if (key.kind != Kind::dropped) keys_.push_back(key.code);
}

}  // namespace console::terminal
