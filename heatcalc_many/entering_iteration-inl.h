// The lock-step iteration of the entering pairs of counter and parallel flow
// for one vector of lanes: the equation the one-case solver solves
// (heatcalc/exact_pairs.cpp's enteringExcess), with its slope from dual
// numbers, through pair_iteration-inl.h's bracketed Newton steps.
//
// The known stream (rate C, NTU N = UA / C, temperature change `change`)
// and the gap a between the solved stream's exit and the known stream's
// inlet fix everything but the solved rate c. On branch A (the solved
// stream is cMin) r = c / C and the relation is taken at NTU N / r; on
// branch B (the known stream is cMin) r = C / c and it is taken at NTU N;
// in both at ratio r. The temperatures need an effectiveness of
// change / S, S = a r + change (A) or a + change r (B), and the equation is
//   G = e S - change,  or  slack S - (1 - e) S  where that need is above 1/2,
// with slack S = a r (A) or a + change r - change (B): the sign of the
// solver's excess (e - need) / slack, with no cancellation near e = 1. G
// falls in r on branch A and rises on B, so g = -G (A) or G (B) rises on
// both.
#if defined(HEATCALC_MANY_ENTERING_ITERATION_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef HEATCALC_MANY_ENTERING_ITERATION_INL_H_
#undef HEATCALC_MANY_ENTERING_ITERATION_INL_H_
#else
#define HEATCALC_MANY_ENTERING_ITERATION_INL_H_
#endif

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "heatcalc_many/pair_iteration-inl.h"

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// A lane's value and its slope in r.
template <class V>
struct Sloped {
  V value, slope;
};

// The relation's effectiveness e and complement 1 - e at (ntu, r), with
// their slopes in r, in the groupings of arrangement_forms.h: counter flow
// e = h / (1 + r h), 1 - e = exp(-x) / (1 + r h), h = ntu g(x),
// g = -expm1(-x) / x (its series below 1e-5), x = ntu (1 - r); parallel
// flow e = -expm1(-x) / (1 + r), 1 - e = (r + exp(-x)) / (1 + r),
// x = ntu (1 + r).
template <class D, class V = hn::Vec<D>>
HWY_INLINE void relationInR(D d, bool counter, V r, Sloped<V> ntu, Sloped<V>& e, Sloped<V>& complement) {
  const V one = hn::Set(d, 1.0);
  const V spread = counter ? hn::Sub(one, r) : hn::Add(one, r);
  const V spreadSlope = counter ? hn::Neg(one) : one;
  const Sloped<V> x{hn::Mul(ntu.value, spread), hn::MulAdd(ntu.slope, spread, hn::Mul(ntu.value, spreadSlope))};
  // exp(-x) itself, not 1 + expm1(-x): the complement takes it with full
  // relative precision where it is small; expm1(-x) from it where that
  // loses nothing.
  const V decay = hn::Exp(d, hn::Neg(x.value));
  const V em = hn::IfThenElse(hn::Gt(x.value, hn::Set(d, 0.5)), hn::Sub(decay, one), hn::Expm1(d, hn::Neg(x.value)));
  const V decaySlope = hn::Neg(hn::Mul(decay, x.slope));
  if (!counter) {
    const V reciprocal = hn::Div(one, spread);
    e.value = hn::Neg(hn::Mul(em, reciprocal));
    e.slope = hn::Mul(hn::Sub(hn::Neg(decaySlope), e.value), reciprocal);
    complement.value = hn::Mul(hn::Add(r, decay), reciprocal);
    complement.slope = hn::Mul(hn::Sub(hn::Add(one, decaySlope), complement.value), reciprocal);
    return;
  }
  const auto series = hn::Lt(x.value, hn::Set(d, 1e-5));
  const V inverseX = hn::Div(one, x.value);
  const V quotient = hn::Neg(hn::Mul(em, inverseX));
  const V quotientSlope = hn::Mul(hn::Sub(hn::Neg(decaySlope), hn::Mul(quotient, x.slope)), inverseX);
  const V third = hn::Set(d, 1.0 / 3), sixth = hn::Set(d, 1.0 / 6), half = hn::Set(d, 0.5);
  const V seriesValue = hn::Add(hn::Sub(one, hn::Mul(x.value, half)), hn::Mul(hn::Mul(x.value, x.value), sixth));
  const V seriesSlope = hn::Mul(hn::Sub(hn::Mul(x.value, third), half), x.slope);
  const Sloped<V> g{hn::IfThenElse(series, seriesValue, quotient), hn::IfThenElse(series, seriesSlope, quotientSlope)};
  const Sloped<V> h{hn::Mul(ntu.value, g.value), hn::MulAdd(ntu.slope, g.value, hn::Mul(ntu.value, g.slope))};
  const Sloped<V> denominator{hn::MulAdd(r, h.value, one), hn::MulAdd(r, h.slope, h.value)};
  const V reciprocal = hn::Div(one, denominator.value);
  e.value = hn::Mul(h.value, reciprocal);
  e.slope = hn::Mul(hn::NegMulAdd(e.value, denominator.slope, h.slope), reciprocal);
  complement.value = hn::Mul(decay, reciprocal);
  complement.slope = hn::Mul(hn::NegMulAdd(complement.value, denominator.slope, decaySlope), reciprocal);
}

