// The lock-step iteration of pair_kernel.h for one vector of lanes.
//
// The equation is the one the one-case solver solves (heatcalc/exact_pairs.cpp),
// written in the known stream's terms: with its NTU N fixed, its temperature
// effectiveness P falls as the ratio R = known rate / solved rate rises, from
// 1 - exp(-N) at R = 0 (an unlimited solved flow) towards 0. The root is
// sought on one of two branches so that the solved rate comes to full
// relative precision: r = R on [0, 1] where P(1) lies below the target
// (branch B, the solved stream is cMax), r = 1 / R on [0, 1] above it
// (branch A, the solved stream is cMin). With em = expm1(-x):
//   counter flow,  x = N (1 - r) (B) or N (1 - r) / r (A):
//     P = -em / ((1 - r) - r em) (B),  -r em / ((1 - r) - r em) (A);
//   parallel flow, x = N (1 + r) (B) or N (1 + r) / r (A):
//     P = -em / (1 + r) (B),  -r em / (1 + r) (A);
// the same groupings as the relations' own (arrangement_forms.h), with their
// derivatives in r in closed form. g = +-(P - target) rises on both branches;
// each step is Newton's, or the bracket's midpoint where Newton would leave
// the bracket, and the bracket shrinks to the side of each new point, so a
// lane converges whatever its start. A lane stops on a Newton step after
// which the next would be below rounding (taking it), or when the step or
// the bracket has closed to four units in the last place of r.
#if defined(HEATCALC_MANY_PAIR_ITERATION_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef HEATCALC_MANY_PAIR_ITERATION_INL_H_
#undef HEATCALC_MANY_PAIR_ITERATION_INL_H_
#else
#define HEATCALC_MANY_PAIR_ITERATION_INL_H_
#endif

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include <limits>

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// The most steps a lane may take before the one-case solver takes it over.
constexpr int mostSteps = 60;


template <class D, class V = hn::Vec<D>, class M = hn::Mask<D>>
HWY_INLINE void effectivenessAndSlope(D d, bool counter, M branchA, V ntu, V r, V& p, V& slope) {
  const V one = hn::Set(d, 1.0);
  const V inverse = hn::Div(one, r);
  const V spread = counter ? hn::Sub(one, r) : hn::Add(one, r);
  const V x = hn::IfThenElse(branchA, hn::Mul(hn::Mul(ntu, spread), inverse), hn::Mul(ntu, spread));
  // dx/dr: -N or N on branch B, -N / r^2 on branch A.
  const V dxB = counter ? hn::Neg(ntu) : ntu;
  const V dx = hn::IfThenElse(branchA, hn::Neg(hn::Mul(ntu, hn::Mul(inverse, inverse))), dxB);
  const V em = hn::Expm1(d, hn::Neg(x));
  const V dem = hn::Neg(hn::Mul(hn::Add(one, em), dx));
  const V numerator = hn::IfThenElse(branchA, hn::Neg(hn::Mul(r, em)), hn::Neg(em));
  const V dNumerator = hn::IfThenElse(branchA, hn::Neg(hn::Add(em, hn::Mul(r, dem))), hn::Neg(dem));
  V denominator, dDenominator;
  if (counter) {
    denominator = hn::Sub(spread, hn::Mul(r, em));
    dDenominator = hn::Sub(hn::Neg(hn::Add(one, em)), hn::Mul(r, dem));
  } else {
    denominator = spread;
    dDenominator = one;
  }
  // One division serves the quotient and its slope.
  const V reciprocal = hn::Div(one, denominator);
  p = hn::Mul(numerator, reciprocal);
  slope = hn::Mul(hn::Sub(dNumerator, hn::Mul(p, dDenominator)), reciprocal);
}

