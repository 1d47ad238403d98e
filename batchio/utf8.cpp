#include "batchio/utf8.h"

#include <cstdint>
#include <cstring>

namespace batchio {

namespace {

// The length of the well-formed UTF-8 sequence at p (before end), 0 when
// none starts there.
int sequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = *p;
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (end - p < length || p[1] < low || p[1] > high) return 0;
  for (int i = 2; i < length; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  return length;
}

void appendHex(std::string& out, std::string_view prefix, unsigned value, int digits) {
  static constexpr char hex[] = "0123456789abcdef";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xFu];
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  // Most of a file is ASCII: eight bytes at a time while no high bit is set.
  while (end - p >= 8) {
    std::uint64_t eight;
    std::memcpy(&eight, p, sizeof eight);
    if ((eight & 0x8080808080808080u) != 0) break;
    p += 8;
  }
  while (p < end) {
    const int length = sequenceLength(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

std::string shownText(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  std::string out;
  out.reserve(text.size());
  while (p < end) {
    const int length = sequenceLength(p, end);
    if (length == 0) {
      appendHex(out, "\\x", *p++, 2);
    } else if (length == 2 && p[0] == 0xC2 && p[1] < 0xA0) {
      appendHex(out, "\\u", p[1], 4);  // a C1 control, U+0080 to U+009F
      p += 2;
    } else if (length == 1 && *p == '\n') {
      out += "\\n", ++p;
    } else if (length == 1 && *p == '\r') {
      out += "\\r", ++p;
    } else if (length == 1 && ((*p < 0x20 && *p != '\t') || *p == 0x7F)) {
      appendHex(out, "\\x", *p++, 2);
    } else {
      out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
      p += length;
    }
  }
  return out;
}

}  // namespace batchio
