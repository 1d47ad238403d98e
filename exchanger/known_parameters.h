// The four known stream values of the chosen unknown pair, each checked
// against those typed before it.
#pragma once

#include <string_view>

#include "exchanger_case.h"

namespace exchanger {

void enterKnownParameters(ExchangerSession& session);
void showKnownHeading(ExchangerSession& session);
void showEntryMessage(ExchangerSession& session, std::string_view message);

}  // namespace exchanger
