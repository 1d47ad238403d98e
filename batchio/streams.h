// The standard streams a command works on, the exit statuses it ends with and
// how a program runs it on its own: all a caller of a program's command line
// needs, without the parser behind it (CLI11 costs seconds of compile time in
// every file that includes it).
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string_view>

namespace batchio {

inline constexpr int statusAllSolved = 0;
inline constexpr int statusSomeFailed = 1;  // a case not solved, bad input, or output that failed
inline constexpr int statusBadUsage = 2;

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;  // the progress bar shows only on a terminal
};

// Runs a command on the process's standard streams: SIGPIPE ignored (a closed
// output is a failed write, status 1), standard output through a checked
// buffer, standard input through a checked one, the progress bar allowed
// when standard error is a terminal, an ending signal held while a write of
// whole rows is under way. `program` names the program in a message.
int runOnStandardStreams(std::string_view program, const std::function<int(Streams&)>& command);

}  // namespace batchio
