// The envelope's calculations as pure functions over reals. A result with no
// finite value is NaN (or an infinity from an overflow); either shows as
// asterisks, and every figure computed from one has no value either.
#pragma once

#include "envelope_case.h"

namespace envcal {

// numerator / denominator; NaN when the denominator is exactly 0 or an
// operand has no finite value, so that a fault is never divided away into a
// finite 0 (x / inf) or left as an infinity of some sign.
double quotient(double numerator, double denominator);

// A door's or window's UA value, W/K: area (m²) / R (m²K/W).
double openingUA(double area, double rValue);

// The ceiling's two parallel paths (m²K/W): 0.22 common to both; the
// unframed 88 % through sheathing and insulation, the framed 12 % through the
// sheathing and the 0.71 framing member in place of the insulation.
struct CeilingPaths {
  double unframedR;
  double framedR;
  double ceilingR;
};
CeilingPaths ceilingPaths(double sheathingR, double insulationR);

inline constexpr double wallSurfaceFilmsR = 0.15;  // still air inside, 6.7 m/s wind outside
inline constexpr double wideStudR = 1.2;           // 38x140 framing, with the 140 mm blanket
inline constexpr double narrowStudR = 0.72;        // 38x90 framing
inline constexpr int wideStudInsulation = 2;       // layer 2 material that takes 38x140 framing

// Through a framing member the insulation is replaced by the stud.
double framingPathR(double wallLayerSum, double insulationR, double studR);
// The cavity path over (1 - framingFactor) of the wall and the framing path
// over framingFactor, in parallel: 1 / ((1 - f) / Rc + f / Rf).
double parallelWallR(double cavityPathR, double framingPathR, double framingFactor);

// perimeter × height − doors − windows, m²; may be 0 or negative.
double netWallArea(double perimeter, double wallHeight, double doorArea, double windowArea);

// Brings wallArea and wallUA up to date with the current door and window
// areas and the stored wallR, then sets combinedR and totalUA.
void computeTotals(EnvelopeCase& envelope);

}  // namespace envcal
