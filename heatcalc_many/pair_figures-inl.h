// The answer of one vector of exiting pairs from the solved capacity rates:
// the same values and figures, in the same order of operations, as the
// one-case solver's pairAnswerInPlace, addDiagnostics (the balance) and
// addLogMean, and the checks of completeSound and solveMany's nearly closed
// ends, so that a lane is answered here only where that solver would answer
// it the same way. Included once per instruction set by pair_kernel.cpp.
// The iteration is pair_iteration-inl.h's.
#if defined(HEATCALC_MANY_PAIR_FIGURES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef HEATCALC_MANY_PAIR_FIGURES_INL_H_
#undef HEATCALC_MANY_PAIR_FIGURES_INL_H_
#else
#define HEATCALC_MANY_PAIR_FIGURES_INL_H_
#endif

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include <limits>

#include "heatcalc/problem_fields.h"
#include "heatcalc_many/general_condition-inl.h"
#include "heatcalc_many/pair_condition-inl.h"
#include "heatcalc_many/pair_iteration-inl.h"
#include "heatcalc_many/pair_kernel.h"

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// ln(1 + u) / u, 1 at u = 0 (log_mean.cpp's logRatio).
template <class D, class V = hn::Vec<D>>
HWY_INLINE V logRatio(D d, V u) {
  return hn::IfThenElse(hn::Eq(u, hn::Zero(d)), hn::Set(d, 1.0), hn::Div(hn::Log1p(d, u), u));
}

template <class D, class V = hn::Vec<D>>
HWY_INLINE hn::Mask<D> finite(D d, V x) {
  return hn::Lt(hn::Abs(x), hn::Set(d, std::numeric_limits<double>::infinity()));
}

// One vector of a block's lanes: every stream value, with what is solved
// filled in as the answer goes.
template <class V>
struct Streams {
  V ua, cpWarm, cpCold, flowWarm, flowCold, warmIn, warmOut, coldIn, coldOut;
};

template <class D, class V = hn::Vec<D>>
HWY_INLINE Streams<V> loadStreams(D d, const PairBlock& b, std::size_t i) {
  return {hn::Load(d, b.ua.data() + i),       hn::Load(d, b.cpWarm.data() + i),  hn::Load(d, b.cpCold.data() + i),
          hn::Load(d, b.flowWarm.data() + i), hn::Load(d, b.flowCold.data() + i), hn::Load(d, b.warmIn.data() + i),
          hn::Load(d, b.warmOut.data() + i),  hn::Load(d, b.coldIn.data() + i),  hn::Load(d, b.coldOut.data() + i)};
}

// The lanes whose warm stream (a sizing: warm exit) is the solved one.
template <class D>
HWY_INLINE hn::Mask<D> warmSolvedLanes(D d, const PairBlock& b, std::size_t i) {
  return hn::Gt(hn::Load(d, b.warmSolved.data() + i), hn::Zero(d));
}

