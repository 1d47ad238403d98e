// The kernels of pair_kernel.h, compiled once for every instruction set
// Highway targets and chosen at run time: the iteration
// (pair_iteration-inl.h) alone, and with the answers (pair_figures-inl.h).
// The entering pairs' kernel is entering_kernel.cpp's, rating's and
// sizing's closed_form_kernel.cpp's.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this path again for each further target, so it must name this very
// file.
#define HWY_TARGET_INCLUDE "heatcalc_many/pair_kernel.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include <limits>

#include "heatcalc_many/pair_figures-inl.h"
#include "heatcalc_many/pair_iteration-inl.h"
#include "heatcalc_many/pair_kernel.h"

HWY_BEFORE_NAMESPACE();
namespace heatcalc::many {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// A lane whose flag comes out 0 still gets a number in solvedRate, which is only where its
// iteration stopped and not an answer.
void SolveExitingPairs(PairFlow flow, const ExitingPairLanes& lanes) {
  const hn::ScalableTag<double> d;
  const std::size_t width = hn::Lanes(d);
  const bool counter = flow == PairFlow::counter;
  std::size_t i = 0;
  // Solves a whole vector but writes back its first n lanes only, so padding never reaches the
  // caller's arrays, which end at count.
  auto run = [&](auto ntu, auto target, auto rate, std::size_t at, std::size_t n) {
    hn::Vec<decltype(d)> solvedRate;
    hn::Mask<decltype(d)> solved;
    solveBlock(d, counter, ntu, target, rate, solvedRate, solved);
    HWY_ALIGN double rates[HWY_MAX_BYTES / sizeof(double)];
    hn::Store(solvedRate, d, rates);
    HWY_ALIGN std::uint8_t flags[HWY_MAX_BYTES];
    hn::StoreMaskBits(d, solved, flags);
    for (std::size_t lane = 0; lane < n; ++lane) {
      lanes.solvedRate[at + lane] = rates[lane];
      // The mask is packed eight lanes to a byte, lowest bit first: lane 5 is bit 5 of flags[0].
      lanes.solved[at + lane] = (flags[lane / 8] >> (lane % 8)) & 1;
    }
  };
  // Whole vectors only: with 4 lanes and a count of 10 this takes 0 to 7 and leaves 2 for the
  // tail. The caller's arrays carry no alignment promise, hence LoadU.
  for (; i + width <= lanes.count; i += width)
    run(hn::LoadU(d, lanes.ntu + i), hn::LoadU(d, lanes.target + i), hn::LoadU(d, lanes.knownRate + i), i, width);
  if (i < lanes.count) {
    // The last lanes padded with a harmless case.
    HWY_ALIGN double ntu[HWY_MAX_BYTES / sizeof(double)], target[HWY_MAX_BYTES / sizeof(double)],
        rate[HWY_MAX_BYTES / sizeof(double)];
    // The padding must have a root, since the iteration runs until every lane has converged. At
    // NTU 1 counter flow gives P(1) = 1 / (1 + 1) = 0.5, above 0.25, so these lanes start on
    // branch A with a root inside the bracket.
    for (std::size_t lane = 0; lane < width; ++lane) {
      const bool real = i + lane < lanes.count;
      ntu[lane] = real ? lanes.ntu[i + lane] : 1.0;
      target[lane] = real ? lanes.target[i + lane] : 0.25;
      rate[lane] = real ? lanes.knownRate[i + lane] : 1.0;
    }
    run(hn::Load(d, ntu), hn::Load(d, target), hn::Load(d, rate), i, lanes.count - i);
  }
}

void AnswerExitingPairs(PairFlow flow, double largestNtu, PairBlock& b) {
  const hn::ScalableTag<double> d;
  const std::size_t width = hn::Lanes(d);
  const bool counter = flow == PairFlow::counter;
  // Two vectors in step: the most the iteration's chains gain from here.
  constexpr std::size_t group = 2;
  // Must precede the loop, which reads whole groups: with 4 lanes and a count of 10, lanes 10 to
  // 15 are filled and the groups start at 0 and 8.
  padBlock(b, group * width);
  for (std::size_t i = 0; i < b.count; i += group * width) answerGroup<group>(d, counter, largestNtu, b, i);
}

const char* KernelTarget() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace heatcalc::many
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace heatcalc::many {

// Lane 0 must still hold its inputs here. A count already on a multiple, 0 included, adds nothing;
// otherwise the multiple must divide blockLanes to stay inside the columns.
void padBlock(PairBlock& b, std::size_t multiple) {
  for (std::size_t lane = b.count; lane % multiple != 0; ++lane)
    for (PairBlock::Column* column : {&b.warmSolved, &b.ua, &b.cpWarm, &b.cpCold, &b.flowWarm, &b.flowCold,
                                      &b.warmIn, &b.warmOut, &b.coldIn, &b.coldOut})
      (*column)[lane] = (*column)[0];
}

// The exported tables list every target's build, so they belong in the HWY_ONCE part, compiled
// after all of them.
HWY_EXPORT(SolveExitingPairs);
HWY_EXPORT(AnswerExitingPairs);
HWY_EXPORT(KernelTarget);

void solveExitingPairs(PairFlow flow, const ExitingPairLanes& lanes) {
  HWY_DYNAMIC_DISPATCH(SolveExitingPairs)(flow, lanes);
}

void answerExitingPairs(PairFlow flow, double largestNtu, PairBlock& block) {
  HWY_DYNAMIC_DISPATCH(AnswerExitingPairs)(flow, largestNtu, block);
}

const char* kernelTarget() { return HWY_DYNAMIC_DISPATCH(KernelTarget)(); }

}  // namespace heatcalc::many
#endif
