#include "decimaltext/decimal_text.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace decimaltext {

namespace {

// A finite value's shortest digits: sign, significant digits without the
// point, and the power of ten of the first one. Held in place: a batch
// writes tens of millions of numbers, and none of them should allocate.
struct Digits {
  bool negative = false;
  char digits[24] = {};  // seventeen at most
  int count = 0;
  int exponent = 0;
};

// From {fmt}'s shortest text, fixed ("0.00125", "1200") or with an exponent
// ("1.5e-07", "1e+16").
Digits digitsOf(std::string_view text) {
  Digits d;
  if (text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  int exponent = 0;
  if (e != std::string_view::npos) {
    const std::string_view power = text.substr(e + 2);
    for (char c : power) exponent = exponent * 10 + (c - '0');
    if (text[e + 1] == '-') exponent = -exponent;
  }
  const std::string_view significand = text.substr(0, e);
  const std::size_t point = std::min(significand.find('.'), significand.size());
  exponent += static_cast<int>(point) - 1;
  for (char c : significand) {
    if (c == '.') continue;
    if (d.count == 0 && c == '0') {
      --exponent;
      continue;
    }
    d.digits[d.count++] = c;
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  d.exponent = exponent;
  return d;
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
void appendScientific(std::string& out, const Digits& d) {
  if (d.negative) out += '-';
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  out += d.exponent < 0 ? "e-" : "e+";
  const int power = std::abs(d.exponent);
  if (power < 10) out += '0';
  char text[8];
  out.append(text, fmt::format_to_n(text, sizeof text, "{}", power).out);
}

// The same digits written without an exponent.
void appendFixed(std::string& out, const Digits& d) {
  if (d.negative) out += '-';
  const auto count = static_cast<std::size_t>(d.count);
  if (d.exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out.append(d.digits, count);
  } else if (d.exponent + 1 >= d.count) {
    out.append(d.digits, count);
    out.append(static_cast<std::size_t>(d.exponent + 1 - d.count), '0');
  } else {
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    out.append(d.digits, whole);
    out += '.';
    out.append(d.digits + whole, count - whole);
  }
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

void appendShortest(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    return;
  }
  if (value == 0) {
    out += std::signbit(value) ? "-0" : "0";
    return;
  }
#if defined(__cpp_lib_to_chars)
  // Where the C++ library converts doubles, its text is the one wanted, and
  // the fastest: a batch writes tens of millions of these.
  char text[shortestRoom];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
  portable::appendShortest(out, value);
#endif
}

char* writeShortest(char* at, double value) {
#if defined(__cpp_lib_to_chars)
  if (std::isfinite(value)) return std::to_chars(at, at + shortestRoom, value).ptr;
#endif
  std::string text;
  appendShortest(text, value);
  return std::copy(text.begin(), text.end(), at);
}

void portable::appendShortest(std::string& out, double value) {
  if (!std::isfinite(value) || value == 0) {
    decimaltext::appendShortest(out, value);
    return;
  }
  // {fmt} finds the shortest digits; the choice between the fixed and the
  // scientific form is std::to_chars's (shorter, fixed on a tie), not {fmt}'s.
  char text[40];
  const auto written = fmt::format_to_n(text, sizeof text, "{}", value);
  const Digits d = digitsOf(std::string_view(text, written.out - text));
  const std::size_t plain = fixedLength(d);
  if (plain > scientificLength(d)) {
    appendScientific(out, d);
    return;
  }
  // A whole number past its shortest digits is written in its exact digits,
  // as printf's %f writes it (858455781350089472, not ...089500); as the
  // fixed form won, they are as few as its own.
  if (d.exponent + 1 > d.count) {
    char exact[40];
    out.append(exact, fmt::format_to_n(exact, sizeof exact, "{:.0f}", value).out);
    return;
  }
  appendFixed(out, d);
}

std::string shortest(double value) {
  std::string out;
  appendShortest(out, value);
  return out;
}

// With the library's conversion where there is one: these make the
// reasons of cases that have no solution, which may be half a batch.
std::string fixed(double value, int decimals) {
#if defined(__cpp_lib_to_chars)
  char text[400];  // the largest double has 309 digits before the point
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (written.ec == std::errc{}) return {text, written.ptr};
#endif
  return portable::fixed(value, decimals);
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