template <class D, class V = hn::Vec<D>>
HWY_INLINE V effectivenessAtOne(D d, bool counter, V ntu) {
  const V one = hn::Set(d, 1.0), two = hn::Set(d, 2.0);
  if (counter) return hn::Div(ntu, hn::Add(one, ntu));
  return hn::Div(hn::Neg(hn::Expm1(d, hn::Neg(hn::Mul(two, ntu)))), two);
}

// One vector's lanes through a bracketed Newton iteration of an equation
// g(r) = 0 on [0, 1] whose g rises in r on each lane's branch: each step is
// Newton's, or the bracket's midpoint where Newton would leave the bracket,
// and the bracket shrinks to the side of each new point.
template <class D>
struct LaneState {
  using V = hn::Vec<D>;
  using M = hn::Mask<D>;
  V low, high, r;
  V slope;     // g's slope at the last point a running lane took
  V previous;  // the point before it (NaN before the first step)
  M branchA, open, converged, settled;

  // open: the lanes with a root inside (0, 1) on their branch.
  HWY_INLINE void begin(D d, M laneBranchA, M laneOpen) {
    branchA = laneBranchA;
    open = laneOpen;
    low = hn::Zero(d);
    high = hn::Set(d, 1.0);
    r = hn::Set(d, 0.5);
    slope = hn::Zero(d);
    previous = hn::Set(d, std::numeric_limits<double>::quiet_NaN());
    converged = hn::Not(open);
    settled = hn::FirstN(d, 0);
  }

  // evaluate(r, g, dg): g and its slope at r, on each lane's branch.
  template <class Evaluate>
  HWY_INLINE void step(D d, Evaluate&& evaluate) {
    const V zero = hn::Zero(d), half = hn::Set(d, 0.5);
    const V ulps = hn::Set(d, 4 * std::numeric_limits<double>::epsilon());
    V g, dg;
    evaluate(r, g, dg);
    low = hn::IfThenElse(hn::Lt(g, zero), r, low);
    high = hn::IfThenElse(hn::Gt(g, zero), r, high);
    const V newton = hn::Sub(r, hn::Div(g, dg));
    const V newtonStep = hn::Sub(newton, r);
    // A Newton step ends the lane with the point it reaches where the step
    // after it would be below rounding: Newton's error after a step e is
    // about g'' / (2 g') e^2, g'' taken from the slopes at this point and the
    // one before. A step within rounding ends it too. Either ends the lane
    // even where it would step out of the bracket: near the root g is
    // rounding's, and where every step came from one side that side's end
    // is r itself.
    const V tolerance = hn::Mul(ulps, r);
    // |g'' / (2 g')| e^2 <= epsilon r, multiplied out.
    const V curvatureStep = hn::Mul(hn::Abs(hn::Sub(dg, slope)), hn::Mul(newtonStep, newtonStep));
    const V bound = hn::Mul(hn::Mul(hn::Set(d, 2 * std::numeric_limits<double>::epsilon()), r),
                            hn::Mul(hn::Abs(dg), hn::Abs(hn::Sub(r, previous))));
    const auto exact = hn::Eq(g, zero);
    const auto smallNewton = hn::Or(hn::Le(hn::Abs(newtonStep), tolerance), hn::Le(curvatureStep, bound));
    const auto inside = hn::Or(smallNewton, hn::And(hn::Gt(newton, low), hn::Lt(newton, high)));
    const V next = hn::IfThenElse(inside, newton, hn::Mul(half, hn::Add(low, high)));
    // Or the bracket has closed in on r.
    const auto small = hn::Or(hn::Or(exact, smallNewton), hn::Le(hn::Abs(hn::Sub(next, r)), tolerance));
    // Lanes that finish now keep their last Newton step (or r itself where g
    // is exactly 0); lanes that finished before keep what they had, so a
    // lane's steps are its own whatever the others do.
    const auto finishing = hn::AndNot(converged, small);
    slope = hn::IfThenElse(converged, slope, dg);
    previous = hn::IfThenElse(converged, previous, r);
    r = hn::IfThenElse(converged, r, hn::IfThenElse(exact, r, next));
    converged = hn::Or(converged, finishing);
    settled = hn::Or(settled, finishing);
  }
};

