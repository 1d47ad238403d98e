#include "results_screen.h"

#include "dialogue.h"

namespace exchanger {

bool presentResults(ExchangerSession& session) {
  for (;;) {
    const std::uint8_t key = console::readCharacterKey(session.con);
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
  }
}
void writeResultLayout(ExchangerSession&, char) {}

}  // namespace exchanger
