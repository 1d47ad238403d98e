#include "terminal_session.h"

#include <cstdio>

namespace console {

int runInTerminal(const char* programName, const std::function<void(Console&)>&) {
  std::fprintf(stderr, "%s: the terminal backend is not built yet\n", programName);
  return 1;
}

}  // namespace console
