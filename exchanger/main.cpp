// exchanger: heat-exchanger analysis by the effectiveness-NTU method.
#include "flow.h"
#include "terminal_session.h"

int main() {
  return console::runInTerminal("exchanger", [](console::Console& con) {
    exchanger::ExchangerSession session(con);
    exchanger::runExchanger(session);
  });
}
