#include "console/terminal/curses_session.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "console/terminal/capability_text.h"
#include "console/terminal/cell_drawing.h"
#include "console/terminal/terminal_restore.h"

namespace console::terminal {

namespace {

// The modes the screens run in, kept to be set again after a stop.
termios programModes{};
bool programModesSet = false;

void sendCapability(const char* name) { sendToTerminal(expanded(capability(name))); }

// Keys one by one with the signal keys (Ctrl-C, Ctrl-\, Ctrl-Z) still
// acting; no echo; Return read as 13 and a line feed that only moves down;
// no flow control, so a Ctrl-S can never hold a write back until Ctrl-Q
// (the restore of an ending signal included).
bool enterProgramModes() {
  termios modes{};
  if (tcgetattr(STDOUT_FILENO, &modes) != 0) return false;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  modes.c_lflag |= ISIG;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  if (tcsetattr(STDOUT_FILENO, TCSANOW, &modes) != 0) return false;
  programModes = modes;
  programModesSet = true;
  return true;
}

// The window's real rows, never LINES of the environment.
int windowRows() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
  const int described = numberCapability("lines");
  return described > 0 ? described : 24;
}

// The screen of the program entered, and whatever an earlier program left
// set undone: a scroll region, attributes, insert mode, no automatic margin.
void enterScreen() {
  sendCapability("smcup");
  if (const char* region = capability("csr")) sendToTerminal(withParameters(region, 0, windowRows() - 1));
  sendCapability("sgr0");
  sendCapability("rmir");
  if (flagCapability("am")) sendCapability("smam");
  sendCapability("cnorm");
  // The keys then send what the terminal description lists.
  sendCapability("smkx");
}

}  // namespace

// Only the terminal description of the library is loaded: the renderer
// draws and the keyboard reads the terminal itself, so the library's own
// screen and windows (some 170 KiB of heap) would serve nothing.
CursesSession::CursesSession(const char* termName) {
  int error = 0;
  if (setupterm(termName, STDOUT_FILENO, &error) != OK) return;
  if (!enterProgramModes()) {
    del_curterm(cur_term);
    return;
  }
  started_ = true;
  enterScreen();
  depth_ = setUpColours();
}

void retakeTerminalAfterStop(bool givenBack) {
  if (programModesSet) tcsetattr(STDOUT_FILENO, TCSANOW, &programModes);
  if (givenBack) sendCapability("smcup");
  sendCapability("smkx");
}

CursesSession::~CursesSession() { giveBack(); }

void CursesSession::giveBack() {
  if (!started_) return;
  {
    SignalHold hold;
    std::fflush(stdout);
    if (claimRestore()) restoreTerminal();
    releaseSignals();
  }
  del_curterm(cur_term);
  started_ = false;
}

}  // namespace console::terminal
