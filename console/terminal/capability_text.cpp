#include "console/terminal/capability_text.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <string_view>

namespace console::terminal {

namespace {

// The length of a padding request "$<5>", "$<2.5*/>" at the text, or 0:
// the delay in milliseconds, a tenth, '*' (per line) and '/' (mandatory).
std::size_t paddingLength(std::string_view text) {
  if (!text.starts_with("$<")) return 0;
  std::size_t i = 2;
  const std::size_t digitsFrom = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digitsFrom) return 0;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  while (i < text.size() && (text[i] == '*' || text[i] == '/')) ++i;
  return i < text.size() && text[i] == '>' ? i + 1 : 0;
}

}  // namespace

const char* capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

int numberCapability(const char* name) { return tigetnum(name); }

bool flagCapability(const char* name) { return tigetflag(name) > 0; }

std::string withParameters(const std::string& format, int first, int second) {
  return expanded(tiparm(format.c_str(), first, second));
}

// Padding is a delay for terminals of long ago, sent as NUL bytes by the
// library when it judges the line slow; without its screen it judges every
// line slow. No terminal these programs meet needs it: it is taken out here.
std::string expanded(const char* value) {
  std::string out;
  if (value == nullptr) return out;
  const std::string_view text(value);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t padding = paddingLength(text.substr(i));
    if (padding > 0) {
      i += padding;
      continue;
    }
    out += text[i++];
  }
  return out;
}

bool takesTextParameter(const char* format) {
  if (format == nullptr) return false;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    if (*++p == '\0') return false;  // a lone % at the end
    switch (*p) {
      case 's':
      case 'l': return true;
      case 'p': case 'P': case 'g':  // a parameter or variable: one more character
        if (*++p == '\0') return false;
        break;
      case '\'':  // a character constant %'c'
        while (*++p != '\0' && *p != '\'') {
        }
        if (*p == '\0') return false;
        break;
      case '{':  // a number constant %{nn}
        while (*++p != '\0' && *p != '}') {
        }
        if (*p == '\0') return false;
        break;
      default:
        // printf-like: %[:][flags][width][.precision]conversion
        if (*p == ':') ++p;
        while (*p == '-' || *p == '+' || *p == '#' || *p == ' ' || (*p >= '0' && *p <= '9') || *p == '.') ++p;
        if (*p == 's') return true;
        if (*p == '\0') return false;
        break;
    }
  }
  return false;
}

bool loadTerminalDescription(const char* term) {
  TERMINAL* previous = cur_term;
  const int nothing = open("/dev/null", O_RDWR);
  int error = 0;
  const bool loaded = setupterm(term, nothing, &error) == OK;
  if (nothing >= 0) close(nothing);
  // The one loaded before is done with: only the current one is kept.
  if (loaded && previous != nullptr && previous != cur_term) del_curterm(previous);
  return loaded;
}

}  // namespace console::terminal
