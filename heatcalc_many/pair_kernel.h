// The pairs, ratings and sizings of counter and parallel flow for many cases
// at once. A pair's solved capacity rate comes from a bracketed Newton
// iteration that runs every lane of the machine's widest vectors in lock
// step (pair_iteration-inl.h; the entering pairs' equation in
// entering_iteration-inl.h), rating and sizing from their closed forms, and
// each answer's values, figures and condition from it in the same pass.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace heatcalc::many {

enum class PairFlow { counter, parallel };

// The arrays of one run, `count` long each.
struct ExitingPairLanes {
  std::size_t count = 0;
  const double* ntu = nullptr;        // UA over the known stream's capacity rate
  const double* target = nullptr;     // the known stream's temperature change over the inlet difference
  const double* knownRate = nullptr;  // W/K
  // Out: the solved stream's capacity rate (W/K), and 1 where the iteration
  // converged inside its bracket, 0 where the lane needs the one-case solver
  // (no root in the bracket, or more iterations than the lock step allows).
  double* solvedRate = nullptr;
  std::uint8_t* solved = nullptr;
};

// Every lane must have 0 < target < 1 and 0 < ntu, finite.
void solveExitingPairs(PairFlow flow, const ExitingPairLanes& lanes);

// The most problems of one block; a multiple of every vector width.
inline constexpr std::size_t blockLanes = 512;

// One block of exiting pairs of one flow, whole: the iteration's terms, the
// streams' values (the solved flow and exit are written over), and the
// answer's figures. Lanes from `count` on are the kernel's own padding.
struct PairBlock {
  using Column = std::array<double, blockLanes>;
  std::size_t count = 0;
  bool withCondition = false;  // in: whether the condition is wanted
  // In: 1 where the warm stream is the solved one, 0 where the cold one is.
  alignas(64) Column warmSolved;
  // In: every value; out: with the solved flow and exit filled in.
  alignas(64) Column ua, cpWarm, cpCold, flowWarm, flowCold, warmIn, warmOut, coldIn, coldOut;
  // Out: the figures as the one-case solver derives them from the values.
  alignas(64) Column heat, answerNtu, cMin, cMax, capacityRatio, effectiveness, balanceResidual, lmtd,
      lmtdCorrection, condition;
  // Out: 1 where the warm stream has the smaller capacity rate; 1 where the
  // answer is whole and sound, 0 where the one-case solver must answer
  // (no root found, an unphysical or non-finite answer, ends that nearly
  // close, a lane whose NTU or effectiveness the iteration cannot take).
  // 1 where the condition was taken here (pair_condition-inl.h), 0 where the
  // one-case solver's arithmetic must give it.
  alignas(64) std::array<std::uint8_t, blockLanes> warmLimits, sound, conditionKnown;
};

// Solves and answers the block's lanes in place. largestNtu: the relation's
// range (an answer beyond it is unphysical).
void answerExitingPairs(PairFlow flow, double largestNtu, PairBlock& block);

// The entering pairs (the solved stream's inlet and flow unknown) of the
// block's lanes, in place, in the same way: the solved inlet and flow
// filled in.
void answerEnteringPairs(PairFlow flow, double largestNtu, PairBlock& block);

// Rating (both exits unknown) of the block's lanes, in place: the same
// block, warmSolved, warmOut and coldOut unused on the way in.
void answerRatings(PairFlow flow, double largestNtu, PairBlock& block);

// Sizing (UA and the other exit unknown) of the block's lanes, in place:
// warmSolved 1 where the warm exit is the one solved, ua filled in.
void answerSizings(PairFlow flow, double largestNtu, PairBlock& block);

// The block's last vectors, from `count` up to a multiple of `multiple`,
// padded with copies of its first lane, whose answers are not used.
void padBlock(PairBlock& block, std::size_t multiple);

// The widest instruction set the machine offers that the kernel was built for
// (for the benchmark's report).
const char* kernelTarget();

}  // namespace heatcalc::many
