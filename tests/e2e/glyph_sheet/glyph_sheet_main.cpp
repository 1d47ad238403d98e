// glyph_sheet: a test program that shows every glyph and colour combination
// on the real terminal and echoes key codes.
#include "glyph_sheet.h"
#include "terminal_session.h"

int main() { return console::runInTerminal("glyph_sheet", e2e::runGlyphSheet); }
