// envcal: R-values and UA values of a building's envelope.
#include "flow.h"
#include "terminal_session.h"

int main() { return console::runInTerminal("envcal", envcal::runEnvcal); }
