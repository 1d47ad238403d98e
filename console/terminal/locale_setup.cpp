#include "locale_setup.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace console::terminal {

namespace {

bool characterTypeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (!characterTypeIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace console::terminal
