// A command's output taken apart for a test: its lines, and its JSON Lines
// as objects in their key order.
#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace cli_testing {

inline std::vector<std::string> outputLines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

inline std::vector<nlohmann::ordered_json> jsonLines(const std::string& text) {
  std::vector<nlohmann::ordered_json> all;
  for (const std::string& line : outputLines(text)) all.push_back(nlohmann::ordered_json::parse(line));
  return all;
}

}  // namespace cli_testing
