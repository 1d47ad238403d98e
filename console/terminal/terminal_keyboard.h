// The keyboard of the real terminal. Before it looks for a key it shows the
// cell screen, so whatever the program drew is on the terminal whenever the
// program waits for a key or polls for one.
#pragma once

#include <cstdint>
#include <deque>

#include "frame_renderer.h"
#include "key_decoding.h"
#include "keyboard.h"
#include "screen.h"

namespace console::terminal {

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(Screen& screen, FrameRenderer& renderer)
      : screen_(screen), renderer_(renderer) {}

  // Takes every key already typed into a queue of our own; consumes nothing
  // the program would see.
  bool keyWaiting() override;
  // Throws InputEnded when the terminal's input has ended for good.
  std::uint8_t readKey() override;

 private:
  void showScreen();
  // Waits for one key from the terminal; false when a signal interrupted
  // the wait.
  bool readTerminal();
  // One key from the library; false when none came (nothing typed while not
  // waiting, or a signal).
  bool readLibraryKey(bool wait);
  void take(DecodedKey key);

  Screen& screen_;
  FrameRenderer& renderer_;
  std::deque<std::uint8_t> keys_;
};

}  // namespace console::terminal