// G of the header (not yet signed) and its slope from the relation at r
// and the temperatures' need: S, slack S and the known change.
template <class V>
HWY_INLINE Sloped<V> enteringGap(const Sloped<V>& e, const Sloped<V>& complement, const Sloped<V>& need,
                                 const Sloped<V>& slack, V change) {
  // The need change / S is above 1/2 where 2 change > S.
  const auto nearOne = hn::Gt(hn::Add(change, change), need.value);
  const V byComplement = hn::NegMulAdd(complement.value, need.value, slack.value);
  const V byComplementSlope =
      hn::Sub(slack.slope, hn::MulAdd(complement.slope, need.value, hn::Mul(complement.value, need.slope)));
  const V byEffectiveness = hn::MulSub(e.value, need.value, change);
  const V byEffectivenessSlope = hn::MulAdd(e.slope, need.value, hn::Mul(e.value, need.slope));
  return {hn::IfThenElse(nearOne, byComplement, byEffectiveness),
          hn::IfThenElse(nearOne, byComplementSlope, byEffectivenessSlope)};
}

template <class D>
struct EnteringEquation {
  using V = hn::Vec<D>;
  V ntu, gap, change;

  // G on each lane's branch at r, with its slope.
  HWY_INLINE Sloped<V> raw(D d, bool counter, hn::Mask<D> branchA, V r) const {
    const V zero = hn::Zero(d);
    const V inverse = hn::Div(hn::Set(d, 1.0), r);
    const V ntuA = hn::Mul(ntu, inverse);
    const Sloped<V> laneNtu{hn::IfThenElse(branchA, ntuA, ntu),
                            hn::IfThenElse(branchA, hn::Neg(hn::Mul(ntuA, inverse)), zero)};
    Sloped<V> e, complement;
    relationInR(d, counter, r, laneNtu, e, complement);
    const V gapR = hn::Mul(gap, r), changeR = hn::Mul(change, r);
    const Sloped<V> need{hn::IfThenElse(branchA, hn::Add(gapR, change), hn::Add(gap, changeR)),
                         hn::IfThenElse(branchA, gap, change)};
    const Sloped<V> slack{hn::IfThenElse(branchA, gapR, hn::Sub(hn::Add(gap, changeR), change)), need.slope};
    return enteringGap(e, complement, need, slack, change);
  }

  // The lanes' branches and where a root lies inside them. vanishingSlope:
  // the solver's D, how close (per kelvin of the known change) a vanishing
  // solved flow's exit comes to the known stream's inlet.
  HWY_INLINE void start(D d, bool counter, double vanishingSlope, V laneNtu, V laneGap, V laneChange,
                        LaneState<D>& lanes) {
    ntu = laneNtu;
    gap = laneGap;
    change = laneChange;
    const V one = hn::Set(d, 1.0);
    const V atOne = raw(d, counter, hn::Not(hn::FirstN(d, 0)), one).value;
    const auto branchA = hn::Lt(atOne, hn::Zero(d));
    // Branch A's root exists where a vanishing solved flow leaves beyond the
    // given exit; a lane within rounding of that limit is the solver's.
    const auto reachesA = hn::Lt(hn::Mul(change, hn::Set(d, vanishingSlope * (1 + 1e-9))), gap);
    // Branch B's where an unlimited solved flow does more than the need.
    const V em = hn::Expm1(d, hn::Neg(ntu));
    const V unlimited = hn::IfThenElse(hn::Gt(hn::Add(change, change), gap),
                                       hn::NegMulAdd(hn::Add(one, em), gap, hn::Sub(gap, change)),
                                       hn::NegMulAdd(em, gap, hn::Neg(change)));
    const auto reachesB = hn::Lt(unlimited, hn::Mul(hn::Set(d, -1e-12), hn::Add(gap, change)));
    lanes.begin(d, branchA,
                hn::And(hn::Ne(atOne, hn::Zero(d)), hn::Or(hn::And(branchA, reachesA), hn::AndNot(branchA, reachesB))));
  }

  HWY_INLINE void evaluate(D d, bool counter, hn::Mask<D> branchA, V r, V& g, V& dg) const {
    const Sloped<V> G = raw(d, counter, branchA, r);
    g = hn::IfThenElse(branchA, hn::Neg(G.value), G.value);
    dg = hn::IfThenElse(branchA, hn::Neg(G.slope), G.slope);
  }
};

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#endif
