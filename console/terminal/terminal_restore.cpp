#include "terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace console::terminal {

namespace {

// Signals that end the program: it restores, then ends with the signal's own
// status. The first four are left alone when the program was started with
// them ignored (as a shell does for background jobs).
constexpr std::array<int, 4> endingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> faultSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

constexpr std::size_t restoreCapacity = 256;

// Written at start-up only; read by the handlers.
int terminalFd = -1;
termios savedModes{};
std::array<char, restoreCapacity> restoreBytes{};
std::size_t restoreLength = 0;

std::atomic<bool> restored{false};
volatile std::sig_atomic_t resumed = 0;

void writeAll(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(terminalFd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void restoreFromHandler() {
  writeAll(restoreBytes.data(), restoreLength);
  ::tcsetattr(terminalFd, TCSANOW, &savedModes);
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocking read returns EINTR and the
                        // keyboard can look at what happened
  sigaction(signal, &action, nullptr);
}

void onEndingSignal(int signal) {
  if (!restored.exchange(true)) restoreFromHandler();
  std::signal(signal, SIG_DFL);
  std::raise(signal);  // delivered with the default action once we return
}

// Restores, stops with the default action and, once continued, takes the
// handler back and asks for a repaint. The restore guard stays unclaimed:
// the program goes on using the terminal afterwards.
void onStop(int) {
  const int savedErrno = errno;
  if (!restored.load()) restoreFromHandler();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  install(SIGTSTP, onStop);
  resumed = 1;
  errno = savedErrno;
}

bool ignoredAtStart(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : endingSignals) sigaddset(&set, signal);
  sigaddset(&set, SIGTSTP);
  return set;
}

}  // namespace

void prepareRestore(int fd, std::string_view restoreSequence) {
  terminalFd = fd;
  ::tcgetattr(fd, &savedModes);
  restoreLength = std::min(restoreSequence.size(), restoreCapacity);
  std::memcpy(restoreBytes.data(), restoreSequence.data(), restoreLength);
  for (int signal : endingSignals)
    if (!ignoredAtStart(signal)) install(signal, onEndingSignal);
  for (int signal : faultSignals) install(signal, onEndingSignal);
  if (!ignoredAtStart(SIGTSTP)) install(SIGTSTP, onStop);
}

bool claimRestore() { return !restored.exchange(true); }

void restoreSavedModes() { ::tcsetattr(terminalFd, TCSANOW, &savedModes); }

bool takeResumed() {
  if (resumed == 0) return false;
  resumed = 0;
  return true;
}

SignalHold::SignalHold() {
  const sigset_t set = handledSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

SignalHold::~SignalHold() {
  const sigset_t set = handledSignals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace console::terminal
