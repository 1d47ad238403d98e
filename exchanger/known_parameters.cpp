#include "known_parameters.h"

namespace exchanger {

void enterKnownParameters(ExchangerSession&) {}
void showKnownHeading(ExchangerSession&) {}
void showEntryMessage(ExchangerSession&, std::string_view) {}

}  // namespace exchanger
