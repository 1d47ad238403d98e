#include "decimaltext/decimal_text.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace decimaltext {

namespace {

// At most seventeen figures; a copy of them moves all seventeen, the bytes
// after the ones wanted being room for what comes next (shortestRoom).
constexpr int mostDigits = 17;

// A finite value's shortest digits: sign, significant digits without the
// point, and the power of ten of the first one. Held in place: a batch
// writes tens of millions of numbers, and none of them should allocate.
struct Digits {
  bool negative = false;
  char digits[2 * mostDigits] = {};
  int count = 0;
  int exponent = 0;
};

// "00" to "99": two figures of a whole number at a time.
constexpr std::array<char, 200> digitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

constexpr std::array<std::uint64_t, 20> powersOfTen = [] {
  std::array<std::uint64_t, 20> table{};
  table[0] = 1;
  for (std::size_t i = 1; i < table.size(); ++i) table[i] = table[i - 1] * 10;
  return table;
}();

int figuresOf(std::uint64_t value) {
  // The bits' count times log10(2) is the figures' count, or one more.
  const int guess = (64 - std::countl_zero(value | 1)) * 1233 >> 12;
  return guess - (value < powersOfTen[static_cast<std::size_t>(guess)]) + 1;
}

// The figures of `value`, the last ending just before `end`: eight at a
// time in 32 bits while there are more, then two at a time (a batch writes
// tens of millions of seventeen-figure numbers).
void writeFigures(char* end, std::uint64_t value) {
  while (value >= 100000000) {
    const std::uint64_t rest = value / 100000000;
    // Two halves of four, and each of two pairs, worked out side by side.
    const auto low = static_cast<std::uint32_t>(value - rest * 100000000);
    const std::uint32_t high4 = low / 10000, low4 = low % 10000;
    end -= 8;
    std::memcpy(end, &digitPairs[2 * (high4 / 100)], 2);
    std::memcpy(end + 2, &digitPairs[2 * (high4 % 100)], 2);
    std::memcpy(end + 4, &digitPairs[2 * (low4 / 100)], 2);
    std::memcpy(end + 6, &digitPairs[2 * (low4 % 100)], 2);
    value = rest;
  }
  auto small = static_cast<std::uint32_t>(value);
  for (; small >= 100; small /= 100) {
    end -= 2;
    std::memcpy(end, &digitPairs[2 * (small % 100)], 2);
  }
  if (small >= 10) std::memcpy(end - 2, &digitPairs[2 * small], 2);
  else end[-1] = static_cast<char>('0' + small);
}

// From {fmt}'s Dragonbox, the shortest digits that read back as the value
// (the closest of them to it), for a finite value that is not zero: its
// own entry point, which {fmt}'s "{}" calls, without the formatting
// around it, in less than half the time of the library's conversion.
Digits digitsOf(double value) {
  Digits d;
  d.negative = std::signbit(value);
  auto [significand, exponent] = fmt::detail::dragonbox::to_decimal(std::fabs(value));
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  d.count = figuresOf(significand);
  writeFigures(d.digits + d.count, significand);
  d.exponent = exponent + d.count - 1;
  return d;
}

char* copyDigits(char* at, const char* digits, int count) {
  std::memcpy(at, digits, mostDigits);
  return at + count;
}

int decimalPlaces(int value) {
  int places = 1;
  for (; value >= 10; value /= 10) ++places;
  return places;
}

// The lengths of the two forms, to write only the shorter.
std::size_t scientificLength(const Digits& d) {
  const int power = std::max(2, decimalPlaces(std::abs(d.exponent)));
  return static_cast<std::size_t>(d.negative + d.count + (d.count > 1) + 2 + power);
}

std::size_t fixedLength(const Digits& d) {
  const int body = d.exponent < 0 ? 1 - d.exponent + d.count
                   : d.exponent + 1 >= d.count ? d.exponent + 1
                                               : d.count + 1;
  return static_cast<std::size_t>(d.negative + body);
}

// The digits with an exponent of at least two figures ("1.5e-07").
char* writeScientific(char* at, const Digits& d) {
  if (d.negative) *at++ = '-';
  *at++ = d.digits[0];
  if (d.count > 1) {
    *at++ = '.';
    at = copyDigits(at, d.digits + 1, d.count - 1);
  }
  *at++ = 'e';
  *at++ = d.exponent < 0 ? '-' : '+';
  const int power = std::abs(d.exponent);
  if (power >= 100) *at++ = static_cast<char>('0' + power / 100);
  std::memcpy(at, &digitPairs[2 * static_cast<std::size_t>(power % 100)], 2);
  return at + 2;
}

// The same digits written without an exponent.
char* writeFixed(char* at, const Digits& d) {
  if (d.negative) *at++ = '-';
  if (d.exponent < 0) {
    // As the fixed form won, its zeros are fewer than the room.
    std::memset(at, '0', mostDigits + 4);
    at[1] = '.';
    return copyDigits(at + 1 - d.exponent, d.digits, d.count);
  }
  const int whole = d.exponent + 1;
  if (whole >= d.count) {
    std::memset(copyDigits(at, d.digits, d.count), '0', mostDigits);
    return at + whole;
  }
  at = copyDigits(at, d.digits, whole);
  *at++ = '.';
  return copyDigits(at, d.digits + whole, d.count - whole);
}

// Infinity spelled out reads as infinity; any other text that reads so
// overflowed.
bool spellsInfinity(std::string_view text) {
  return text.find_first_of("iI") != std::string_view::npos;
}

// Some digit of the significand is not zero: a zero read from it underflowed.
bool significandNonZero(std::string_view text) {
  const std::string_view significand = text.substr(0, text.find_first_of("eE"));
  return std::any_of(significand.begin(), significand.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

char* writeShortest(char* at, double value) {
  const auto copied = [at](std::string_view text) { return std::copy(text.begin(), text.end(), at); };
  if (!std::isfinite(value)) return copied(std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf");
  if (value == 0) return copied(std::signbit(value) ? "-0" : "0");
  // The choice between the fixed and the scientific form is std::to_chars's
  // (the shorter, fixed on a tie), not {fmt}'s.
  const Digits d = digitsOf(value);
  if (fixedLength(d) > scientificLength(d)) return writeScientific(at, d);
  // A whole number past its shortest digits is written in its exact digits,
  // as printf's %f writes it (858455781350089472, not ...089500); as the
  // fixed form won, they are as few as its own.
  if (d.exponent + 1 > d.count) return fmt::format_to_n(at, shortestRoom, "{:.0f}", value).out;
  return writeFixed(at, d);
}

void appendShortest(std::string& out, double value) {
  char text[shortestRoom];
  out.append(text, writeShortest(text, value));
}

std::string shortest(double value) {
  std::string out;
  appendShortest(out, value);
  return out;
}

namespace {

// The value to `decimals` decimals from its bits, where its digits fit in
// 64 bits: the value is m 2^e, and m 10^decimals (below 2^117) shifted by
// -e, rounded half to even on the bits shifted out, is the exact value's
// correctly rounded digits. Null where they do not fit; else where the text
// ends. `at` has room for fixedRoom bytes.
constexpr int mostFixedDecimals = 19;
constexpr std::size_t fixedRoom = 48;

char* writeFixedExactly(char* at, double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0 || decimals > mostFixedDecimals) return nullptr;
  __extension__ typedef unsigned __int128 Wide;
  std::uint64_t bits = 0;  // by memcpy: the WebAssembly build's library has no std::bit_cast
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int e = biased == 0 ? -1074 : biased - 1075;
  const Wide scaled = Wide{m} * powersOfTen[static_cast<std::size_t>(decimals)];
  Wide q = 0;
  if (e >= 0) {
    if (e > 10) return nullptr;
    q = scaled << e;
  } else if (-e < 128) {
    const int shift = -e;
    q = scaled >> shift;
    const Wide rest = scaled - (q << shift), half = Wide{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  if (q >> 64 != 0) return nullptr;
  const auto whole = static_cast<std::uint64_t>(q);
  // At least one figure before the point: zeros in front up to decimals + 1.
  const int figures = std::max(figuresOf(whole), decimals + 1);
  if (std::signbit(value)) *at++ = '-';
  char digits[24];
  std::memset(digits, '0', sizeof digits);
  writeFigures(digits + figures, whole);
  const int before = figures - decimals;
  std::memcpy(at, digits, static_cast<std::size_t>(before));
  at += before;
  if (decimals == 0) return at;
  *at++ = '.';
  std::memcpy(at, digits + before, static_cast<std::size_t>(decimals));
  return at + decimals;
}

}  // namespace

// These make the reasons of cases that have no solution, which may be half
// a batch: from the bits where the digits fit in 64 bits, else with the
// library's conversion where there is one.
void appendFixed(std::string& out, double value, int decimals) {
  char text[fixedRoom];
  if (const char* end = writeFixedExactly(text, value, decimals)) {
    out.append(text, static_cast<std::size_t>(end - text));
    return;
  }
#if defined(__cpp_lib_to_chars)
  char wide[400];  // the largest double has 309 digits before the point
  const auto written = std::to_chars(wide, wide + sizeof wide, value, std::chars_format::fixed, decimals);
  if (written.ec == std::errc{}) {
    out.append(wide, static_cast<std::size_t>(written.ptr - wide));
    return;
  }
#endif
  out += portable::fixed(value, decimals);
}

std::string fixed(double value, int decimals) {
  std::string out;
  appendFixed(out, value, decimals);
  return out;
}

std::string general(double value, int precision) {
#if defined(__cpp_lib_to_chars)
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
  if (written.ec == std::errc{}) return {text, written.ptr};
#endif
  return portable::general(value, precision);
}

std::string portable::fixed(double value, int decimals) { return fmt::format("{:.{}f}", value, decimals); }

std::string portable::general(double value, int precision) { return fmt::format("{:.{}g}", value, precision); }

Reading readLeading(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  double value = 0;
  const auto [end, error] = fast_float::from_chars(first, last, value);
  Reading reading{0, end, error};
  if (error != std::errc{}) return reading;
  const std::string_view read(first, static_cast<std::size_t>(end - first));
  if ((std::isinf(value) && !spellsInfinity(read)) || (value == 0 && significandNonZero(read))) {
    reading.error = std::errc::result_out_of_range;
    return reading;
  }
  reading.value = value;
  return reading;
}

}  // namespace decimaltext