// The answer of lanes i on from its values (heat, flows and exits): the
// figures, the balance, the log mean, the checks (`found` the caller's own
// so far) and the stores. A tie of the rates limits on tieWarm's side; the
// condition is taken here too as the lanes are posed (warm: a pair's warm
// stream solved, a sizing's warm exit).
template <Posed posed, class D, class V = hn::Vec<D>, class M = hn::Mask<D>>
HWY_INLINE void finishAnswer(D d, bool counter, double largestNtu, PairBlock& b, std::size_t i,
                             const Streams<V>& values, V heat, M tieWarm, M found, M warm) {
  const auto& [ua, cpWarm, cpCold, flowWarm, flowCold, warmIn, warmOut, coldIn, coldOut] = values;
  const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
  // finishSolutionInPlace: the rates again from the flows; a tie goes to
  // tieWarm's side.
  const V warmRate = hn::Mul(flowWarm, cpWarm), coldRate = hn::Mul(flowCold, cpCold);
  const auto warmLimits = hn::Or(hn::Lt(warmRate, coldRate), hn::And(hn::Eq(warmRate, coldRate), tieWarm));
  const V cMin = hn::IfThenElse(warmLimits, warmRate, coldRate);
  const V cMax = hn::IfThenElse(warmLimits, coldRate, warmRate);
  const V ratio = hn::Div(cMin, cMax);
  const V ntu = hn::Div(ua, cMin);
  const V effectiveness = hn::Div(heat, hn::Mul(cMin, hn::Sub(warmIn, coldIn)));
  const V balance = hn::Sub(hn::Mul(warmRate, hn::Sub(warmIn, warmOut)), hn::Mul(coldRate, hn::Sub(coldOut, coldIn)));

  // addLogMean, where both ends are open (the lanes where they are not go
  // back below).
  const V d1 = hn::Sub(warmIn, coldOut), d2 = hn::Sub(warmOut, coldIn);
  const V lmtd = hn::Div(d2, logRatio(d, hn::Div(hn::Sub(d1, d2), d2)));
  V correction = one;
  auto soundCorrection = hn::Gt(ntu, zero);
  if (!counter) {
    const V slack = hn::Sub(one, effectiveness);
    const V u = hn::Div(hn::Mul(hn::Sub(one, ratio), effectiveness), slack);
    correction = hn::Div(hn::Mul(logRatio(d, u), effectiveness), hn::Mul(ntu, slack));
    soundCorrection = hn::And(soundCorrection, hn::And(hn::Gt(effectiveness, zero), hn::Lt(effectiveness, one)));
  }

  // completeSound (the caller checks what depends on the unknown): NTU
  // within the relation's range, every value and figure finite; and the
  // ends open by more than a millionth of the temperatures, nearer which the
  // last digits decide whether the log-mean difference exists.
  auto sound = hn::And(found, soundCorrection);
  sound = hn::And(sound, hn::Le(ntu, hn::Set(d, largestNtu)));
  for (const V x : {flowWarm, flowCold, warmOut, coldOut, heat, ntu, cMin, cMax, ratio, effectiveness, balance})
    sound = hn::And(sound, finite(d, x));
  const V smallerEnd = hn::Min(d1, d2);
  sound = hn::And(sound, hn::Gt(smallerEnd, hn::Mul(hn::Set(d, 1e-6), hn::Add(hn::Abs(warmIn), hn::Abs(coldIn)))));

  V condition = zero;
  auto conditionKnown = hn::FirstN(d, 0);
  if constexpr (posed == Posed::exitingPair) {
    if (b.withCondition)
      pairCondition(d, counter, warm, ua, warmRate, coldRate, hn::Sub(warmIn, coldIn), hn::Sub(warmIn, warmOut),
                    cpWarm, cpCold, condition, conditionKnown);
  } else if (b.withCondition) {
    generalCondition<posed>(d, counter, warm, ua, warmRate, coldRate, warmIn, warmOut, coldIn, coldOut, cpWarm, cpCold,
                            condition, conditionKnown);
  }

  hn::Store(condition, d, b.condition.data() + i);
  // The values, with whatever the lanes solved.
  hn::Store(ua, d, b.ua.data() + i);
  hn::Store(warmIn, d, b.warmIn.data() + i);
  hn::Store(coldIn, d, b.coldIn.data() + i);
  hn::Store(flowWarm, d, b.flowWarm.data() + i);
  hn::Store(flowCold, d, b.flowCold.data() + i);
  hn::Store(warmOut, d, b.warmOut.data() + i);
  hn::Store(coldOut, d, b.coldOut.data() + i);
  hn::Store(heat, d, b.heat.data() + i);
  hn::Store(ntu, d, b.answerNtu.data() + i);
  hn::Store(cMin, d, b.cMin.data() + i);
  hn::Store(cMax, d, b.cMax.data() + i);
  hn::Store(ratio, d, b.capacityRatio.data() + i);
  hn::Store(effectiveness, d, b.effectiveness.data() + i);
  hn::Store(balance, d, b.balanceResidual.data() + i);
  hn::Store(lmtd, d, b.lmtd.data() + i);
  hn::Store(correction, d, b.lmtdCorrection.data() + i);
  HWY_ALIGN double flags[3][HWY_MAX_BYTES / sizeof(double)];
  hn::Store(hn::IfThenElseZero(warmLimits, one), d, flags[0]);
  hn::Store(hn::IfThenElseZero(sound, one), d, flags[1]);
  hn::Store(hn::IfThenElseZero(conditionKnown, one), d, flags[2]);
  for (std::size_t lane = 0; lane < hn::Lanes(d); ++lane) {
    b.warmLimits[i + lane] = flags[0][lane] != 0;
    b.sound[i + lane] = flags[1][lane] != 0;
    b.conditionKnown[i + lane] = flags[2][lane] != 0;
  }
}

