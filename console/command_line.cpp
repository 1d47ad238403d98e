#include "command_line.h"

#include <cstdio>

namespace console {

namespace {

constexpr std::string_view helpOption = "--help";
constexpr std::string_view versionOption = "--version";

std::string usage(const ProgramIdentity& program) {
  const std::string name(program.name);
  return "Usage: " + name + " [--help | --version]\n" + std::string(program.summary) +
         "\n"
         "Started without arguments, " + name +
         " runs full-screen in an 80x25 colour terminal.\n"
         "\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "See " + name + "(1) for its screens and keys.\n";
}

bool isKnownOption(std::string_view argument) {
  return argument == helpOption || argument == versionOption;
}

}  // namespace

CommandLineDecision decideCommandLine(int argc, const char* const* argv,
                                      const ProgramIdentity& program) {
  using Action = CommandLineDecision::Action;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!isKnownOption(argument)) {
      return {Action::refuse,
              std::string(program.name) + ": unrecognised argument '" + std::string(argument) +
                  "'\n" + usage(program),
              commandLineErrorStatus};
    }
  }
  if (argc < 2) return {};
  if (std::string_view(argv[1]) == helpOption) return {Action::answer, usage(program), 0};
  return {Action::answer,
          std::string(program.name) + " " + std::string(program.version) + "\n", 0};
}

int carryOutCommandLine(const CommandLineDecision& decision) {
  std::FILE* stream =
      decision.action == CommandLineDecision::Action::refuse ? stderr : stdout;
  const bool written = std::fputs(decision.text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
  // A help or version text that could not be written (a full disk, a closed
  // pipe) must not end as a success.
  if (!written && decision.exitStatus == 0) return commandLineWriteFailedStatus;
  return decision.exitStatus;
}

}  // namespace console
