// envcal: R-values and UA values of a building's envelope.
#include "command_line.h"
#include "flow.h"
#include "terminal_session.h"

int main(int argc, char* argv[]) {
  const console::ProgramIdentity identity{
      "envcal",
      "Compute the R-values and UA values of a building's windows, doors, ceiling and walls.",
      CALC_VERSION};
  const console::CommandLineDecision decision = console::decideCommandLine(argc, argv, identity);
  if (decision.action != console::CommandLineDecision::Action::run) {
    return console::carryOutCommandLine(decision);
  }
  return console::runInTerminal("envcal", envcal::runEnvcal);
}
