// The glyphs need a UTF-8 character type, even where the environment names
// none.
#pragma once

namespace console::terminal {

// Takes the character type from the environment, or C.UTF-8 when that is not
// UTF-8. Only the character type changes: number formatting and reading stay
// in the C locale, so a decimal point is a point everywhere.
void useUtf8Characters();

}  // namespace console::terminal
