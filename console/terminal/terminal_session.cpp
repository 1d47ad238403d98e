#include "console/terminal/terminal_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/terminal/curses_session.h"
#include "console/dialogue.h"
#include "console/terminal/frame_renderer.h"
#include "console/terminal/locale_setup.h"
#include "console/terminal/terminal_keyboard.h"
#include "console/terminal/terminal_restore.h"
#include "console/terminal/terminal_type.h"

namespace console {

namespace {

using terminal::CursesSession;
using terminal::FrameRenderer;

void report(const char* programName, std::string_view problem) {
  std::fprintf(stderr, "%s: %.*s\n", programName, static_cast<int>(problem.size()), problem.data());
}

// The leaving steps: the whole screen light grey on black and cleared, shown,
// and the terminal given back.
void leave(Screen& screen, FrameRenderer& renderer, CursesSession& curses) {
  screen.setWindow(1, 1, screenWidth, screenHeight);
  screen.setForeground(colour::defaultForeground);
  screen.setBackground(colour::defaultBackground);
  screen.clearWindow();
  renderer.show(screen);
  curses.giveBack();
}

// The session over a started terminal. Its screen and renderer take some
// 16 KiB; kept out of the frame that starts the terminal library (which
// reads the description into a large buffer of its own on the stack), the
// two share the same stack pages instead of adding up.
[[gnu::noinline]] int runSession(const char* programName, CursesSession& curses,
                                 const std::function<void(Console&)>& program) {
  Screen screen;
  FrameRenderer renderer(curses.depth());
  terminal::TerminalKeyboard keyboard(screen, renderer);
  Console con(screen, keyboard);
  try {
    renderer.repaint(screen);
    program(con);
    leave(screen, renderer, curses);
    return 0;
  } catch (const ProgramEnded& ended) {
    leave(screen, renderer, curses);
    return ended.status;
  } catch (const InputEnded&) {
    leave(screen, renderer, curses);
    return 1;
  } catch (const std::exception& error) {
    curses.giveBack();
    report(programName, error.what());
    return 1;
  } catch (...) {
    curses.giveBack();
    report(programName, "stopped by an unexpected error");
    return 1;
  }
}

int runOnTerminal(const char* programName, const char* termName,
                  const std::function<void(Console&)>& program) {
  CursesSession curses(termName);
  if (!curses.started()) {
    terminal::releaseSignals();
    report(programName, std::string("cannot use the terminal type '") + termName + "'");
    return 1;
  }
  return runSession(programName, curses, program);
}

}  // namespace

int runInTerminal(const char* programName, const std::function<void(Console&)>& program) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    report(programName, "standard input and output must be a terminal");
    return 1;
  }
  terminal::takeCharacterType();
  const char* termName = std::getenv("TERM");
  const terminal::TerminalType type = terminal::lookUpTerminalType(termName, STDOUT_FILENO);
  if (!type.known) {
    report(programName, type.problem);
    return 1;
  }
  if (!terminal::prepareRestore(STDOUT_FILENO, type.restoreSequence)) {
    report(programName, "the terminal description's restore sequence is too long (" +
                            std::to_string(type.restoreSequence.size()) + " bytes)");
    return 1;
  }
  return runOnTerminal(programName, termName, program);
}

}  // namespace console
