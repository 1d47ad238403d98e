// Every signal whose default action ends the program gives the terminal back
// first (modes, normal screen, cursor, colours) and then ends the program by
// that signal; Ctrl-S cannot hold that back; a stop the program cannot catch
// is followed, on continuing, by its own modes and a repaint.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/programs.h"
#include "tests/e2e/screen_comparison.h"
#include "tests/e2e/terminal_checks.h"
#include "tests/e2e/terminal_run.h"

namespace e2e {
namespace {

struct Place {
  const char* name;
  const Program& program;
  std::string keys;
};

const Place places[] = {
    {"exchanger, UA value half typed", exchangerBinary, "  c50"},
    {"exchanger, review menu", exchangerBinary, "  c5000\r4180\r4190\rd20\r0.5\r90\r60\r"},
    {"envcal, window area half typed", envcalBinary, "x\r 8\r2\r1"},
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

struct NamedSignal {
  const char* name;
  int number;
};

const std::vector<NamedSignal> endingSignals = {
    {"SIGINT", SIGINT},       {"SIGTERM", SIGTERM},     {"SIGHUP", SIGHUP},
    {"SIGQUIT", SIGQUIT},     {"SIGPIPE", SIGPIPE},     {"SIGXCPU", SIGXCPU},
    {"SIGXFSZ", SIGXFSZ},     {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},
    {"SIGALRM", SIGALRM},     {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
    {"SIGSYS", SIGSYS},       {"SIGTRAP", SIGTRAP},     {"SIGPWR", SIGPWR},
    {"SIGSTKFLT", SIGSTKFLT}, {"SIGIO", SIGIO},         {"SIGRTMIN", SIGRTMIN},
    {"SIGRTMAX", SIGRTMAX},
};

// Signals that dump core by default must not leave core files behind.
void noCoreFiles() {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

class AtPlace : public ::testing::TestWithParam<Place> {};

TEST_P(AtPlace, EveryEndingSignalGivesTheTerminalBackThenEndsByIt) {
  noCoreFiles();
  for (const NamedSignal& signal : endingSignals) {
    SCOPED_TRACE(signal.name);
    TerminalRun run(GetParam().program.binary);
    ASSERT_NO_FATAL_FAILURE(reach(run, GetParam().program, GetParam().keys));
    run.signal(signal.number);
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus().signal, signal.number);
    EXPECT_TRUE(terminalGivenBack(run));
  }
}

// Ctrl-S is a key like any other (refused at the entry): output goes on, and
// a signal after it ends the program at once.
TEST_P(AtPlace, CtrlSHoldsNothingBack) {
  TerminalRun run(GetParam().program.binary);
  ASSERT_NO_FATAL_FAILURE(reach(run, GetParam().program, GetParam().keys));
  run.type("\x13");
  run.signal(SIGTERM);
  ASSERT_TRUE(run.waitForExit(1000ms));
  EXPECT_EQ(run.exitStatus().signal, SIGTERM);
  EXPECT_TRUE(terminalGivenBack(run));
}

// SIGSTOP cannot be caught: the terminal stays as the program had it, and
// a shell meanwhile puts its own modes back. On continuing, the program
// takes its modes again and paints its screen anew (here over a display
// garbled meanwhile), then goes on as before.
TEST_P(AtPlace, ContinuingAfterSigstopRepaintsInTheProgramsModes) {
  const Place& place = GetParam();
  TerminalRun run(place.program.binary);
  ASSERT_NO_FATAL_FAILURE(reach(run, place.program, place.keys));
  const std::string programModes = modesText(run.modesNow());
  run.signal(SIGSTOP);
  run.setModes(run.modesBefore());
  run.scribble("\x1b[2J\x1b[3;3Hthe shell was here");
  run.signal(SIGCONT);
  EXPECT_TRUE(waitForScreen(run, screenAfterKeys(place.program.run, place.keys), Palette::sixteen));
  EXPECT_EQ(modesText(run.modesNow()), programModes);
  EXPECT_TRUE(run.alternateScreen());
  run.type("0");
  EXPECT_TRUE(
      waitForScreen(run, screenAfterKeys(place.program.run, place.keys + "0"), Palette::sixteen));
  run.signal(SIGTERM);
  ASSERT_TRUE(run.waitForExit());
  EXPECT_TRUE(terminalGivenBack(run));
}

// The modes the keys rely on while the screens run: one key at a time
// without echo, Return as 13, Ctrl-C and Ctrl-Z still signals, Ctrl-S an
// ordinary key (no flow control), a line feed that only moves down.
TEST_P(AtPlace, TheScreensRunInTheModesTheirKeysNeed) {
  const Place& place = GetParam();
  TerminalRun run(place.program.binary);
  ASSERT_NO_FATAL_FAILURE(reach(run, place.program, place.keys));
  const termios modes = run.modesNow();
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ECHONL | ISIG), static_cast<tcflag_t>(ISIG));
  EXPECT_EQ(modes.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF), 0U);
  EXPECT_EQ(modes.c_oflag & ONLCR, 0U);
  EXPECT_EQ(modes.c_cc[VMIN], 1);
  EXPECT_EQ(modes.c_cc[VTIME], 0);
  run.signal(SIGTERM);
  ASSERT_TRUE(run.waitForExit());
  EXPECT_TRUE(terminalGivenBack(run));
}

INSTANTIATE_TEST_SUITE_P(Places, AtPlace, ::testing::ValuesIn(places), [](const auto& param) {
  std::string name;
  for (const char c : std::string(param.param.name))
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
  return name;
});

}  // namespace
}  // namespace e2e
