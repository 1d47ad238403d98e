// Shows the cell screen on the terminal. Keeps the last frame it showed and
// sends only the cells that changed; rings the screen's bells and places the
// terminal's cursor at the screen's.
#pragma once

#include <array>
#include <cstdint>

#include "colour_plan.h"
#include "screen.h"

namespace console::terminal {

class FrameRenderer {
 public:
  explicit FrameRenderer(ColourDepth depth) : depth_(depth) {}

  // Brings the terminal up to date with the screen; does nothing but ring
  // bells when neither the cells nor the cursor changed since the last time.
  void show(Screen& screen);

  // Paints the whole terminal anew on the next show (Ctrl-L, a resize, a
  // return from suspension). While the window is too small, shows the notice.
  void repaint(Screen& screen);

  // While the window is too small for the screen, nothing is drawn.
  bool windowTooSmall() const { return tooSmall_; }

 private:
  void drawChangedCells(const Screen& screen);
  void placeCursor(const Screen& screen);

  ColourDepth depth_;
  std::array<Cell, screenWidth * screenHeight> shown_{};
  bool everythingStale_ = true;  // the terminal shows nothing we know of
  bool tooSmall_ = false;
  std::uint64_t shownRevision_ = 0;
  int shownCursorRow_ = -1;
  int shownCursorColumn_ = -1;
};

}  // namespace console::terminal
