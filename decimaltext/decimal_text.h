// Doubles to and from decimal text, the same on every build (the terminal
// programs, the subcommands, the Python module and the WebAssembly pages):
// the shortest digits that read back as the same double, a fixed number of
// decimals correctly rounded, and a strict reading of one number. {fmt}
// makes the digits and fast_float reads them, since the WebAssembly build's
// C++ library has neither floating-point to_chars nor from_chars.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace decimaltext {

// The shortest text that reads back as exactly `value`, fixed or scientific
// whichever is shorter, fixed on a tie ("0.1", "1e+16", "123456", "-0"), as
// std::to_chars without a format writes it; "inf", "-inf" and "nan" for
// values that are no number. Made with {fmt} on every build, in less time
// than the library's conversion takes (the native build checks the two
// agree).
void appendShortest(std::string& out, double value);
std::string shortest(double value);
// The same text written at `at`, which has room for shortestRoom bytes
// (all of which it may write over); where the text ends.
inline constexpr std::size_t shortestRoom = 48;
char* writeShortest(char* at, double value);

// `decimals` digits after the point, correctly rounded ("2.50", "-0.0").
std::string fixed(double value, int decimals);
void appendFixed(std::string& out, double value, int decimals);

// `precision` significant digits, fixed or scientific as printf's %g
// chooses, trailing zeros dropped ("0.1235", "1.235e+05").
std::string general(double value, int precision);

// One decimal number at the start of the text, as std::from_chars reads it:
// no leading blank or '+'; `end` is where the number stops. `error` is
// invalid_argument when there is none, result_out_of_range when its value
// overflows to infinity or underflows to zero (the value then unchanged).
struct Reading {
  double value = 0;
  const char* end = nullptr;
  std::errc error{};
};
Reading readLeading(std::string_view text);

// The same texts made with {fmt} alone, for a C++ library without the
// conversion of doubles to text (the functions above use these there; the
// native build checks them against the library's).
namespace portable {
std::string fixed(double value, int decimals);
std::string general(double value, int precision);
}  // namespace portable

}  // namespace decimaltext
