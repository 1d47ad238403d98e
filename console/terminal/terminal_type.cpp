#include "console/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "console/terminal/capability_text.h"

namespace console::terminal {

namespace {

// Longer than any description's name; the library's own limit is about twice it.
constexpr std::size_t longestTypeName = 256;

}  // namespace

TerminalType lookUpTerminalType(const char* termName, int fd) {
  TerminalType type;
  if (termName == nullptr || *termName == '\0') {
    type.problem = "the terminal type is not set (TERM)";
    return type;
  }
  // A type's name is a word of printable characters; anything else is
  // refused without being echoed, so no control byte of the environment
  // reaches the terminal through a message.
  const std::string_view typeName(termName);
  if (typeName.size() > longestTypeName) {
    type.problem = "the terminal type (TERM) is too long: " + std::to_string(typeName.size()) + " characters";
    return type;
  }
  if (std::any_of(typeName.begin(), typeName.end(), [](char c) { return c <= ' ' || c > '~'; })) {
    type.problem = "the terminal type (TERM) holds characters no type's name has";
    return type;
  }
  const std::string shown(typeName);
  int error = 0;
  if (setupterm(termName, fd, &error) != OK) {
    type.problem = error == -1 ? "no terminal descriptions found" : "unknown terminal type '" + shown + "'";
    return type;
  }
  // A terminal that cannot place its cursor (such as "dumb") would show the
  // screens scrambled: refuse it as plainly as an unknown type.
  if (capability("cup") == nullptr) {
    type.problem = "terminal type '" + shown + "' cannot place the cursor";
    del_curterm(cur_term);
    return type;
  }
  // These are expanded with numbers; one that takes text there would crash
  // inside the library, so the description is refused as broken.
  for (const char* name : {"cup", "csr", "hpa", "vpa", "cuf", "cub", "cud", "cuu", "rep", "ech", "setaf", "setab"}) {
    if (takesTextParameter(capability(name))) {
      type.problem = "terminal type '" + shown + "' is broken: its " + name + " takes text";
      del_curterm(cur_term);
      return type;
    }
  }
  // The screen is cleared in the terminal's own colours before it is left:
  // a terminal that keeps the screens of a window resized meanwhile (tmux)
  // may otherwise carry lines of it over onto the shell's screen.
  for (const char* name : std::array{"sgr0", "clear", "rmkx", "cnorm", "rmcup"})
    type.restoreSequence += expanded(capability(name));
  del_curterm(cur_term);
  type.known = true;
  return type;
}

}  // namespace console::terminal
