// The terminal window must hold the whole 80 x 25 screen; while it does not,
// a short notice asks for a larger one.
#pragma once

namespace console::terminal {

bool windowHoldsScreen();

// Clears the terminal and shows the notice, cut to the window's width.
void showEnlargeNotice();

}  // namespace console::terminal
