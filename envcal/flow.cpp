#include "flow.h"

#include "dialogue.h"

namespace envcal {

void runEnvcal(console::Console& con) {
  con.setWindow(1, 1, 80, 25);
  con.clearWindow();
  con.moveCursor(20, 12);
  con.writeText("envcal is not built yet: press any key");
  console::readCharacterKey(con);
  console::leaveProgram(con);
}

}  // namespace envcal
