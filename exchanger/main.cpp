// exchanger: heat-exchanger analysis by the effectiveness-NTU method.
#include "command_line.h"
#include "flow.h"
#include "terminal_session.h"

int main(int argc, char* argv[]) {
  const console::ProgramIdentity identity{
      "exchanger",
      "Analyse a counter-flow or parallel-flow heat exchanger by the effectiveness-NTU method.",
      CALC_VERSION};
  const console::CommandLineDecision decision = console::decideCommandLine(argc, argv, identity);
  if (decision.action != console::CommandLineDecision::Action::run) {
    return console::carryOutCommandLine(decision);
  }
  return console::runInTerminal("exchanger", [](console::Console& con) {
    exchanger::ExchangerSession session(con);
    exchanger::runExchanger(session);
  });
}
