// The terminal window must hold the whole 80 x 25 screen; while it does not,
// a short notice asks for a larger one.
#pragma once

namespace console::terminal {

bool windowHoldsScreen();

// Takes the window's size as it is now when it differs from the library's.
// A window resized while the program was stopped sent its signal to the
// shell, not to the program, so the library has not heard of it.
void followWindowSize();

// Clears the terminal and shows the notice, cut to the window's width.
void showEnlargeNotice();

}  // namespace console::terminal
