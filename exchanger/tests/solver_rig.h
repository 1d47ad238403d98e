// Test support for the calculation: a session over an in-memory screen with
// either a scripted keyboard or one that records the search variable at every
// poll, and the builder of physically consistent problems.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "consistent_problem.h"
#include "exchanger_case.h"
#include "screens_rig.h"

namespace exchanger::testing {

// A session whose keyboard is a script, for key presses and the notice, with
// a bound on the polls.
struct SolverRig : ScreenRig {
  SolverWork& work = session.work;

  SolverRig() { keys.setPollLimit(pollLimit); }
  explicit SolverRig(const ExchangerCase& given) : SolverRig() { problem = given; }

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

}  // namespace exchanger::testing
