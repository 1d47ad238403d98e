// The condition of one vector of entering pairs, ratings or sizings, as
// exact_diagnostics.cpp's conditionOf takes it: the implicit derivative of
// the two unknowns by each given temperature from the balance and rate
// equations' rows, in the same arithmetic (each 2 x 2 determinant with one
// rounding, by fused multiply-adds). phi's slopes come from
// pair_condition-inl.h's closed forms. A lane goes to the one-case solver's
// arithmetic where a slope, the determinant or the largest derivative is a
// difference that keeps fewer than four digits (the two would round it
// differently), or where the machine has no fused multiply-add.
// Included once per instruction set by pair_figures-inl.h.
#if defined(HEATCALC_MANY_GENERAL_CONDITION_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef HEATCALC_MANY_GENERAL_CONDITION_INL_H_
#undef HEATCALC_MANY_GENERAL_CONDITION_INL_H_
#else
#define HEATCALC_MANY_GENERAL_CONDITION_INL_H_
#endif

#include <hwy/highway.h>

#include "heatcalc_many/pair_condition-inl.h"

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// What the lanes of a block solve, for their condition.
enum class Posed { exitingPair, enteringPair, rating, sizing };

// The seven values the equations are written in (exact_diagnostics.cpp).
enum Value { uaValue, warmRateValue, coldRateValue, warmInValue, warmOutValue, coldInValue, coldOutValue, valueCount };

// One value's column of the two equations: the balance's and the rate's
// derivative by it.
template <class V>
struct Column {
  V balance, rate;
};

template <class D, class V>
HWY_INLINE Column<V> pick(D, hn::Mask<D> first, const Column<V>& a, const Column<V>& b) {
  return {hn::IfThenElse(first, a.balance, b.balance), hn::IfThenElse(first, a.rate, b.rate)};
}

// a d - b c with one rounding, and how large its terms are.
template <class V>
HWY_INLINE V crossDifference(V a, V d, V b, V c) {
  const V bc = hn::Mul(b, c);
  const V error = hn::NegMulAdd(b, c, bc);
  return hn::Add(hn::MulAdd(a, d, hn::Neg(bc)), error);
}
template <class V>
HWY_INLINE V crossSize(V a, V d, V b, V c) {
  return hn::Add(hn::Abs(hn::Mul(a, d)), hn::Abs(hn::Mul(b, c)));
}

// The condition of lanes solving `posed`: warm marks the entering pairs
// whose warm stream is solved, the sizings whose warm exit is.
template <Posed posed, class D, class V = hn::Vec<D>>
HWY_INLINE void generalCondition(D d, bool counter, hn::Mask<D> warm, V ua, V warmRate, V coldRate,
                                 V warmIn, V warmOut, V coldIn, V coldOut, V cpWarm, V cpCold, V& condition,
                                 hn::Mask<D>& known) {
  const V zero = hn::Zero(d);
  const auto [warmIsMin, phi, eNtu, byMin, byMax] = phiSlopes(d, counter, ua, warmRate, coldRate, known);
  const V phiWarm = hn::IfThenElse(warmIsMin, byMin, byMax), phiCold = hn::IfThenElse(warmIsMin, byMax, byMin);

  const V inlet = hn::Sub(warmIn, coldIn);
  const V warmChange = hn::Sub(warmIn, warmOut), coldChange = hn::Sub(coldOut, coldIn);
  const Column<V> column[valueCount] = {
      {zero, hn::Neg(hn::Mul(eNtu, inlet))},
      {warmChange, hn::Sub(warmChange, hn::Mul(phiWarm, inlet))},
      {hn::Neg(coldChange), hn::Neg(hn::Mul(phiCold, inlet))},
      {warmRate, hn::Sub(warmRate, phi)},
      {hn::Neg(warmRate), hn::Neg(warmRate)},
      {coldRate, phi},
      {hn::Neg(coldRate), zero},
  };

  // The unknowns, the given temperatures and what divides each derivative.
  Column<V> first, second, given[3];
  int givenCount = 3;
  bool bothCount = false;  // both unknowns' derivatives count
  V scale = hn::Set(d, 1.0);
  if constexpr (posed == Posed::enteringPair) {
    first = pick(d, warm, column[warmRateValue], column[coldRateValue]);
    second = pick(d, warm, column[warmInValue], column[coldInValue]);
    given[0] = pick(d, warm, column[warmOutValue], column[warmInValue]);
    given[1] = pick(d, warm, column[coldInValue], column[warmOutValue]);
    given[2] = column[coldOutValue];
    scale = hn::IfThenElse(warm, cpWarm, cpCold);
  } else if constexpr (posed == Posed::rating) {
    first = column[warmOutValue];
    second = column[coldOutValue];
    given[0] = column[warmInValue];
    given[1] = column[coldInValue];
    givenCount = 2;
    bothCount = true;
  } else {
    static_assert(posed == Posed::sizing, "an exiting pair's condition is pair_condition-inl.h's");
    first = column[uaValue];
    second = pick(d, warm, column[warmOutValue], column[coldOutValue]);
    given[0] = column[warmInValue];
    given[1] = column[coldInValue];
    given[2] = pick(d, warm, column[coldOutValue], column[warmOutValue]);
  }

  const V det = crossDifference(first.balance, second.rate, second.balance, first.rate);
  const V fourDigits = hn::Set(d, 1e-4);
  known = hn::And(known, hn::Ge(hn::Abs(det), hn::Mul(fourDigits, crossSize(first.balance, second.rate,
                                                                               second.balance, first.rate))));
  V largest = zero, largestSize = zero, largestDerivative = zero;
  for (int g = 0; g < givenCount; ++g) {
    const V b0 = hn::Neg(given[g].balance), b1 = hn::Neg(given[g].rate);
    const V firstTop = crossDifference(b0, second.rate, second.balance, b1);
    largest = hn::Max(largest, hn::Div(hn::Abs(hn::Div(firstTop, det)), scale));
    largestDerivative = hn::Max(largestDerivative, hn::Abs(firstTop));
    largestSize = hn::Max(largestSize, crossSize(b0, second.rate, second.balance, b1));
    if (!bothCount) continue;
    const V secondTop = crossDifference(first.balance, b1, b0, first.rate);
    largest = hn::Max(largest, hn::Abs(hn::Div(secondTop, det)));
    largestDerivative = hn::Max(largestDerivative, hn::Abs(secondTop));
    largestSize = hn::Max(largestSize, crossSize(first.balance, b1, b0, first.rate));
  }
  known = hn::And(known, hn::Ge(largestDerivative, hn::Mul(fourDigits, largestSize)));
  if (!HWY_NATIVE_FMA) known = hn::FirstN(d, 0);
  condition = hn::Mul(hn::Set(d, 0.01), largest);
}

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#endif
