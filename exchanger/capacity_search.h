// The capacity-ratio searches of the exiting-temperature cases. Each steps the
// ratio (the solver's capacityRatio) and reverses the step, dividing it by ten,
// whenever the quantity it drives to zero changes sign. Both poll the keyboard
// once per pass: a waiting key leaves the program at once.
#pragma once

#include "exchanger_case.h"

namespace exchanger {

enum class SearchOutcome { found, failed };

// The given stream is the limiting side: cMin and effectiveness are fixed, the
// ratio at which the arrangement's balance form vanishes is sought. Writes ntu
// and, when a ratio in 0..1 was found, cMax = cMin / ratio.
SearchOutcome findLargerCapacityRate(ExchangerSession& session);

// The stream being solved for is the limiting side: cMax is the given stream's
// capacity rate (cMin on entry), and the ratio at which the relation gives the
// effectiveness implied by the heat is sought. Writes cMax, cMin, ntu and
// effectiveness; fails when cMin leaves 0..cMax.
SearchOutcome findSmallerCapacityRate(ExchangerSession& session);

}  // namespace exchanger
