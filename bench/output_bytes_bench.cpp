// Output to the terminal: a scripted session of each program (every screen
// once, numbers typed key by key) on a pseudo-terminal, the bytes it writes
// counted per key, against two references computed in the same run from the
// frames the program shows (taken in-process at every key read and poll):
// the least possible and a naive full repaint per change.
//
//   output_bytes_bench [--dump]     --dump also prints every step's bytes
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "envcal/flow.h"
#include "exchanger/flow.h"
#include "frame_recording.h"
#include "output_cost.h"
#include "pty_program.h"

// The build gives the paths of the programs to start (bench/reference).
#if defined(EXCHANGER_BINARY) && defined(ENVCAL_BINARY)
constexpr bool programPathsKnown = true;
#else
constexpr bool programPathsKnown = false;
#define EXCHANGER_BINARY ""
#define ENVCAL_BINARY ""
#endif

namespace {

using bench::Frame;
using bench::Palette;
using bench::Step;

struct Session {
  const char* name;
  const char* binary;
  std::function<void(console::Console&)> program;
  std::string keys;  // typed one byte at a time; 0x7f is Backspace
};

struct TerminalKind {
  const char* term;
  Palette palette;
};

constexpr TerminalKind terminalKinds[] = {{"xterm-256color", Palette::sixteen},
                                          {"xterm", Palette::eight}};

// Welcome, note, counter flow, the UA value and specific heats (one typing
// mistake taken back), unknowns d and their four known values, calculate,
// results; then three changes, each recalculated: the UA value, the
// unknowns (pair a and its values), the arrangement; then leave.
const std::string exchangerKeys =
    "xxc5000\r4180\r4191\x7f" "0\rd20\r0.5\r90\r60\rn\r"
    "yb6500\rr"
    "yea60\r2\r20\r50\rr"
    "yapr"
    "n";

// Introduction, windows, doors, ceiling, walls, the results table; then
// doors designed anew; then leave.
const std::string envcalKeys =
    "xxx8\r2\r10\rn3\r1\r2\rn1\r3\r100\rn1\r1\r1\r1\r40\r2.5\r15\rnn"
    "yd3\r1\r4\rn"
    "n";

std::vector<std::string> keysOf(const std::string& typed, bool inProcess) {
  std::vector<std::string> keys;
  for (char key : typed) keys.emplace_back(1, inProcess && key == '\x7f' ? '\b' : key);
  return keys;
}

// What a step changed on the screen, as a kind of step.
const char* kindOf(std::size_t index, const Frame* before, const Step& step, bool last) {
  if (index == 0) return "start (first screen)";
  if (last) return "leaving";
  if (step.frames.empty() || before == nullptr) return "nothing to show";
  const Frame& after = step.frames.back();
  int cells = 0;
  std::map<int, int> rows;
  for (int row = 0; row < console::screenHeight; ++row)
    for (int column = 0; column < console::screenWidth; ++column)
      if (!(after.at(row, column) == before->at(row, column))) ++cells, ++rows[row];
  if (cells == 0) return after.bells > 0 ? "bell only" : "cursor only";
  if (cells == 1) return "typed character";
  if (rows.size() == 1) return "one changed line";
  if (rows.size() <= 5) return "two to five lines";
  return "new screen";
}

const char* const kindOrder[] = {"start (first screen)", "new screen", "two to five lines",
                                 "one changed line",     "typed character", "cursor only",
                                 "bell only",            "nothing to show", "leaving"};

struct Tally {
  int steps = 0;
  long sent = 0;
  long least = 0;
  long full = 0;
  long largestSent = 0;
  void add(long s, long l, long f) {
    ++steps, sent += s, least += l, full += f;
    largestSent = std::max(largestSent, s);
  }
};

std::string escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 27) out += "\\e";
    else if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\b') out += "\\b";
    else if (c == 7) out += "\\a";
    else if (c < 32 || c == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string shown(const std::string& key) {
  if (key == "\r") return "Enter";
  if (key == "\x7f") return "Backspace";
  return key;
}

struct Targets {
  bool met = true;
  void check(bool ok) { met = met && ok; }
};

void measure(const Session& session, const TerminalKind& kind, bool dump, Targets& targets) {
  std::vector<Step> steps;
  const bool leftInProcess = bench::recordFrames(session.program, keysOf(session.keys, true), steps);

  bench::PtyProgram run(session.binary, kind.term);
  std::vector<std::string> sent = {run.firstScreen().bytes};
  for (char key : session.keys) sent.push_back(run.type(std::string(1, key)).bytes);
  const bench::Ending ending = run.end(SIGTERM);

  std::printf("\n%s, TERM=%s: %zu keys; in-process run %s; program %s (status %d), peak RSS %ld KiB\n",
              session.name, kind.term, session.keys.size(),
              leftInProcess ? "left after the last key" : "DID NOT LEAVE AFTER THE LAST KEY",
              ending.signal == 0 ? "exited" : "was ended by a signal", ending.exitCode,
              ending.peakResidentKiB);
  targets.check(leftInProcess && ending.signal == 0 && ending.exitCode == 0 &&
                steps.size() == sent.size());
  if (steps.size() != sent.size()) {
    std::printf("  the in-process run took %zu steps, the terminal run %zu\n", steps.size(),
                sent.size());
    return;
  }

  bench::TerminalModel leastModel;
  bench::TerminalModel fullModel;
  const Frame* before = nullptr;
  std::map<std::string, Tally> tallies;
  Tally total;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    long least = 0;
    long full = 0;
    for (const Frame& frame : steps[i].frames) {
      least += bench::leastBytes(leastModel, frame, kind.palette);
      full += bench::fullRepaintBytes(fullModel, frame, kind.palette);
    }
    const char* kindName = kindOf(i, before, steps[i], i + 1 == steps.size());
    const auto bytes = static_cast<long>(sent[i].size());
    tallies[kindName].add(bytes, least, full);
    total.add(bytes, least, full);
    if (dump)
      std::printf("  [%zu] key %-9s %-20s sent %5ld least %5ld: %s\n", i,
                  shown(steps[i].key).c_str(), kindName, bytes, least, escaped(sent[i]).c_str());
    if (!steps[i].frames.empty()) before = &steps[i].frames.back();
  }

  std::printf("  %-22s %5s %8s %8s %13s %10s %9s\n", "kind of step", "steps", "sent", "least",
              "full repaint", "sent/step", "largest");
  for (const char* name : kindOrder) {
    const auto found = tallies.find(name);
    if (found == tallies.end()) continue;
    const Tally& t = found->second;
    std::printf("  %-22s %5d %8ld %8ld %13ld %10.1f %9ld\n", name, t.steps, t.sent, t.least, t.full,
                static_cast<double>(t.sent) / t.steps, t.largestSent);
  }
  std::printf("  %-22s %5d %8ld %8ld %13ld\n", "session total", total.steps, total.sent,
              total.least, total.full);

  const double toLeast = static_cast<double>(total.sent) / static_cast<double>(total.least);
  const double fullOverSent = static_cast<double>(total.full) / static_cast<double>(total.sent);
  std::printf("  sent / least possible:   %5.2f   (target at most 1.5)        %s\n", toLeast,
              toLeast <= 1.5 ? "met" : "MISSED");
  std::printf("  full repaint / sent:     %5.1f   (target at least 5)         %s\n", fullOverSent,
              fullOverSent >= 5 ? "met" : "MISSED");
  targets.check(toLeast <= 1.5 && fullOverSent >= 5);
  const auto typed = tallies.find("typed character");
  if (typed != tallies.end()) {
    const Tally& t = typed->second;
    const bool under = t.largestSent < 40;
    std::printf("  typed character:         %5.1f bytes on average, %ld at most (target under 40%s) %s\n",
                static_cast<double>(t.sent) / t.steps, t.largestSent,
                kind.palette == Palette::sixteen ? "" : ", reported", under ? "met" : "MISSED");
    if (kind.palette == Palette::sixteen) targets.check(under);
  }

  // A repaint (Ctrl-L) of the first screen, from a terminal in an unknown state.
  bench::PtyProgram repainted(session.binary, kind.term);
  repainted.firstScreen();
  const std::size_t repaint = repainted.type("\x0c").bytes.size();
  repainted.end(SIGTERM);
  bench::TerminalModel unknown;
  unknown.cells.fill({0, {-2, -2, false}});
  const int leastRepaint = bench::leastBytes(unknown, steps.front().frames.back(), kind.palette);
  std::printf("  Ctrl-L repaint of the first screen: %zu bytes sent, %d least possible\n", repaint,
              leastRepaint);
}

}  // namespace

int main(int argc, char** argv) {
  if (!programPathsKnown) {
    std::printf("built without the programs' paths: bench/reference must be part of the build\n");
    return 2;
  }
  const bool dump = argc > 1 && std::strcmp(argv[1], "--dump") == 0;
  const Session sessions[] = {
      {"exchanger", EXCHANGER_BINARY,
       [](console::Console& con) {
         exchanger::ExchangerSession session(con);
         exchanger::runExchanger(session);
       },
       exchangerKeys},
      {"envcal", ENVCAL_BINARY, [](console::Console& con) { envcal::runEnvcal(con); }, envcalKeys},
  };
  std::printf("Output bytes per session on a 25 x 80 pseudo-terminal; least possible and full\n"
              "repaint computed from the same session's frames.\n");
  Targets targets;
  for (const Session& session : sessions)
    for (const TerminalKind& kind : terminalKinds) measure(session, kind, dump, targets);
  std::printf("\noutput bytes: %s\n", targets.met ? "all targets met" : "SOME TARGETS MISSED");
  return targets.met ? 0 : 1;
}
