// The condition of one vector of exiting pairs, as exact_diagnostics.cpp
// defines it, with the relation's slopes in closed form. For an exiting pair
// the implicit derivative comes down to one quotient: with phi the heat per
// kelvin of inlet difference, phiS its slope in the solved stream's rate and
// C the known stream's rate, the flow moves by
//   0.01 max(C, phi) / (|phiS| (warmIn - coldIn) cp)
// per 0.01 K of the worst given temperature. Where a slope is a difference
// of nearly equal terms (the one-case solver's own arithmetic loses digits
// there too, in another order), the lane is marked for that solver's figure
// instead, so that the two agree to far better than a millionth wherever
// this one is used. Included once per instruction set by pair_figures-inl.h.
#if defined(HEATCALC_MANY_PAIR_CONDITION_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef HEATCALC_MANY_PAIR_CONDITION_INL_H_
#undef HEATCALC_MANY_PAIR_CONDITION_INL_H_
#else
#define HEATCALC_MANY_PAIR_CONDITION_INL_H_
#endif

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Whether a - b keeps four digits or more of the larger term.
template <class D, class V = hn::Vec<D>>
HWY_INLINE hn::Mask<D> keepsDigits(D d, V difference, V scale) {
  return hn::Ge(hn::Abs(difference), hn::Mul(hn::Set(d, 1e-4), hn::Abs(scale)));
}

// The effectiveness e at (ntu, ratio) and its slopes eNtu, eRatio; `kept`
// cleared where eRatio cancels.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void relationSlopes(D d, bool counter, V ntu, V ratio, V& e, V& eNtu, V& eRatio, hn::Mask<D>& kept) {
  const V one = hn::Set(d, 1.0);
  if (counter) {
    // e = h / (1 + ratio h), h = ntu g(x), g = (1 - exp(-x)) / x, x = ntu (1 - ratio);
    // g's series below 1e-5 as the relation's own.
    const V x = hn::Mul(ntu, hn::Sub(one, ratio));
    const V m = hn::Expm1(d, hn::Neg(x));
    const auto series = hn::Lt(x, hn::Set(d, 1e-5));
    const V g = hn::IfThenElse(series, hn::Add(hn::Sub(one, hn::Mul(x, hn::Set(d, 0.5))), hn::Div(hn::Mul(x, x), hn::Set(d, 6.0))),
                               hn::Div(hn::Neg(m), x));
    const V slopeG = hn::IfThenElse(series, hn::Add(hn::Set(d, -0.5), hn::Div(x, hn::Set(d, 3.0))),
                                    hn::Div(hn::Sub(hn::Add(one, m), g), x));
    const V h = hn::Mul(ntu, g);
    const V hNtu = hn::Add(g, hn::Mul(x, slopeG)), hRatio = hn::Neg(hn::Mul(hn::Mul(ntu, ntu), slopeG));
    const V q = hn::Div(one, hn::Add(one, hn::Mul(ratio, h)));
    const V top = hn::Sub(hRatio, hn::Mul(h, h));
    e = hn::Mul(h, q);
    eNtu = hn::Mul(hNtu, hn::Mul(q, q));
    eRatio = hn::Mul(top, hn::Mul(q, q));
    kept = keepsDigits(d, top, hRatio);
    return;
  }
  // e = -m / s, m = expm1(-ntu s), s = 1 + ratio.
  const V s = hn::Add(one, ratio), y = hn::Mul(ntu, s);
  const V m = hn::Expm1(d, hn::Neg(y)), decay = hn::Exp(d, hn::Neg(y));
  const V top = hn::Add(hn::Mul(hn::Mul(decay, ntu), s), m);
  e = hn::Div(hn::Neg(m), s);
  eNtu = decay;
  eRatio = hn::Div(top, hn::Mul(s, s));
  kept = keepsDigits(d, top, m);
}

