// The entering pairs' kernel of pair_kernel.h, compiled once for every
// instruction set Highway targets and chosen at run time; a file of its own
// so that the kernels build side by side.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "heatcalc_many/entering_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "heatcalc/problem_fields.h"
#include "heatcalc_many/entering_iteration-inl.h"
#include "heatcalc_many/pair_figures-inl.h"
#include "heatcalc_many/pair_kernel.h"

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The equation's terms of lanes i on, as the one-case solver's pairOf has
// them: the known stream's rate, NTU and change and the gap at the solved
// stream's exit. A lane they do not suit iterates on a stand-in whose root
// lies at r = 1, which the iteration leaves alone, and goes back.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void enteringTerms(D d, const PairBlock& b, std::size_t i, V& ntu, V& gap, V& change, V& knownRate,
                              hn::Mask<D>& suited) {
  const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
  const auto warm = hn::Gt(hn::Load(d, b.warmSolved.data() + i), zero);
  const V warmIn = hn::Load(d, b.warmIn.data() + i), warmOut = hn::Load(d, b.warmOut.data() + i);
  const V coldIn = hn::Load(d, b.coldIn.data() + i), coldOut = hn::Load(d, b.coldOut.data() + i);
  knownRate = hn::IfThenElse(warm, hn::Mul(hn::Load(d, b.flowCold.data() + i), hn::Load(d, b.cpCold.data() + i)),
                             hn::Mul(hn::Load(d, b.flowWarm.data() + i), hn::Load(d, b.cpWarm.data() + i)));
  change = hn::IfThenElse(warm, hn::Sub(coldOut, coldIn), hn::Sub(warmIn, warmOut));
  gap = hn::IfThenElse(warm, hn::Sub(warmOut, coldIn), hn::Sub(warmIn, coldOut));
  ntu = hn::Div(hn::Load(d, b.ua.data() + i), knownRate);
  suited = hn::And(hn::And(finite(d, ntu), hn::Gt(ntu, zero)), finite(d, knownRate));
  suited = hn::And(suited, hn::And(hn::And(finite(d, change), hn::Gt(change, zero)),
                                   hn::And(finite(d, gap), hn::Gt(gap, zero))));
  ntu = hn::IfThenElse(suited, ntu, one);
  gap = hn::IfThenElse(suited, gap, one);
  change = hn::IfThenElse(suited, change, one);
}

// Lanes i on, from the solved rates and where they were found
// (pairAnswerInPlace for an entering pair, then as an exiting pair's).
template <class D, class V = hn::Vec<D>>
HWY_INLINE void answerEntering(D d, bool counter, double largestNtu, PairBlock& b, std::size_t i, V knownRate,
                               V change, V solvedRate, hn::Mask<D> found) {
  const auto warm = warmSolvedLanes(d, b, i);
  Streams<V> v = loadStreams(d, b, i);
  const V heat = hn::Mul(knownRate, change);
  const V solvedChange = hn::Div(heat, solvedRate);
  v.warmIn = hn::IfThenElse(warm, hn::Add(v.warmOut, solvedChange), v.warmIn);
  v.coldIn = hn::IfThenElse(warm, v.coldIn, hn::Sub(v.coldOut, solvedChange));
  // unphysicalReason: the solved inlet above absolute zero.
  const V solvedInlet = hn::IfThenElse(warm, v.warmIn, v.coldIn);
  found = hn::And(found, hn::And(finite(d, solvedInlet), hn::Ge(solvedInlet, hn::Set(d, absoluteZero))));
  setSolvedFlow(d, warm, solvedRate, v.cpWarm, v.cpCold, v.flowWarm, v.flowCold, found);
  finishAnswer<Posed::enteringPair>(d, counter, largestNtu, b, i, v, heat, warm, found, warm);
}

// Vectors i on, `group` of them solved together.
template <std::size_t group, class D, class V = hn::Vec<D>>
HWY_INLINE void answerEnteringGroup(D d, bool counter, double largestNtu, double vanishingSlope, PairBlock& b,
                                    std::size_t i) {
  const std::size_t width = hn::Lanes(d);
  V ntu[group], gap[group], change[group], knownRate[group];
  hn::Mask<D> suited[group];
  LaneState<D> lanes[group];
  EnteringEquation<D> equations[group];
  for (std::size_t k = 0; k < group; ++k) {
    enteringTerms(d, b, i + k * width, ntu[k], gap[k], change[k], knownRate[k], suited[k]);
    equations[k].start(d, counter, vanishingSlope, ntu[k], gap[k], change[k], lanes[k]);
  }
  iterateLanes<group>(d, lanes, [&](std::size_t k, auto r, auto& g, auto& dg) {
    equations[k].evaluate(d, counter, lanes[k].branchA, r, g, dg);
  });
  for (std::size_t k = 0; k < group; ++k) {
    const LaneState<D>& l = lanes[k];
    const V solvedRate = hn::IfThenElse(l.branchA, hn::Mul(l.r, knownRate[k]), hn::Div(knownRate[k], l.r));
    // A root where G is nearly flat (its relative shift per unit of
    // rounding in G beyond 1e5) is the one-case solver's: there the
    // last digits of either solver are rounding's, and a figure's text could
    // round differently.
    const V scale = hn::Add(hn::Add(gap[k], change[k]), hn::Mul(gap[k], l.r));
    const auto conditioned = hn::Le(scale, hn::Mul(hn::Set(d, 1e5), hn::Abs(hn::Mul(l.slope, l.r))));
    const auto found = hn::And(hn::And(suited[k], conditioned), hn::And(l.open, l.settled));
    answerEntering(d, counter, largestNtu, b, i + k * width, knownRate[k], change[k], solvedRate, found);
  }
}

void AnswerEnteringPairs(PairFlow flow, double largestNtu, PairBlock& b) {
  const hn::ScalableTag<double> d;
  const std::size_t width = hn::Lanes(d);
  const bool counter = flow == PairFlow::counter;
  // The solver's D (exact_pairs.cpp): the limit 1 of counter flow meets 1
  // faster than the ratio, parallel flow's 1 / (1 + ratio) falls from 1 at
  // the ratio's own rate.
  const double vanishingSlope = counter ? 0 : 1;
  constexpr std::size_t group = 2;
  padBlock(b, group * width);
  for (std::size_t i = 0; i < b.count; i += group * width)
    answerEnteringGroup<group>(d, counter, largestNtu, vanishingSlope, b, i);
}

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace heatcalc::many {

HWY_EXPORT(AnswerEnteringPairs);

void answerEnteringPairs(PairFlow flow, double largestNtu, PairBlock& block) {
  HWY_DYNAMIC_DISPATCH(AnswerEnteringPairs)(flow, largestNtu, block);
}

}  // namespace heatcalc::many
#endif
