// Shows the cell screen on the terminal. Keeps what the terminal shows and
// sends only the cells that changed, each reached by the shortest cursor
// move, a colour change only where the colours change, a line-end or
// whole-screen erase where that is shorter; rings the screen's bells and
// places the terminal's cursor at the screen's. Users run the programs over
// slow links: one typed character costs a few bytes.
#pragma once

#include <array>
#include <cstdint>

#include "cell_drawing.h"
#include "colour_plan.h"
#include "screen.h"

namespace console::terminal {

class FrameRenderer {
 public:
  // Reads the terminal's escape sequences: the terminal library must have
  // taken the terminal over.
  explicit FrameRenderer(ColourDepth depth);
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Brings the terminal up to date with the screen; does nothing but ring
  // bells when neither the cells nor the cursor changed since the last time.
  void show(Screen& screen);

  // Paints the whole terminal anew (Ctrl-L, a resize, a return from
  // suspension), now. While the window is too small, shows the notice.
  void repaint(Screen& screen);

  // While the window is too small for the screen, nothing is drawn.
  bool windowTooSmall() const { return tooSmall_; }

  using Cells = std::array<Cell, screenWidth * screenHeight>;

  // What the terminal shows and the bytes that bring it there.
  struct Drawing {
    CellWriter writer;
    Cells shown;
  };

 private:
  TerminalStrings strings_;
  Drawing drawing_;
  bool everythingStale_ = true;  // the terminal shows nothing we know of
  bool tooSmall_ = false;
  std::uint64_t shownRevision_ = 0;
  int shownCursorRow_ = -1;
  int shownCursorColumn_ = -1;
};

}  // namespace console::terminal
