#include "entry_screens.h"

namespace exchanger {

void enterProblem(ExchangerSession&) {}
void drawDiagram(ExchangerSession&) {}
void enterUaValue(ExchangerSession&) {}
void enterSpecificHeats(ExchangerSession&) {}
void showSixParameters(ExchangerSession&) {}
void chooseUnknowns(ExchangerSession&) {}
void highlightUnknowns(ExchangerSession&, std::uint8_t) {}

}  // namespace exchanger
