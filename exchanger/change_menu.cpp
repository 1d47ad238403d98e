#include "change_menu.h"

#include "dialogue.h"

namespace exchanger {

void chooseChange(ExchangerSession& session) {
  for (;;) {
    const std::uint8_t key = console::readCharacterKey(session.con);
    if (key == 'q' || key == 'Q') console::leaveProgram(session.con);
    if (key == 'r' || key == 'R') return;
  }
}
void drawChangeBackdrop(ExchangerSession&) {}
void changeItem(ExchangerSession&, char) {}

}  // namespace exchanger
