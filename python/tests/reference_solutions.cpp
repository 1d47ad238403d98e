// Solves problems with the C++ library directly, for the Python tests to
// compare the module's answers with: one JSON object a line in (the keyword
// names of solve), one JSON object a line out (every field of the solution,
// numbers to the last bit as hexadecimal floating point).
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "heatcalc/exchanger_problem.h"

namespace {

using heatcalc::ExchangerProblem;
using heatcalc::ExchangerSolution;
using nlohmann::json;

std::optional<double> valueOf(const json& line, const char* key) {
  if (!line.contains(key) || line[key].is_null()) return std::nullopt;
  return line[key].get<double>();
}

ExchangerProblem problemOf(const json& line) {
  ExchangerProblem p;
  p.arrangement = *heatcalc::arrangementNamed(line.at("arrangement").get<std::string>());
  p.unknown = *heatcalc::unknownNamed(line.at("unknown").get<std::string>());
  p.shellPasses = line.value("shell_passes", 1);
  if (line.contains("tube_passes")) p.tubePasses = line.at("tube_passes").get<int>();
  if (line.contains("shell_side"))
    p.shellSide = heatcalc::sideNamed(line.at("shell_side").get<std::string>());
  p.ua = valueOf(line, "ua");
  p.cpWarm = valueOf(line, "cp_warm");
  p.cpCold = valueOf(line, "cp_cold");
  p.flowWarm = valueOf(line, "flow_warm");
  p.flowCold = valueOf(line, "flow_cold");
  p.warmIn = valueOf(line, "warm_in");
  p.warmOut = valueOf(line, "warm_out");
  p.coldIn = valueOf(line, "cold_in");
  p.coldOut = valueOf(line, "cold_out");
  return p;
}

std::string hex(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

json solutionOf(const ExchangerSolution& s) {
  return {{"arrangement", heatcalc::name(s.arrangement)},
          {"shell_passes", s.shellPasses},
          {"unknown", heatcalc::name(s.unknown)},
          {"method", heatcalc::name(s.method)},
          {"ua", hex(s.ua)},
          {"cp_warm", hex(s.cpWarm)},
          {"cp_cold", hex(s.cpCold)},
          {"flow_warm", hex(s.flowWarm)},
          {"flow_cold", hex(s.flowCold)},
          {"warm_in", hex(s.warmIn)},
          {"warm_out", hex(s.warmOut)},
          {"cold_in", hex(s.coldIn)},
          {"cold_out", hex(s.coldOut)},
          {"heat", hex(s.heat)},
          {"ntu", hex(s.ntu)},
          {"c_min", hex(s.cMin)},
          {"c_max", hex(s.cMax)},
          {"capacity_ratio", hex(s.capacityRatio)},
          {"effectiveness", hex(s.effectiveness)},
          {"limiting_side", heatcalc::name(s.limitingSide)},
          {"status", heatcalc::name(s.status)},
          {"reason", s.reason},
          {"balance_residual", hex(s.balanceResidual)},
          {"condition", hex(s.condition)}};
}

}  // namespace

int main() {
  std::string text;
  while (std::getline(std::cin, text)) {
    const json line = json::parse(text);
    const auto method = heatcalc::methodNamed(line.value("method", std::string("exact")));
    std::cout << solutionOf(heatcalc::solve(problemOf(line), *method)).dump() << '\n';
  }
  return 0;
}
