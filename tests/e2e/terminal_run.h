// End-to-end test harness: runs a program on a pseudo-terminal, shows its
// output in a terminal emulator (libvterm) and lets a test type keys, send
// signals, resize the window, wait for whole screens and read the cells, the
// terminal modes and the exit status.
//
//   e2e::TerminalRun run(EXCHANGER_BINARY);            // 80 x 25, xterm-256color
//   ASSERT_TRUE(e2e::waitForScreen(run, expected, e2e::Palette::sixteen));
//   run.type("c");
//   run.press(VTERM_KEY_UP);
//   run.signal(SIGTERM);
//   ASSERT_TRUE(run.waitForExit());
//   EXPECT_EQ(run.exitStatus().signal, SIGTERM);
//   EXPECT_EQ(e2e::modesText(run.modesNow()), e2e::modesText(run.modesBefore()));
//
// Waiting never relies on fixed sleeps: a wait pumps the program's output
// until a condition holds and has stayed true for a short quiet time with no
// further output (so a half-drawn screen is never taken for the whole one),
// or until its timeout.
#pragma once

#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

inline constexpr Duration defaultTimeout = 5000ms;
inline constexpr Duration quietTime = 60ms;

struct RunOptions {
  // TERM for the program; empty leaves TERM unset.
  std::string term = "xterm-256color";
  // "NAME=value" entries added to the environment after TERM, LANG, LC_*,
  // LINES, COLUMNS, TMUX and STY were taken out of the test's own.
  std::vector<std::string> environment = {"LANG=C.UTF-8"};
  int rows = 25;
  int columns = 80;
  // Start the program with SIGHUP ignored, so that a hang-up shows as the end
  // of its input instead of ending it by the signal.
  bool hangupIgnored = false;
  // The kind of terminal the emulator stands for: erasing in the pen's
  // background or its own (no bce), taking bytes as Latin-1, with a light
  // default background.
  bool erasesInPen = true;
  bool latin1 = false;
  bool lightBackground = false;
};

// A cell as the terminal shows it. Colours are ANSI colour numbers 0-255,
// or -1 for the terminal's default colour.
struct TerminalCell {
  char32_t glyph = U' ';
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
};

struct ExitStatus {
  bool ended = false;
  int code = -1;   // the exit code when it ended by exiting
  int signal = 0;  // the signal that ended it, 0 when it exited
};

class TerminalFeed;

class TerminalRun {
 public:
  explicit TerminalRun(const std::string& program, RunOptions options = {});
  ~TerminalRun();  // kills the program if it still runs
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  // Typing: raw bytes ("\r" Enter, "\x03" Ctrl-C), or a key through the
  // emulator, which encodes it in the cursor-key mode the program has set.
  void type(std::string_view bytes);
  void press(VTermKey key);
  // Sends a signal to the program.
  void signal(int signal);
  // Changes the window size (the program gets SIGWINCH).
  void resize(int rows, int columns);
  // Feeds bytes to the emulator as if the program had written them: garbles
  // the display to prove that a redraw repaints it.
  void scribble(std::string_view bytes);
  // Closes the terminal's master side: the program's terminal hangs up.
  void hangUp();

  // Waits until condition holds after a quiet time; false on timeout.
  bool waitUntil(const std::function<bool()>& condition, Duration timeout = defaultTimeout);
  // Waits until the program has ended, reading all it wrote; false on timeout.
  bool waitForExit(Duration timeout = defaultTimeout);
  ExitStatus exitStatus() const { return status_; }
  // The program's process id, while it runs (its /proc entry).
  pid_t pid() const { return child_; }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // 1-based screen coordinates.
  TerminalCell cell(int column, int row) const;
  // One row as UTF-8, trailing blanks removed.
  std::string rowText(int row) const;
  // Every row, each ended by a line feed.
  std::string screenText() const;
  bool alternateScreen() const { return alternateScreen_; }
  bool cursorVisible() const { return cursorVisible_; }
  // The emulator's cursor, 1-based.
  int cursorColumn() const;
  int cursorRow() const;
  // Bells the program rang.
  int bells() const { return bells_; }
  // Every byte the program wrote, as it came.
  const std::string& received() const { return received_; }

  // The terminal modes before the program started, and now (read from the
  // slave side, which the harness keeps open).
  termios modesBefore() const { return modesBefore_; }
  termios modesNow() const;
  // Sets the terminal's modes, as a shell does when it takes the terminal.
  void setModes(const termios& modes);
  // The emulator's pen is in the terminal's own colours, no attribute on
  // (as a program that gave the terminal back leaves it).
  bool penIsPlain() const;

 private:
  static void forwardOutput(const char* bytes, std::size_t length, void* self);
  static int onTermProp(VTermProp prop, VTermValue* value, void* self);
  static int onBell(void* self);
  // Reads what the program wrote within the wait; false when nothing came.
  bool pump(Duration wait);
  void reap(bool wait);

  pid_t child_ = -1;
  int master_ = -1;
  int slave_ = -1;
  VTerm* vterm_ = nullptr;
  std::unique_ptr<TerminalFeed> feed_;
  std::string received_;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
  bool alternateScreen_ = false;
  bool cursorVisible_ = true;
  int bells_ = 0;
  termios modesBefore_{};
  ExitStatus status_;
};

// The terminal modes as text, as `stty -g` shows them, for comparisons with
// a readable failure.
std::string modesText(const termios& modes);

// What a program run without a terminal (standard input /dev/null, output and
// errors into pipes) gave.
struct PipeRun {
  ExitStatus status;
  std::string output;
  std::string errors;
};
PipeRun runWithoutTerminal(const std::string& program);

}  // namespace e2e