// Runs `group` vectors' lanes to the end: until every lane has converged or
// the steps run out. evaluate(k, r, g, dg) is vector k's equation.
template <std::size_t group, class D, class Evaluate>
HWY_INLINE void iterateLanes(D d, LaneState<D> (&lanes)[group], Evaluate&& evaluate) {
  const auto running = [&] {
    for (std::size_t k = 0; k < group; ++k)
      if (!hn::AllTrue(d, lanes[k].converged)) return true;
    return false;
  };
  for (int step = 0; step < mostSteps && running(); ++step)
    for (std::size_t k = 0; k < group; ++k)
      lanes[k].step(d, [&](auto r, auto& g, auto& dg) { evaluate(k, r, g, dg); });
}

// The exiting pair's equation on one vector: g = +-(P - target).
template <class D>
struct ExitingEquation {
  using V = hn::Vec<D>;
  V ntu, target, sign;

  // The lanes' branches and where a root lies inside them.
  HWY_INLINE void start(D d, bool counter, V laneNtu, V laneTarget, LaneState<D>& lanes) {
    const V one = hn::Set(d, 1.0);
    ntu = laneNtu;
    target = laneTarget;
    const V atOne = effectivenessAtOne(d, counter, ntu);
    const auto branchA = hn::Gt(atOne, target);
    // Branch B needs an unlimited solved flow to do more than the target.
    const V unlimited = hn::Neg(hn::Expm1(d, hn::Neg(ntu)));
    sign = hn::IfThenElse(branchA, one, hn::Neg(one));
    lanes.begin(d, branchA, hn::And(hn::Ne(atOne, target), hn::Or(branchA, hn::Gt(unlimited, target))));
  }

  HWY_INLINE void evaluate(D d, bool counter, hn::Mask<D> branchA, V r, V& g, V& dg) const {
    V p, slope;
    effectivenessAndSlope(d, counter, branchA, ntu, r, p, slope);
    g = hn::Mul(sign, hn::Sub(p, target));
    dg = hn::Mul(sign, slope);
  }
};

// `group` vectors at once, their steps interleaved: each step is a long
// chain of dependent operations (the exponential, three divisions), and
// independent vectors fill the time each of them waits on its own chain.
template <std::size_t group, class D, class V = hn::Vec<D>>
HWY_INLINE void solveVectors(D d, bool counter, const V (&ntu)[group], const V (&target)[group],
                             const V (&knownRate)[group], V (&solvedRate)[group], hn::Mask<D> (&solved)[group]) {
  LaneState<D> lanes[group];
  ExitingEquation<D> equations[group];
  for (std::size_t k = 0; k < group; ++k) equations[k].start(d, counter, ntu[k], target[k], lanes[k]);
  iterateLanes<group>(d, lanes, [&](std::size_t k, auto r, auto& g, auto& dg) {
    equations[k].evaluate(d, counter, lanes[k].branchA, r, g, dg);
  });
  for (std::size_t k = 0; k < group; ++k) {
    const LaneState<D>& l = lanes[k];
    solved[k] = hn::And(l.open, l.settled);
    solvedRate[k] = hn::IfThenElse(l.branchA, hn::Mul(l.r, knownRate[k]), hn::Div(knownRate[k], l.r));
  }
}

template <class D, class V = hn::Vec<D>>
HWY_INLINE void solveBlock(D d, bool counter, V ntu, V target, V knownRate, V& solvedRate, hn::Mask<D>& solved) {
  V rates[1];
  hn::Mask<D> found[1];
  solveVectors<1>(d, counter, {ntu}, {target}, {knownRate}, rates, found);
  solvedRate = rates[0];
  solved = found[0];
}

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#endif