// A pair's solved flow from its capacity rate (warm: the warm stream's),
// `found` cleared where either flow would vanish beside the other
// (unphysicalReason).
template <class D, class V = hn::Vec<D>, class M = hn::Mask<D>>
HWY_INLINE void setSolvedFlow(D d, M warm, V solvedRate, V cpWarm, V cpCold, V& flowWarm, V& flowCold, M& found) {
  flowWarm = hn::IfThenElse(warm, hn::Div(solvedRate, cpWarm), flowWarm);
  flowCold = hn::IfThenElse(warm, flowCold, hn::Div(solvedRate, cpCold));
  const V solvedFlow = hn::IfThenElse(warm, flowWarm, flowCold), otherFlow = hn::IfThenElse(warm, flowCold, flowWarm);
  const V share = hn::Set(d, smallestFlowShare);
  found = hn::And(found, hn::And(hn::Ge(solvedFlow, hn::Mul(share, otherFlow)),
                                 hn::Ge(otherFlow, hn::Mul(share, solvedFlow))));
}

// The iteration's terms of lanes i on, as the one-case solver's pairOf has
// them: the known stream's rate, NTU and asked effectiveness. A lane they do
// not suit (an NTU or rate out of range, an effectiveness not inside
// (0, 1)) iterates on a harmless stand-in and goes back.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void iterationTerms(D d, const PairBlock& b, std::size_t i, V& ntu, V& target, V& knownRate,
                               hn::Mask<D>& suited) {
  const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
  const auto warm = hn::Gt(hn::Load(d, b.warmSolved.data() + i), zero);
  const V warmIn = hn::Load(d, b.warmIn.data() + i), coldIn = hn::Load(d, b.coldIn.data() + i);
  knownRate = hn::IfThenElse(warm, hn::Mul(hn::Load(d, b.flowCold.data() + i), hn::Load(d, b.cpCold.data() + i)),
                             hn::Mul(hn::Load(d, b.flowWarm.data() + i), hn::Load(d, b.cpWarm.data() + i)));
  const V knownChange = hn::IfThenElse(warm, hn::Sub(hn::Load(d, b.coldOut.data() + i), coldIn),
                                       hn::Sub(warmIn, hn::Load(d, b.warmOut.data() + i)));
  ntu = hn::Div(hn::Load(d, b.ua.data() + i), knownRate);
  target = hn::Div(knownChange, hn::Sub(warmIn, coldIn));
  suited = hn::And(hn::And(finite(d, ntu), hn::Gt(ntu, zero)),
                   hn::And(hn::And(hn::Gt(target, zero), hn::Lt(target, one)), finite(d, knownRate)));
  ntu = hn::IfThenElse(suited, ntu, one);
  target = hn::IfThenElse(suited, target, hn::Set(d, 0.25));
}

