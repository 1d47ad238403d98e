// The kernels of pair_kernel.h that need no iteration, rating and sizing,
// compiled once for every instruction set Highway targets and chosen at run
// time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "heatcalc_many/closed_form_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include "heatcalc/problem_fields.h"
#include "heatcalc_many/pair_figures-inl.h"
#include "heatcalc_many/pair_kernel.h"

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The NTU the relation needs for the effectiveness `target`, whose
// complement the temperatures give (arrangements.cpp's ntuFor with the
// table's closed-form inverses): counter flow
//   ln(1 + (1 - ratio) e / (1 - e)) / (1 - ratio),  e / (1 - e) at a ratio of 1,
// in the complement above an effectiveness of 1/2; parallel flow
//   -ln(1 - e (1 + ratio)) / (1 + ratio).
template <class D, class V = hn::Vec<D>>
HWY_INLINE V inverseNtu(D d, bool counter, V target, V complement, V ratio) {
  const V one = hn::Set(d, 1.0);
  if (!counter) {
    const V spread = hn::Add(one, ratio);
    return hn::Div(hn::Neg(hn::Log1p(d, hn::Neg(hn::Mul(target, spread)))), spread);
  }
  const auto nearOne = hn::Gt(target, hn::Set(d, 0.5));
  const V e = hn::IfThenElse(nearOne, hn::Sub(one, complement), target);
  const V slack = hn::IfThenElse(nearOne, complement, hn::Sub(one, target));
  const V odds = hn::Div(e, slack);
  const V spread = hn::Sub(one, ratio);
  const V general = hn::Div(hn::Log1p(d, hn::Div(hn::Mul(spread, e), slack)), spread);
  return hn::IfThenElse(hn::Eq(ratio, one), odds, general);
}

// Sizing, lanes i on (solveSizing): the heat from the given exit, the other
// exit from it, and UA from the NTU the effectiveness needs. warmSolved
// marks the lanes whose warm exit is the solved one. A lane whose
// effectiveness is 1 or more, or at or beyond the relation's limit, goes
// back with the rest the solver must word.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void sizeVector(D d, bool counter, double largestNtu, PairBlock& b, std::size_t i) {
  const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
  const auto warmSolved = warmSolvedLanes(d, b, i);
  Streams<V> v = loadStreams(d, b, i);
  const V warmRate = hn::Mul(v.flowWarm, v.cpWarm), coldRate = hn::Mul(v.flowCold, v.cpCold);
  const V heat = hn::IfThenElse(warmSolved, hn::Mul(coldRate, hn::Sub(v.coldOut, v.coldIn)),
                                hn::Mul(warmRate, hn::Sub(v.warmIn, v.warmOut)));
  v.coldOut = hn::IfThenElse(warmSolved, v.coldOut, hn::Add(v.coldIn, hn::Div(heat, coldRate)));
  v.warmOut = hn::IfThenElse(warmSolved, hn::Sub(v.warmIn, hn::Div(heat, warmRate)), v.warmOut);
  const auto warmIsMin = hn::Le(warmRate, coldRate);
  const V cMin = hn::IfThenElse(warmIsMin, warmRate, coldRate);
  const V ratio = hn::IfThenElse(warmIsMin, hn::Div(warmRate, coldRate), hn::Div(coldRate, warmRate));
  const V inlet = hn::Sub(v.warmIn, v.coldIn);
  const V required = hn::Div(heat, hn::Mul(cMin, inlet));
  // 1 - required from the cMin stream's exit, as the solver takes it.
  const V margin = hn::IfThenElse(warmIsMin, hn::Sub(v.warmOut, v.coldIn), hn::Sub(v.warmIn, v.coldOut));
  const V complement = hn::Div(margin, inlet);
  const V limit = counter ? one : hn::Div(one, hn::Add(one, ratio));
  auto found = hn::And(hn::And(hn::Gt(required, zero), hn::Lt(required, one)),
                       hn::And(hn::Gt(complement, zero), hn::Lt(required, limit)));
  found = hn::And(found, hn::Gt(ratio, zero));
  v.ua = hn::Mul(inverseNtu(d, counter, required, complement, ratio), cMin);
  // unphysicalReason: neither exit below absolute zero.
  found = hn::And(found,
                  hn::And(hn::Ge(v.warmOut, hn::Set(d, absoluteZero)), hn::Ge(v.coldOut, hn::Set(d, absoluteZero))));
  found = hn::And(found, hn::And(finite(d, v.ua), hn::Gt(v.ua, zero)));
  finishAnswer<Posed::sizing>(d, counter, largestNtu, b, i, v, heat, hn::Not(hn::FirstN(d, 0)), found, warmSolved);
}

void AnswerRatings(PairFlow flow, double largestNtu, PairBlock& b) {
  const hn::ScalableTag<double> d;
  const std::size_t width = hn::Lanes(d);
  padBlock(b, width);
  for (std::size_t i = 0; i < b.count; i += width) rateVector(d, flow == PairFlow::counter, largestNtu, b, i);
}

void AnswerSizings(PairFlow flow, double largestNtu, PairBlock& b) {
  const hn::ScalableTag<double> d;
  const std::size_t width = hn::Lanes(d);
  padBlock(b, width);
  for (std::size_t i = 0; i < b.count; i += width) sizeVector(d, flow == PairFlow::counter, largestNtu, b, i);
}

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace heatcalc::many {

HWY_EXPORT(AnswerRatings);
HWY_EXPORT(AnswerSizings);

void answerRatings(PairFlow flow, double largestNtu, PairBlock& block) {
  HWY_DYNAMIC_DISPATCH(AnswerRatings)(flow, largestNtu, block);
}

void answerSizings(PairFlow flow, double largestNtu, PairBlock& block) {
  HWY_DYNAMIC_DISPATCH(AnswerSizings)(flow, largestNtu, block);
}

}  // namespace heatcalc::many
#endif
