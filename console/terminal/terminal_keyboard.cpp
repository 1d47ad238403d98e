#include "console/terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

#include "console/terminal/curses_session.h"
#include "console/terminal/terminal_restore.h"
#include "console/terminal/wake_pipe.h"

namespace console::terminal {

namespace {

using Clock = InputDecoder::Clock;

constexpr std::size_t readSize = 256;

}  // namespace

TerminalKeyboard::TerminalKeyboard(Screen& screen, FrameRenderer& renderer)
    : screen_(screen),
      renderer_(renderer),
      decoder_(CharacterDecoder::ofLocale(), terminalKeyStrings()) {}

bool TerminalKeyboard::keyWaiting() {
  showScreen();
  if (keys_.empty() && pacing_.lookDue(Clock::now())) waitForInput(false);
  if (keys_.empty() && inputEnded_) throw InputEnded();
  return !keys_.empty();
}

Key TerminalKeyboard::readKey() {
  showScreen();
  while (keys_.empty()) {
    if (inputEnded_) throw InputEnded();
    waitForInput(true);
    showScreen();
  }
  const Key key = keys_.front();
  keys_.pop_front();
  pacing_.keyRead();
  return key;
}

void TerminalKeyboard::showScreen() { renderer_.show(screen_); }

int TerminalKeyboard::waitMilliseconds(bool block) const {
  if (!block) return 0;
  const auto due = decoder_.deadline();
  if (!due) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
  return static_cast<int>(std::max<decltype(left)>(left, 0));
}

void TerminalKeyboard::waitForInput(bool block) {
  std::array<pollfd, 2> waits = {{{STDIN_FILENO, POLLIN, 0}, {wakeFd(), POLLIN, 0}}};
  const int ready = poll(waits.data(), waits.size(), waitMilliseconds(block));
  if (ready < 0 && errno != EINTR) {
    endInput();
    return;
  }
  if (ready > 0 && (waits[1].revents & POLLIN) != 0) handleWakeUps();
  // Input, or the terminal is gone: either way the read returns at once.
  if (ready > 0 && waits[0].revents != 0) readBytes();
  decoder_.expire(Clock::now(), decoded_);
  takeDecoded();
}

void TerminalKeyboard::readBytes() {
  std::array<char, readSize> bytes{};
  const ssize_t got = read(STDIN_FILENO, bytes.data(), bytes.size());
  if (got > 0) {
    decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(got)), Clock::now(),
                  decoded_);
    return;
  }
  // A signal, or nothing there after all: no end. A read of nothing, a
  // hung-up terminal (EIO) or any other failure: the input has ended.
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  endInput();
}

void TerminalKeyboard::endInput() {
  decoder_.finish(decoded_);
  inputEnded_ = true;
}

void TerminalKeyboard::handleWakeUps() {
  const unsigned events = takeWakeEvents();
  if ((events & programContinued) != 0) retakeTerminalAfterStop(takeGivenBackByStop());
  if (events != 0) renderer_.repaint(screen_);
}

void TerminalKeyboard::takeDecoded() {
  for (const DecodedKey& key : decoded_) take(key);
  decoded_.clear();
}

void TerminalKeyboard::take(DecodedKey key) {
  if (key.redraw) {
    renderer_.repaint(screen_);
    return;
  }
  // Keys typed while the window is too small are not for the screen the
  // user cannot see.
  if (renderer_.windowTooSmall()) return;
  keys_.push_back(key.key);
}

}  // namespace console::terminal
