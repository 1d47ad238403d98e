// The energy-balance residual of an answer and its condition: how far the
// solved value (the flow of a pair, UA in sizing, the exits in rating) moves
// per 0.01 K of any given temperature.
//
// Every problem is the same two equations in the seven values
// x = (UA, warm rate, cold rate, warmIn, warmOut, coldIn, coldOut):
//   E1 = warm rate (warmIn - warmOut) - cold rate (coldOut - coldIn)   (balance)
//   E2 = warm rate (warmIn - warmOut) - phi(UA, rates) (warmIn - coldIn) (rate),
// phi the heat per kelvin of inlet difference. At the root, with u the two
// unknowns and g a given temperature, du/dg = -(dE/du)^-1 dE/dg: the implicit
// derivative needs only phi's three partial derivatives (from the relation's
// own slopes, term by term over dual numbers), no further solve.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "heatcalc/arrangement_forms.h"
#include "heatcalc/dual_number.h"
#include "heatcalc/exact_solver.h"
#include "heatcalc/unknown_pairs.h"

namespace heatcalc {

namespace {

enum Value { uaValue, warmRate, coldRate, warmIn, warmOut, coldIn, coldOut, valueCount };
using Row = std::array<double, valueCount>;

// The relation over dual numbers, for its exact slopes along the seeded
// directions; nothing for an arrangement not written over the number type.
std::optional<Dual> dualEffectiveness(ExchangerKind kind, const Dual& ntu, const Dual& ratio,
                                      LimitingSide cMinSide) {
  const auto mixed = [&](LimitingSide mixedSide) {
    return cMinSide == mixedSide ? forms::crossCminMixedEffectiveness(ntu, ratio)
                                 : forms::crossCmaxMixedEffectiveness(ntu, ratio);
  };
  switch (kind.arrangement) {
    case Arrangement::counter: return forms::counterFlowStable(ntu, ratio);
    case Arrangement::parallel: return forms::parallelFlowStable(ntu, ratio);
    case Arrangement::crossUnmixed: return forms::crossUnmixedEffectiveness(ntu, ratio);
    case Arrangement::crossWarmMixed: return mixed(LimitingSide::warm);
    case Arrangement::crossColdMixed: return mixed(LimitingSide::cold);
    case Arrangement::shellAndTube:
      return forms::shellAndTubeEffectiveness(ntu, ratio, kind.shellPasses);
    // The TEMA shells' and the plate exchanger's relations are written in
    // double only: differenced.
    case Arrangement::temaG:
    case Arrangement::temaH:
    case Arrangement::temaJ:
    case Arrangement::plate: break;
  }
  return std::nullopt;
}

// phi and its partial derivatives in UA, warm rate and cold rate.
struct PhiSlopes {
  double phi, byUa, byWarm, byCold;
};

// The slopes by central differences (a cube-root step), for a relation not
// written over dual numbers.
PhiSlopes differencedSlopes(ExchangerKind kind, double ua, double warm, double cold) {
  const double step = std::cbrt(std::numeric_limits<double>::epsilon());
  auto slope = [&](int which) {
    std::array<double, 3> up{ua, warm, cold}, down = up;
    const double h = step * up[which];
    up[which] += h;
    down[which] -= h;
    return (heatPerKelvin(kind, up[0], up[1], up[2]) -
            heatPerKelvin(kind, down[0], down[1], down[2])) /
           (up[which] - down[which]);
  };
  return {heatPerKelvin(kind, ua, warm, cold), slope(0), slope(1), slope(2)};
}

// phi = e(ntu, ratio) cMin with ntu = UA / cMin and ratio = cMin / cMax, so
//   dphi/dUA = e_ntu,  dphi/dcMin = e - ntu e_ntu + ratio e_ratio,
//   dphi/dcMax = -ratio^2 e_ratio,
// with e_ntu and e_ratio the relation's own slopes, exact to rounding; phi
// itself from the same evaluation.
PhiSlopes phiSlopes(ExchangerKind kind, double ua, double warm, double cold) {
  const bool warmIsMin = warm <= cold;
  const double cMin = warmIsMin ? warm : cold, cMax = warmIsMin ? cold : warm;
  const LimitingSide side = warmIsMin ? LimitingSide::warm : LimitingSide::cold;
  const double ntu = ua / cMin, ratio = cMin / cMax;
  // One evaluation, seeded along NTU (first) and the ratio (second).
  const auto along = dualEffectiveness(kind, Dual(ntu, {1, 0}), Dual(ratio, {0, 1}), side);
  if (!along) return differencedSlopes(kind, ua, warm, cold);
  const double e = along->value, eNtu = along->slope.first, eRatio = along->slope.second;
  const double byMin = e - ntu * eNtu + ratio * eRatio, byMax = -ratio * ratio * eRatio;
  return {e * cMin, eNtu, warmIsMin ? byMin : byMax, warmIsMin ? byMax : byMin};
}

// a d - b c with one rounding (Kahan's way with fused multiply-adds): the
// determinant of an ill-conditioned answer is a small difference of products.
double crossDifference(double a, double d, double b, double c) {
  const double bc = b * c;
  const double error = std::fma(-b, c, bc);
  return std::fma(a, d, -bc) + error;
}

// The unknowns of each problem and the given temperatures.
struct Unknowns {
  Value first, second;
  std::array<Value, 4> givenTemperatures;
  int givenCount;
  bool bothCount;  // rating and any two fields: both unknowns are solved values
};

// Any two fields: the quantities they enter as (unknown_pairs.h), and every
// temperature not among them.
Unknowns fieldUnknowns(unsigned fields) {
  constexpr std::array<Value, 7> valueOf{uaValue, warmRate, coldRate, warmIn,
                                         warmOut, coldIn,   coldOut};
  const QuantityPairRow& row = pairRowOf(fields);
  Unknowns u{valueOf[static_cast<int>(row.first)], valueOf[static_cast<int>(row.second)], {}, 0,
             true};
  for (Value t : {warmIn, warmOut, coldIn, coldOut})
    if (t != u.first && t != u.second) u.givenTemperatures[u.givenCount++] = t;
  return u;
}

// What a solved capacity rate is divided by to give the field asked for.
double rateScale(const ExchangerProblem& problem, const ExchangerSolution& s, Value v) {
  if (v == warmRate) return problem.unknownFields && !problem.cpWarm ? s.flowWarm : s.cpWarm;
  if (v == coldRate) return problem.unknownFields && !problem.cpCold ? s.flowCold : s.cpCold;
  return 1;
}

Unknowns unknownsOf(const ExchangerProblem& problem) {
  if (problem.unknownFields) return fieldUnknowns(problem.unknownFields);
  switch (problem.unknown) {
    case Unknown::warmEntering: return {warmRate, warmIn, {warmOut, coldIn, coldOut}, 3, false};
    case Unknown::warmExiting: return {warmRate, warmOut, {warmIn, coldIn, coldOut}, 3, false};
    case Unknown::coldEntering: return {coldRate, coldIn, {warmIn, warmOut, coldOut}, 3, false};
    case Unknown::coldExiting: return {coldRate, coldOut, {warmIn, warmOut, coldIn}, 3, false};
    case Unknown::outlets: return {warmOut, coldOut, {warmIn, coldIn}, 2, true};
    case Unknown::ua: break;
  }
  if (problem.warmOut) return {uaValue, coldOut, {warmIn, coldIn, warmOut}, 3, false};
  return {uaValue, warmOut, {warmIn, coldIn, coldOut}, 3, false};
}

// The 3 x 3 determinant of the columns a, b, c.
double determinant(const std::array<double, 3>& a, const std::array<double, 3>& b,
                   const std::array<double, 3>& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) +
         c[0] * (a[1] * b[2] - a[2] * b[1]);
}

// Three unknowns with the duty given: the third equation is the duty, E3 =
// warm rate (warmIn - warmOut) - heat, and du/dg solves the 3 x 3 system by
// Cramer's rule.
double tripleCondition(const ExchangerProblem& problem, const ExchangerSolution& s,
                       const std::array<Row, 3>& equations) {
  std::array<Value, 3> unknown{};
  int count = 0;
  for (int f = 0; f < 9; ++f)
    if (problem.unknownFields & fieldBit(f)) unknown[count++] = static_cast<Value>(quantityOf(f));
  auto column = [&](Value v) {
    return std::array<double, 3>{equations[0][v], equations[1][v], equations[2][v]};
  };
  const double det = determinant(column(unknown[0]), column(unknown[1]), column(unknown[2]));
  if (det == 0) return std::numeric_limits<double>::infinity();
  double largest = 0;
  for (Value g : {warmIn, warmOut, coldIn, coldOut}) {
    if (g == unknown[0] || g == unknown[1] || g == unknown[2]) continue;
    std::array<double, 3> minus = column(g);
    for (double& x : minus) x = -x;
    for (int i = 0; i < 3; ++i) {
      std::array<std::array<double, 3>, 3> columns{column(unknown[0]), column(unknown[1]),
                                                   column(unknown[2])};
      columns[i] = minus;
      const double d = determinant(columns[0], columns[1], columns[2]) / det;
      largest = std::max(largest, std::abs(d) / rateScale(problem, s, unknown[i]));
    }
  }
  return 0.01 * largest;
}

double conditionOf(const ExchangerProblem& problem, const ExchangerSolution& s) {
  const double cw = s.flowWarm * s.cpWarm, cc = s.flowCold * s.cpCold;
  const double inlet = s.warmIn - s.coldIn;
  const double warmChange = s.warmIn - s.warmOut, coldChange = s.coldOut - s.coldIn;
  const ExchangerKind kind = kindOf(problem);
  const auto [phi, phiUa, phiWarm, phiCold] = phiSlopes(kind, s.ua, cw, cc);
  const Row balance{0, warmChange, -coldChange, cw, -cw, cc, -cc};
  const Row rate{
      -phiUa * inlet, warmChange - phiWarm * inlet, -phiCold * inlet, cw - phi, -cw, phi, 0};

  if (problem.heat) {
    const Row duty{0, warmChange, 0, cw, -cw, 0, 0};
    return tripleCondition(problem, s, {balance, rate, duty});
  }
  const Unknowns u = unknownsOf(problem);
  const double det =
      crossDifference(balance[u.first], rate[u.second], balance[u.second], rate[u.first]);
  if (det == 0) return std::numeric_limits<double>::infinity();
  // A solved flow is its capacity rate over the specific heat.
  const double scale = rateScale(problem, s, u.first), secondScale = rateScale(problem, s, u.second);
  double largest = 0;
  for (int i = 0; i < u.givenCount; ++i) {
    const Value g = u.givenTemperatures[i];
    const double b0 = -balance[g], b1 = -rate[g];
    const double dFirst = crossDifference(b0, rate[u.second], balance[u.second], b1) / det;
    const double dSecond = crossDifference(balance[u.first], b1, b0, rate[u.first]) / det;
    largest = std::max(largest, std::abs(dFirst) / scale);
    if (u.bothCount) largest = std::max(largest, std::abs(dSecond) / secondScale);
  }
  return 0.01 * largest;
}

}  // namespace

void addDiagnostics(const ExchangerProblem& problem, ExchangerSolution& s,
                    const ExactOptions& options) {
  s.balanceResidual = s.flowWarm * s.cpWarm * (s.warmIn - s.warmOut) -
                      s.flowCold * s.cpCold * (s.coldOut - s.coldIn);
  s.condition = options.condition ? conditionOf(problem, s) : 0;
}

}  // namespace heatcalc
