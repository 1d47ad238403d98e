#include "intro_screens.h"

namespace exchanger {

void showWelcome(ExchangerSession&) {}
void showConvergenceNote(ExchangerSession&) {}
void chooseArrangement(ExchangerSession& session) { session.problem.arrangement = text::counter; }

}  // namespace exchanger
