// A number with its derivatives (forward-mode automatic differentiation), so
// that the relations written once over the number type (arrangement_forms.h)
// give their exact partial derivatives term by term: the condition of an
// answer is taken from them rather than from differences of the relation.
// Only what the relations use is here.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

#include <boost/math/special_functions/gamma.hpp>

namespace heatcalc {

// The derivatives along the two directions seeded, carried together so that
// one evaluation gives both partial slopes of a relation.
struct Slopes {
  double first = 0, second = 0;

  friend Slopes operator-(const Slopes& a) { return {-a.first, -a.second}; }
  friend Slopes operator+(const Slopes& a, const Slopes& b) { return {a.first + b.first, a.second + b.second}; }
  friend Slopes operator-(const Slopes& a, const Slopes& b) { return {a.first - b.first, a.second - b.second}; }
  friend Slopes operator*(const Slopes& a, double k) { return {a.first * k, a.second * k}; }
  friend Slopes operator*(double k, const Slopes& a) { return a * k; }
  friend Slopes operator/(const Slopes& a, double k) { return {a.first / k, a.second / k}; }
};

struct Dual {
  double value = 0;
  Slopes slope;

  Dual() = default;
  Dual(double v) : value(v) {}  // NOLINT: a constant, of slope 0
  template <std::integral Whole>
  explicit Dual(Whole v) : value(static_cast<double>(v)) {}
  Dual(double v, Slopes s) : value(v), slope(s) {}
  explicit operator double() const { return value; }

  Dual& operator+=(const Dual& o) { return *this = *this + o; }
  Dual& operator-=(const Dual& o) { return *this = *this - o; }
  Dual& operator*=(const Dual& o) { return *this = *this * o; }
  Dual& operator/=(const Dual& o) { return *this = *this / o; }

  friend Dual operator-(const Dual& a) { return {-a.value, -a.slope}; }
  friend Dual operator+(const Dual& a, const Dual& b) { return {a.value + b.value, a.slope + b.slope}; }
  friend Dual operator-(const Dual& a, const Dual& b) { return {a.value - b.value, a.slope - b.slope}; }
  friend Dual operator*(const Dual& a, const Dual& b) {
    return {a.value * b.value, a.slope * b.value + a.value * b.slope};
  }
  friend Dual operator/(const Dual& a, const Dual& b) {
    const double q = a.value / b.value;
    return {q, (a.slope - q * b.slope) / b.value};
  }
  friend bool operator<(const Dual& a, const Dual& b) { return a.value < b.value; }
  friend bool operator>(const Dual& a, const Dual& b) { return a.value > b.value; }
  friend bool operator<=(const Dual& a, const Dual& b) { return a.value <= b.value; }
  friend bool operator>=(const Dual& a, const Dual& b) { return a.value >= b.value; }
  friend bool operator==(const Dual& a, const Dual& b) { return a.value == b.value; }
  friend bool operator==(const Dual& a, double b) { return a.value == b; }
  friend bool operator<(const Dual& a, double b) { return a.value < b; }
  friend bool operator>(const Dual& a, double b) { return a.value > b; }

  friend Dual exp(const Dual& a) {
    const double e = std::exp(a.value);
    return {e, e * a.slope};
  }
  // The slope's exp from expm1 itself, one call of the library: above -8,
  // 1 + expm1 is exp within e^8 roundings (7e-13 relative), far inside
  // what a slope needs; below, exp itself.
  friend Dual expm1(const Dual& a) {
    const double m = std::expm1(a.value);
    return {m, (a.value > -8 ? 1 + m : std::exp(a.value)) * a.slope};
  }
  friend Dual log1p(const Dual& a) { return {std::log1p(a.value), a.slope / (1 + a.value)}; }
  friend Dual log(const Dual& a) { return {std::log(a.value), a.slope / a.value}; }
  friend Dual sqrt(const Dual& a) {
    const double r = std::sqrt(a.value);
    return {r, a.slope / (2 * r)};
  }
  friend Dual tanh(const Dual& a) {
    const double t = std::tanh(a.value);
    return {t, (1 - t) * (1 + t) * a.slope};
  }

  // The incomplete gamma functions in x, their order a a constant:
  // dP/dx = x^(a-1) e^-x / Gamma(a) = -dQ/dx, and that density's own slope
  // ((a - 1) / x - 1) times itself.
  friend Dual gamma_p(const Dual& a, const Dual& x) {
    return {boost::math::gamma_p(a.value, x.value),
            boost::math::gamma_p_derivative(a.value, x.value) * x.slope};
  }
  friend Dual gamma_q(const Dual& a, const Dual& x) {
    return {boost::math::gamma_q(a.value, x.value),
            -boost::math::gamma_p_derivative(a.value, x.value) * x.slope};
  }
  friend Dual gamma_p_derivative(const Dual& a, const Dual& x) {
    const double density = boost::math::gamma_p_derivative(a.value, x.value);
    return {density, density * ((a.value - 1) / x.value - 1) * x.slope};
  }
};

}  // namespace heatcalc

template <>
class std::numeric_limits<heatcalc::Dual> : public std::numeric_limits<double> {};
