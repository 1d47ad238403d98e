#include "frame_renderer.h"

#include <curses.h>

#include <algorithm>

#include "cell_drawing.h"
#include "window_size.h"

namespace console::terminal {

namespace {

// The terminal cursor's 0-based position: the screen cursor is relative to
// the window.
int cursorRowOf(const Screen& screen) {
  return std::clamp(screen.window().top - 1 + screen.cursorRow() - 1, 0, screenHeight - 1);
}

int cursorColumnOf(const Screen& screen) {
  return std::clamp(screen.window().left - 1 + screen.cursorColumn() - 1, 0, screenWidth - 1);
}

void ringBells(Screen& screen) {
  for (int bells = screen.takeBells(); bells > 0; --bells) beep();
}

}  // namespace

void FrameRenderer::show(Screen& screen) {
  const bool cursorMoved =
      cursorRowOf(screen) != shownCursorRow_ || cursorColumnOf(screen) != shownCursorColumn_;
  if (!tooSmall_ && (everythingStale_ || screen.revision() != shownRevision_ || cursorMoved)) {
    drawChangedCells(screen);
    placeCursor(screen);
    refresh();
  }
  ringBells(screen);
}

void FrameRenderer::repaint(Screen& screen) {
  clearok(curscr, TRUE);  // the terminal may show anything: send it all
  everythingStale_ = true;
  tooSmall_ = !windowHoldsScreen();
  if (tooSmall_) {
    showEnlargeNotice();
    return;
  }
  show(screen);
}

void FrameRenderer::drawChangedCells(const Screen& screen) {
  if (everythingStale_) {
    attrset(A_NORMAL);
    color_set(0, nullptr);
    erase();  // whatever lies beyond the 80 x 25 screen
  }
  for (int row = 0; row < screenHeight; ++row) {
    for (int column = 0; column < screenWidth; ++column) {
      const Cell& cell = screen.cell(column + 1, row + 1);
      Cell& shown = shown_[static_cast<std::size_t>(row * screenWidth + column)];
      if (!everythingStale_ && cell == shown) continue;
      drawCell(row, column, cell, depth_);
      shown = cell;
    }
  }
  everythingStale_ = false;
  shownRevision_ = screen.revision();
}

void FrameRenderer::placeCursor(const Screen& screen) {
  shownCursorRow_ = cursorRowOf(screen);
  shownCursorColumn_ = cursorColumnOf(screen);
  move(shownCursorRow_, shownCursorColumn_);
}

}  // namespace console::terminal
