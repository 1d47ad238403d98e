#include "terminal_type.h"

#include <curses.h>
#include <term.h>

#include <array>

namespace console::terminal {

namespace {

std::string* collecting = nullptr;

int collectByte(int byte) {
  collecting->push_back(static_cast<char>(byte));
  return byte;
}

// Appends a capability of the loaded terminal entry, padding handled by tputs.
void appendCapability(std::string& out, const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  collecting = &out;
  tputs(value, 1, collectByte);
  collecting = nullptr;
}

}  // namespace

TerminalType lookUpTerminalType(const char* termName, int fd) {
  TerminalType type;
  if (termName == nullptr || *termName == '\0') {
    type.problem = "the terminal type is not set (TERM)";
    return type;
  }
  int error = 0;
  if (setupterm(termName, fd, &error) != OK) {
    type.problem = error == -1 ? "no terminal descriptions found"
                               : std::string("unknown terminal type '") + termName + "'";
    return type;
  }
  // A terminal that cannot place its cursor (such as "dumb") would show the
  // screens scrambled: refuse it as plainly as an unknown type.
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
    type.problem = std::string("terminal type '") + termName + "' cannot place the cursor";
    del_curterm(cur_term);
    return type;
  }
  for (const char* name : std::array{"sgr0", "rmkx", "cnorm", "rmcup"})
    appendCapability(type.restoreSequence, name);
  del_curterm(cur_term);
  type.known = true;
  return type;
}

}  // namespace console::terminal
