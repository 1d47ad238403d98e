// The terminal window must hold the whole 80 x 25 screen; while it does not,
// a short notice asks for a larger one.
#pragma once

#include <array>
#include <string_view>

#include "console/screen.h"
#include "console/terminal/output_sink.h"

namespace console::terminal {

inline constexpr std::array<std::string_view, 2> enlargeNotice = {
    "Please make this window larger:",
    "it needs 80 columns and 25 rows.",
};

inline bool windowHoldsScreen(WindowSize size) {
  return size.height >= screenHeight && size.width >= screenWidth;
}

}  // namespace console::terminal
