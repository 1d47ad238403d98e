#include "heatcalc/problem_fields.h"

#include <array>

namespace heatcalc {

namespace {

using P = ExchangerProblem;
using S = ExchangerSolution;

constexpr std::array<ProblemField, 10> fields{{
    {"ua", "UA value", "W/K", "the exchanger's UA value", true, &P::ua, &S::ua},
    {"cp_warm", "Specific heat, warm", "J/kgK", "specific heat of the warm fluid", true, &P::cpWarm,
     &S::cpWarm},
    {"cp_cold", "Specific heat, cold", "J/kgK", "specific heat of the cold fluid", true, &P::cpCold,
     &S::cpCold},
    {"flow_warm", "Flow rate, warm", "kg/s", "mass flow rate of the warm stream", true,
     &P::flowWarm, &S::flowWarm},
    {"flow_cold", "Flow rate, cold", "kg/s", "mass flow rate of the cold stream", true,
     &P::flowCold, &S::flowCold},
    {"warm_in", "Warm entering", "°C", "warm stream's entering temperature", false, &P::warmIn,
     &S::warmIn},
    {"warm_out", "Warm exiting", "°C", "warm stream's exiting temperature", false, &P::warmOut,
     &S::warmOut},
    {"cold_in", "Cold entering", "°C", "cold stream's entering temperature", false, &P::coldIn,
     &S::coldIn},
    {"cold_out", "Cold exiting", "°C", "cold stream's exiting temperature", false, &P::coldOut,
     &S::coldOut},
    // Its sign is judged by the solver, which says why a warm stream gains no heat.
    {"heat", "Heat duty", "W", "the heat duty: what the warm stream gives the cold one", false,
     &P::heat, &S::heat},
}};

constexpr std::array<std::string_view, 4> settings{arrangementKey, shellPassesKey, unknownKey,
                                                   methodKey};

constexpr std::array<std::string_view, 2> shellSettings{tubePassesKey, shellSideKey};

constexpr std::array<std::string_view, 3> plateSettings{passesWarmKey, passesColdKey,
                                                        plateFlowKey};

constexpr std::array<SolutionFigure, 6> answer{{
    {"heat", "Heat exchanged, W", "W", &S::heat},
    {"ntu", "NTU", "", &S::ntu},
    {"c_min", "Cmin, W/K", "W/K", &S::cMin},
    {"c_max", "Cmax, W/K", "W/K", &S::cMax},
    {"capacity_ratio", "Capacity ratio", "", &S::capacityRatio},
    {"effectiveness", "Effectiveness", "", &S::effectiveness},
}};

constexpr std::array<SolutionFigure, 2> diagnostics{{
    {"balance_residual", "Balance residual, W", "W", &S::balanceResidual},
    // the largest change of the solved value per 0.01 K of a given temperature
    {"condition", "Condition (per 0.01 K)", "per 0.01 K", &S::condition},
}};

constexpr std::array<SolutionFigure, 2> logMean{{
    {"lmtd", "LMTD (counter flow), K", "K", &S::lmtd},
    {"lmtd_correction", "LMTD correction F", "", &S::lmtdCorrection},
}};

}  // namespace

std::span<const ProblemField> problemFields() { return std::span(fields).first(9); }
std::span<const ProblemField> givenFields() { return fields; }

const ProblemField* problemFieldNamed(std::string_view key) {
  for (const ProblemField& field : fields)
    if (field.key == key) return &field;
  return nullptr;
}

std::span<const std::string_view> settingKeys() { return settings; }
std::span<const SolutionFigure> answerFigures() { return answer; }
std::span<const SolutionFigure> diagnosticFigures() { return diagnostics; }
std::span<const std::string_view> shellSettingKeys() { return shellSettings; }
std::span<const std::string_view> plateSettingKeys() { return plateSettings; }
std::span<const SolutionFigure> logMeanFigures() { return logMean; }

std::string_view unknownTitle(Unknown unknown) {
  switch (unknown) {
    case Unknown::warmEntering: return "warm flow rate and entering temperature";
    case Unknown::warmExiting: return "warm flow rate and exiting temperature";
    case Unknown::coldEntering: return "cold flow rate and entering temperature";
    case Unknown::coldExiting: return "cold flow rate and exiting temperature";
    case Unknown::outlets: return "both exiting temperatures (rating)";
    case Unknown::ua: return "UA value and the other exiting temperature (sizing)";
  }
  return {};
}

}  // namespace heatcalc
