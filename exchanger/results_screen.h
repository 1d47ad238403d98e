// The results screen: given and calculated values side by side, and the
// run-again question.
#pragma once

#include "exchanger_case.h"

namespace exchanger {

// True when the user wants to run again with different conditions.
bool presentResults(ExchangerSession& session);
void writeResultLayout(ExchangerSession& session, char layout);

}  // namespace exchanger
