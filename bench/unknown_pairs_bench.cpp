// Solves per second of every well-posed pair of unknowns, and of every
// well-posed triple with the heat duty given, named by its kind
// (closed-form, bracketed-root, linear-singular) so that the cost of each
// kind reads at a glance; on counter flow, cross flow with both streams
// unmixed (no inverse relation: sizing searches) and two shell passes.
#include <benchmark/benchmark.h>

#include <bit>
#include <string>

#include "heatcalc/exact_solver.h"
#include "heatcalc/problem_fields.h"
#include "heatcalc/unknown_pairs.h"
#include "heatcalc/unknown_triples.h"

namespace {

using namespace heatcalc;

// Warm 0.5 kg/s at 4000 J/kgK, cold 0.6 kg/s at 2000 J/kgK, UA 3000 W/K,
// 90 and 10 degrees C in; the exits are the rating's; `fields` left out,
// and the rating's duty given where they are three.
ExchangerProblem pairProblem(ExchangerKind kind, unsigned fields) {
  ExchangerProblem p;
  p.arrangement = kind.arrangement;
  p.shellPasses = kind.shellPasses;
  p.unknown = Unknown::outlets;
  p.ua = 3000, p.cpWarm = 4000, p.cpCold = 2000, p.flowWarm = 0.5, p.flowCold = 0.6;
  p.warmIn = 90, p.coldIn = 10;
  const ExchangerSolution exits = solveExact(p);
  p.warmOut = exits.warmOut, p.coldOut = exits.coldOut;
  p.unknownFields = fields;
  if (std::popcount(fields) == 3) p.heat = exits.heat;
  for (int f = 0; f < 9; ++f)
    if (fields & fieldBit(f)) (p.*problemFields()[static_cast<std::size_t>(f)].given).reset();
  return p;
}

void pairBench(benchmark::State& state, ExchangerKind kind, unsigned fields) {
  const ExchangerProblem problem = pairProblem(kind, fields);
  long failures = 0;
  for (auto _ : state) {
    const ExchangerSolution s = solveExact(problem);
    if (s.status != SolveStatus::solved) ++failures;
    benchmark::DoNotOptimize(s.heat);
  }
  state.counters["solves_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["failures"] = static_cast<double>(failures);
}

void registerAll() {
  const std::pair<const char*, ExchangerKind> kinds[] = {
      {"counter", {Arrangement::counter, 1}},
      {"cross-unmixed", {Arrangement::crossUnmixed, 1}},
      {"shell-and-tube-2", {Arrangement::shellAndTube, 2}}};
  for (const auto& [kindName, kind] : kinds)
    for (int a = 0; a < 9; ++a)
      for (int b = a + 1; b < 9; ++b) {
        const unsigned fields = fieldBit(a) | fieldBit(b);
        const QuantityPairRow& row = pairRowOf(fields);
        if (row.kind == PairKind::undetermined) continue;
        const std::string label = "pairs/" + std::string(name(row.kind)) + "/" + kindName + "/" +
                                  unknownFieldsText(fields);
        benchmark::RegisterBenchmark(label.c_str(), pairBench, kind, fields);
      }
  for (const auto& [kindName, kind] : kinds)
    for (unsigned fields = 0; fields <= allFieldBits; ++fields) {
      if (std::popcount(fields) != 3 || !isWellPosed(fields)) continue;
      const std::string label = "triples/" + std::string(name(unknownsKind(fields))) + "/" +
                                kindName + "/" +
                                unknownFieldsText(fields);
      benchmark::RegisterBenchmark(label.c_str(), pairBench, kind, fields);
    }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
