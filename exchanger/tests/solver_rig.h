// Test support for the calculation: a session over an in-memory screen with
// either a scripted keyboard or one that records the search variable at every
// poll, and a builder for physically consistent problems.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchanger_case.h"
#include "relations.h"
#include "screen_checks.h"

namespace exchanger::testing {

// A session whose keyboard is a script: for key presses and the notice.
struct SolverRig {
  console::testing::ConsoleRig rig;
  ExchangerSession session{rig.con};
  console::Screen& screen = rig.screen;
  console::ScriptedKeyboard& keys = rig.keys;
  ExchangerCase& problem = session.problem;
  SolverWork& work = session.work;

  SolverRig() { keys.setPollLimit(pollLimit); }
  explicit SolverRig(const ExchangerCase& given) : SolverRig() { problem = given; }

  console::testing::RunEnd run(const std::function<void(ExchangerSession&)>& step) {
    return console::testing::runScripted([&] { step(session); });
  }

  // Far more passes than any search or march makes; a loop that would spin
  // for ever ends the test instead.
  static constexpr long pollLimit = 100000;
};

// A keyboard that never has a key and writes down a value of the session at
// every poll, that is once per pass of a march or a search.
class RecordingKeyboard : public console::Keyboard {
 public:
  explicit RecordingKeyboard(std::function<double()> probe) : probe_(std::move(probe)) {}
  bool keyWaiting() override {
    if (seen_.size() >= 100000) throw console::InputEnded();
    seen_.push_back(probe_());
    return false;
  }
  std::uint8_t readKey() override { throw console::InputEnded(); }
  const std::vector<double>& seen() const { return seen_; }

 private:
  std::function<double()> probe_;
  std::vector<double> seen_;
};

// A session whose polls record the capacity ratio, the search variable.
struct RecordingRig {
  console::Screen screen;
  ExchangerSession* self = nullptr;
  RecordingKeyboard keys{[this] { return self->work.capacityRatio; }};
  console::Console con{screen, keys};
  ExchangerSession session{con};
  ExchangerCase& problem = session.problem;
  SolverWork& work = session.work;
  RecordingRig() { self = &session; }
  const std::vector<double>& ratios() const { return keys.seen(); }
};

// The stream quantities a physically consistent problem is made from.
struct ProblemData {
  const char* arrangement;
  double uaValue, cpWarm, cpCold, flowWarm, flowCold, warmIn, coldIn;
};

// The problem with its exiting temperatures from the closed-form
// effectiveness: every one of the six stream values is the true solution.
inline ExchangerCase consistentProblem(const ProblemData& s) {
  ExchangerCase c;
  c.arrangement = s.arrangement;
  c.uaValue = s.uaValue;
  c.cpWarm = s.cpWarm;
  c.cpCold = s.cpCold;
  c.flowWarm = s.flowWarm;
  c.flowCold = s.flowCold;
  c.warmIn = s.warmIn;
  c.coldIn = s.coldIn;
  const double warmRate = s.flowWarm * s.cpWarm;
  const double coldRate = s.flowCold * s.cpCold;
  const double cMin = std::min(warmRate, coldRate);
  const double cMax = std::max(warmRate, coldRate);
  const double effectiveness = effectivenessRelation(s.arrangement, s.uaValue / cMin, cMin / cMax);
  const double heat = effectiveness * cMin * (s.warmIn - s.coldIn);
  c.warmOut = s.warmIn - heat / warmRate;
  c.coldOut = s.coldIn + heat / coldRate;
  return c;
}

}  // namespace exchanger::testing