// Lanes i on, from the solved rates and where they were found: writes the
// values, figures and flags.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void answerVector(D d, bool counter, double largestNtu, PairBlock& b, std::size_t i, V solvedRate,
                             hn::Mask<D> found) {
  const auto warm = warmSolvedLanes(d, b, i);
  Streams<V> v = loadStreams(d, b, i);
  const V knownRate = hn::IfThenElse(warm, hn::Mul(v.flowCold, v.cpCold), hn::Mul(v.flowWarm, v.cpWarm));
  const V knownChange = hn::IfThenElse(warm, hn::Sub(v.coldOut, v.coldIn), hn::Sub(v.warmIn, v.warmOut));

  // pairAnswerInPlace: the heat from the known stream, the solved stream's
  // exit and flow from its rate.
  const V heat = hn::Mul(knownRate, knownChange);
  const V solvedChange = hn::Div(heat, solvedRate);
  v.warmOut = hn::IfThenElse(warm, hn::Sub(v.warmIn, solvedChange), v.warmOut);
  v.coldOut = hn::IfThenElse(warm, v.coldOut, hn::Add(v.coldIn, solvedChange));
  // unphysicalReason: the solved exit above absolute zero.
  found = hn::And(found, hn::Ge(hn::IfThenElse(warm, v.warmOut, v.coldOut), hn::Set(d, absoluteZero)));
  setSolvedFlow(d, warm, solvedRate, v.cpWarm, v.cpCold, v.flowWarm, v.flowCold, found);
  finishAnswer<Posed::exitingPair>(d, counter, largestNtu, b, i, v, heat, warm, found, warm);
}

// Rating, lanes i on (solveRating): the heat from the relation at the
// given rates, both exits from it; a tie limits on the warm side.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void rateVector(D d, bool counter, double largestNtu, PairBlock& b, std::size_t i) {
  Streams<V> v = loadStreams(d, b, i);
  const V warmRate = hn::Mul(v.flowWarm, v.cpWarm), coldRate = hn::Mul(v.flowCold, v.cpCold);
  const auto warmIsMin = hn::Le(warmRate, coldRate);
  const V cMin = hn::IfThenElse(warmIsMin, warmRate, coldRate), cMax = hn::IfThenElse(warmIsMin, coldRate, warmRate);
  const V heat = hn::Mul(hn::Mul(stableEffectiveness(d, counter, hn::Div(v.ua, cMin), hn::Div(cMin, cMax)), cMin),
                         hn::Sub(v.warmIn, v.coldIn));
  v.warmOut = hn::Sub(v.warmIn, hn::Div(heat, warmRate));
  v.coldOut = hn::Add(v.coldIn, hn::Div(heat, coldRate));
  // unphysicalReason: neither exit below absolute zero.
  const auto found =
      hn::And(hn::Ge(v.warmOut, hn::Set(d, absoluteZero)), hn::Ge(v.coldOut, hn::Set(d, absoluteZero)));
  finishAnswer<Posed::rating>(d, counter, largestNtu, b, i, v, heat, hn::Not(hn::FirstN(d, 0)), found, found);
}

// Vectors i on, `group` of them solved together (pair_iteration-inl.h).
template <std::size_t group, class D, class V = hn::Vec<D>>
HWY_INLINE void answerGroup(D d, bool counter, double largestNtu, PairBlock& b, std::size_t i) {
  const std::size_t width = hn::Lanes(d);
  V ntu[group], target[group], knownRate[group], solvedRate[group];
  hn::Mask<D> suited[group], found[group];
  for (std::size_t k = 0; k < group; ++k) iterationTerms(d, b, i + k * width, ntu[k], target[k], knownRate[k], suited[k]);
  solveVectors<group>(d, counter, ntu, target, knownRate, solvedRate, found);
  for (std::size_t k = 0; k < group; ++k)
    answerVector(d, counter, largestNtu, b, i + k * width, solvedRate[k], hn::And(found[k], suited[k]));
}

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#endif
