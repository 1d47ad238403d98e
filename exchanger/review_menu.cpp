#include "review_menu.h"

namespace exchanger {

void reviewMenu(ExchangerSession&) {}

}  // namespace exchanger
