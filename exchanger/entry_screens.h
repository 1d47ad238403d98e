// The entry screen: diagram, UA value, specific heats, the six-parameter
// panel with the unknowns menu, then the known values.
#pragma once

#include <cstdint>

#include "exchanger_case.h"

namespace exchanger {

void enterProblem(ExchangerSession& session);
void drawDiagram(ExchangerSession& session);
void enterUaValue(ExchangerSession& session);
void enterSpecificHeats(ExchangerSession& session);
void showSixParameters(ExchangerSession& session);  // ends with chooseUnknowns
void chooseUnknowns(ExchangerSession& session);     // ends with highlightUnknowns
void highlightUnknowns(ExchangerSession& session, std::uint8_t key);  // sets unknowns

}  // namespace exchanger
