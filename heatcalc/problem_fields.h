// The vocabulary of an exchanger problem, written once: the fields of a
// problem with the key the files and Python use, the screens' words for it,
// its unit and its members in the problem and the solution; the settings
// that choose the problem (arrangement, shell passes, unknown, method); and
// the figures of a solution with their keys, words and units. The
// subcommands take their options, columns, result rows and help from these
// tables, the Python module its keywords, attributes and docstrings, and a
// test holds the man page and the stubs to them.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "heatcalc/exchanger_problem.h"

namespace heatcalc {

// A value of the problem: given, or solved for.
struct ProblemField {
  std::string_view key;          // "cp_warm": file column, JSON key, Python keyword
  std::string_view label;        // "Specific heat, warm": the screens' words
  std::string_view unit;         // "J/kgK"
  std::string_view description;  // "specific heat of the warm fluid": for help and docstrings
  bool positive;                 // must be above 0 (UA, specific heats, flows)
  std::optional<double> ExchangerProblem::*given;
  double ExchangerSolution::*solved;
};

// The temperatures' unit, and the lowest temperature any stream has (°C).
inline constexpr std::string_view temperatureUnit = "°C";
inline constexpr double absoluteZero = -273.15;

// The smallest solved flow taken beside the other stream's: below it the
// answer is the limit of a vanishing flow, not an exchanger.
inline constexpr double smallestFlowShare = 1e-12;

// ua, cp_warm, cp_cold, flow_warm, flow_cold, warm_in, warm_out, cold_in,
// cold_out: the order of the results.
std::span<const ProblemField> problemFields();
// The same and then heat, the duty, which a problem may give with three
// unknowns (the results show it among the answer's figures): the options,
// columns and keywords a problem is posed with.
std::span<const ProblemField> givenFields();
// Any of givenFields().
const ProblemField* problemFieldNamed(std::string_view key);

// The keys of the settings that choose the problem, as files and Python name
// them. In the results they stand in this order before the values.
inline constexpr std::string_view arrangementKey = "arrangement";
inline constexpr std::string_view shellPassesKey = "shell_passes";
inline constexpr std::string_view tubePassesKey = "tube_passes";  // the TEMA shells
inline constexpr std::string_view shellSideKey = "shell_side";    // the TEMA shells
inline constexpr std::string_view passesWarmKey = "passes_warm";  // the plate exchanger
inline constexpr std::string_view passesColdKey = "passes_cold";  // the plate exchanger
inline constexpr std::string_view plateFlowKey = "plate_flow";    // the plate exchanger
inline constexpr std::string_view unknownKey = "unknown";
inline constexpr std::string_view methodKey = "method";
inline constexpr std::string_view heatKey = "heat";  // the duty, when given
std::span<const std::string_view> settingKeys();
// The TEMA shells' settings, tube_passes and shell_side: read like the ones
// above, but in the results after error_code, where new keys go.
std::span<const std::string_view> shellSettingKeys();
// The plate exchanger's settings, passes_warm, passes_cold and plate_flow:
// in the results after the shell settings.
std::span<const std::string_view> plateSettingKeys();

// The largest number of shell passes taken; more is no exchanger anyone builds.
inline constexpr int mostShellPasses = 100;

// A figure of a solved problem, after the values.
struct SolutionFigure {
  std::string_view key;    // "c_min"
  std::string_view label;  // "Cmin, W/K": the readable table's words, unit included
  std::string_view unit;   // "W/K"; "" for a ratio
  double ExchangerSolution::*value;
};

// heat, ntu, c_min, c_max, capacity_ratio, effectiveness: the answer's figures.
std::span<const SolutionFigure> answerFigures();
// balance_residual, condition: how far the answer can be trusted; in the
// results after limiting_side, status and reason.
std::span<const SolutionFigure> diagnosticFigures();
// lmtd, lmtd_correction: in the results after the shell settings.
std::span<const SolutionFigure> logMeanFigures();

// The words of an unknown for a readable title: "cold flow rate and exiting
// temperature".
std::string_view unknownTitle(Unknown unknown);

}  // namespace heatcalc
