#include "batchio/whole_writes.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

namespace batchio {

namespace {

// Both are touched by signal handlers, so they are lock-free atomics. The
// count of writes under way carries the mark of an ending signal in the same
// word: the handler marks it and learns the count in one step, so no write
// can begin between its look and the end it chooses.
constexpr int endingMark = 1 << 30;
std::atomic<int> writesUnderWay{0};
std::atomic<int> heldSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

[[noreturn]] void endAsByDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Not reached for a signal whose default is to end; keeps the promise.
  std::_Exit(128 + signal);
}

void onEndingSignal(int signal) {
  int none = 0;
  if (!heldSignal.compare_exchange_strong(none, signal)) endAsByDefault(signal);
  if ((writesUnderWay.fetch_or(endingMark) & ~endingMark) == 0) endAsByDefault(signal);
}

}  // namespace

void holdEndingSignalsDuringWrites() {
  for (const int signal : endingSignals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

WholeWrite::WholeWrite() {
  // The process is ending by a signal that came between writes: a new write
  // begun now could be cut, so this thread waits for the end instead.
  if (writesUnderWay.fetch_add(1) == endingMark)
    for (;;) pause();
}

WholeWrite::~WholeWrite() {
  // Nested writes (a drain inside a larger write) wait for the outermost.
  if (writesUnderWay.fetch_sub(1) == (endingMark | 1)) endAsByDefault(heldSignal.load());
}

}  // namespace batchio
