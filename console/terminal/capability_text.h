// The loaded terminal description's capabilities as bytes to send: from the
// system's terminal descriptions, or in the browser from the one compiled in.
#pragma once

#include <string>

namespace console::terminal {

// The capability's raw text, or nullptr when the terminal has none.
const char* capability(const char* name);
// A numeric capability; -1 when the terminal has none.
int numberCapability(const char* name);
// A boolean capability.
bool flagCapability(const char* name);
// A capability text with its parameters put in, as bytes.
std::string withParameters(const std::string& format, int first, int second = 0);

// A capability text as bytes, any padding request ("$<5>") taken out; empty
// for nullptr.
std::string expanded(const char* value);

// True when a parameterized capability pops a text parameter (%s, %l):
// handed a number there, the library would read it as a pointer.
bool takesTextParameter(const char* format);

// Loads the description of the terminal type as the current one, for
// measuring and tests (no terminal needed), in place of one loaded before
// the same way; false when there is none.
bool loadTerminalDescription(const char* term);

}  // namespace console::terminal