// The relation itself, in the groupings that lose no digits (arrangement_forms.h).
template <class D, class V = hn::Vec<D>>
HWY_INLINE V stableEffectiveness(D d, bool counter, V ntu, V ratio) {
  V e, eNtu, eRatio;
  hn::Mask<D> kept;
  relationSlopes(d, counter, ntu, ratio, e, eNtu, eRatio, kept);
  return e;
}

// phi = e cMin, the heat per kelvin of inlet difference, with e at
// ntu = UA / cMin, ratio = cMin / cMax (a tie counts the warm stream as
// cMin, as exact_diagnostics.cpp does), and its slopes in UA (eNtu) and in
// cMin and cMax.
template <class V, class M>
struct Phi {
  M warmIsMin;
  V phi, eNtu, byMin, byMax;
};

// `known` cleared where a slope cancels.
template <class D, class V = hn::Vec<D>>
HWY_INLINE Phi<V, hn::Mask<D>> phiSlopes(D d, bool counter, V ua, V warmRate, V coldRate, hn::Mask<D>& known) {
  const auto warmIsMin = hn::Le(warmRate, coldRate);
  const V cMin = hn::IfThenElse(warmIsMin, warmRate, coldRate), cMax = hn::IfThenElse(warmIsMin, coldRate, warmRate);
  const V ntu = hn::Div(ua, cMin), ratio = hn::Div(cMin, cMax);
  V e, eNtu, eRatio;
  relationSlopes(d, counter, ntu, ratio, e, eNtu, eRatio, known);
  const V ratioTerm = hn::Mul(ratio, eRatio);
  const V byMin = hn::Add(hn::Sub(e, hn::Mul(ntu, eNtu)), ratioTerm);
  const V byMax = hn::Neg(hn::Mul(ratio, ratioTerm));
  known = hn::And(known, keepsDigits(d, byMin, hn::Add(hn::Add(e, hn::Mul(ntu, eNtu)), hn::Abs(ratioTerm))));
  return {warmIsMin, hn::Mul(e, cMin), eNtu, byMin, byMax};
}

// The condition of the lanes' answers (warm: the warm stream solved) and
// where it may stand for the one-case solver's.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void pairCondition(D d, bool counter, hn::Mask<D> warm, V ua, V warmRate, V coldRate, V inlet,
                              V warmChange, V cpWarm, V cpCold, V& condition, hn::Mask<D>& known) {
  const auto [warmIsMin, phi, eNtu, byMin, byMax] = phiSlopes(d, counter, ua, warmRate, coldRate, known);
  // The solved stream's slope: cMin's where it is the smaller (the warm one
  // at a tie).
  const auto solvedIsMin = hn::Or(hn::And(warm, warmIsMin), hn::AndNot(warm, hn::Not(warmIsMin)));
  const V solvedSlope = hn::IfThenElse(solvedIsMin, byMin, byMax);
  const V knownRate = hn::IfThenElse(warm, coldRate, warmRate), solvedCp = hn::IfThenElse(warm, cpWarm, cpCold);
  // The one-case solver's determinant for a solved warm stream is the
  // difference of (warm change) and (warm change - phiS inlet) times the
  // warm rate: it keeps its digits only where phiS inlet is not tiny beside
  // the change, and its given inlet term only where phi is not tiny beside
  // the warm rate.
  const V thousandth = hn::Set(d, 1e-3);
  const auto warmDigits = hn::And(hn::Ge(hn::Abs(hn::Mul(solvedSlope, inlet)), hn::Mul(thousandth, warmChange)),
                                  hn::Ge(phi, hn::Mul(thousandth, warmRate)));
  known = hn::And(known, hn::Or(hn::Not(warm), warmDigits));
  condition = hn::Div(hn::Mul(hn::Set(d, 0.01), hn::Max(knownRate, phi)),
                      hn::Mul(hn::Mul(hn::Abs(solvedSlope), inlet), solvedCp));
}

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#endif
