#include "python/src/problem_keywords.h"

#include <cctype>
#include <string_view>

#include "heatcalc/problem_fields.h"
#include "python/src/arguments.h"

namespace thermalcalc {

namespace {

using heatcalc::ProblemField;

// Lines of a docstring's parameter description: at most 76 characters,
// continued with four blanks, as numpydoc indents them.
std::string docLines(std::string_view words, std::size_t lead) {
  std::string text, line;
  std::size_t width = lead;
  std::size_t start = 0;
  while (start < words.size()) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    const std::string_view word = words.substr(start, end - start);
    if (!line.empty() && width + line.size() + 1 + word.size() > 76) {
      text += line + "\n    ";
      line.clear();
      width = 4;
    }
    if (!line.empty()) line += ' ';
    line += word;
    start = end + 1;
  }
  return text + line;
}

std::string unitWords(std::string_view unit) {
  return unit == "°C" ? "degrees C" : std::string(unit);
}

}  // namespace

ProblemKeywords problemKeywords(const char* function, const py::args& args, const py::kwargs& kwargs,
                                const std::vector<ExtraKeyword>& extra) {
  const std::string name(function);
  if (!args.empty()) throw py::type_error(name + "() takes keyword arguments only");
  ProblemKeywords keywords;
  keywords.shellPasses = py::int_(1);
  keywords.method = py::str("exact");
  keywords.tubePasses = py::none();
  keywords.shellSide = py::none();
  keywords.passesWarm = py::none();
  keywords.passesCold = py::none();
  keywords.plateFlow = py::none();
  for (std::size_t i = 0; i < keywords.values.size(); ++i) keywords.values[i] = py::none();
  keywords.extra.assign(extra.size(), py::none());
  for (const auto& [key, value] : kwargs) {
    const std::string keyword = py::str(key);
    const auto fields = heatcalc::givenFields();
    py::object* slot = nullptr;
    if (keyword == heatcalc::arrangementKey) slot = &keywords.arrangement;
    else if (keyword == heatcalc::unknownKey) slot = &keywords.unknown;
    else if (keyword == heatcalc::shellPassesKey) slot = &keywords.shellPasses;
    else if (keyword == heatcalc::methodKey) slot = &keywords.method;
    else if (keyword == heatcalc::tubePassesKey) slot = &keywords.tubePasses;
    else if (keyword == heatcalc::shellSideKey) slot = &keywords.shellSide;
    else if (keyword == heatcalc::passesWarmKey) slot = &keywords.passesWarm;
    else if (keyword == heatcalc::passesColdKey) slot = &keywords.passesCold;
    else if (keyword == heatcalc::plateFlowKey) slot = &keywords.plateFlow;
    for (std::size_t i = 0; i < fields.size() && !slot; ++i)
      if (fields[i].key == keyword) slot = &keywords.values[i];
    for (std::size_t i = 0; i < extra.size() && !slot; ++i)
      if (keyword == extra[i].name) slot = &keywords.extra[i];
    if (!slot)
      throw py::type_error(unexpectedKeyword(name, keyword, keywordNames(extra)));
    *slot = py::reinterpret_borrow<py::object>(value);
  }
  for (const auto& [slot, keyword] : {std::pair{&keywords.arrangement, heatcalc::arrangementKey},
                                      std::pair{&keywords.unknown, heatcalc::unknownKey}})
    if (!*slot)
      throw py::type_error(name + "() missing required keyword argument: '" + std::string(keyword) +
                           "'");
  return keywords;
}

heatcalc::Method readSettings(const ProblemKeywords& keywords, heatcalc::ExchangerProblem& problem,
                              heatcalc::UnknownChoice& unknown) {
  problem.arrangement = arrangementArgument(keywords.arrangement);
  unknown = unknownArgument(keywords.unknown);
  problem.shellPasses = shellPassesArgument(keywords.shellPasses);
  problem.tubePasses = tubePassesArgument(keywords.tubePasses);
  problem.shellSide = shellSideArgument(keywords.shellSide);
  problem.passesWarm = platePassesArgument(keywords.passesWarm, heatcalc::passesWarmKey);
  problem.passesCold = platePassesArgument(keywords.passesCold, heatcalc::passesColdKey);
  problem.plateFlow = plateFlowArgument(keywords.plateFlow);
  return methodArgument(keywords.method);
}

std::vector<std::string> keywordNames(const std::vector<ExtraKeyword>& extra) {
  std::vector<std::string> names{std::string(heatcalc::arrangementKey), std::string(heatcalc::unknownKey)};
  for (const ProblemField& field : heatcalc::givenFields()) names.emplace_back(field.key);
  names.emplace_back(heatcalc::shellPassesKey);
  names.emplace_back(heatcalc::methodKey);
  for (const std::string_view key : heatcalc::plateSettingKeys()) names.emplace_back(key);
  for (const ExtraKeyword& keyword : extra) names.emplace_back(keyword.name);
  return names;
}

std::string signatureLine(const char* function, const std::vector<ExtraKeyword>& extra) {
  std::string line = std::string(function) + "($module, /, *, " +
                     std::string(heatcalc::arrangementKey) + ", " +
                     std::string(heatcalc::unknownKey);
  for (const ProblemField& field : heatcalc::givenFields())
    line += ", " + std::string(field.key) + "=None";
  line += ", " + std::string(heatcalc::shellPassesKey) + "=1, " + std::string(heatcalc::methodKey) +
          "='exact', " + std::string(heatcalc::tubePassesKey) + "=None, " +
          std::string(heatcalc::shellSideKey) + "=None";
  for (const std::string_view key : heatcalc::plateSettingKeys())
    line += ", " + std::string(key) + "=None";
  for (const ExtraKeyword& keyword : extra)
    line += ", " + std::string(keyword.name) + "=" + keyword.defaultText;
  return line + ")\n--\n\n";
}

std::string valueParameters(std::string_view type) {
  std::string lines;
  for (const ProblemField& field : heatcalc::givenFields()) {
    std::string description(field.description);
    if (!description.empty()) description[0] = static_cast<char>(std::toupper(description[0]));
    lines += std::string(field.key) + " : " + std::string(type) + ", optional\n    " +
             docLines(description + ", " + unitWords(field.unit) + (field.positive ? ", above 0." : "."), 4) +
             "\n";
  }
  return lines;
}

std::string quotedArrangements(std::size_t lead) {
  const std::vector<std::string_view> names = heatcalc::arrangementNames();
  std::string words;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) words += i + 1 == names.size() ? " or " : ", ";
    words += "'" + std::string(names[i]) + "'";
  }
  return docLines(words, lead);
}

}  // namespace thermalcalc
