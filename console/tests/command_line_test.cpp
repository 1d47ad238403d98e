#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

using Action = CommandLineDecision::Action;

const ProgramIdentity program{"exchanger", "Heat-exchanger analysis.", "1.0.0"};

CommandLineDecision decide(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "exchanger");
  return decideCommandLine(static_cast<int>(arguments.size()), arguments.data(), program);
}

TEST(CommandLine, WithoutArgumentsTheProgramRuns) {
  const CommandLineDecision decision = decide({});
  EXPECT_EQ(decision.action, Action::run);
  EXPECT_EQ(decision.text, "");
}

TEST(CommandLine, VersionIsNameAndVersionOnOneLine) {
  const CommandLineDecision decision = decide({"--version"});
  EXPECT_EQ(decision.action, Action::answer);
  EXPECT_EQ(decision.exitStatus, 0);
  EXPECT_EQ(decision.text, "exchanger 1.0.0\n");
}

TEST(CommandLine, HelpGivesUsageSummaryAndOptions) {
  const CommandLineDecision decision = decide({"--help"});
  EXPECT_EQ(decision.action, Action::answer);
  EXPECT_EQ(decision.exitStatus, 0);
  EXPECT_EQ(decision.text.rfind("Usage: exchanger [--help | --version]\n"
                                "Heat-exchanger analysis.\n",
                                0),
            0u)
      << decision.text;
  EXPECT_NE(decision.text.find("--version  show the version"), std::string::npos);
  EXPECT_EQ(decision.text.back(), '\n');
}

TEST(CommandLine, TheFirstOfTwoKnownOptionsDecides) {
  EXPECT_EQ(decide({"--version", "--help"}).text, "exchanger 1.0.0\n");
  EXPECT_EQ(decide({"--help", "--version"}).text, decide({"--help"}).text);
}

TEST(CommandLine, AnyOtherArgumentIsRefusedWithTheUsage) {
  const std::string usage = decide({"--help"}).text;
  struct Case {
    std::vector<const char*> arguments;
    std::string named;
  };
  const Case cases[] = {
      {{"-h"}, "-h"},
      {{"--HELP"}, "--HELP"},
      {{"--versions"}, "--versions"},
      {{"--help="}, "--help="},
      {{""}, ""},
      {{"--"}, "--"},
      {{"file"}, "file"},
      {{"--help", "file"}, "file"},
      {{"--bogus", "--version"}, "--bogus"},
  };
  for (const Case& c : cases) {
    const CommandLineDecision decision = decide(c.arguments);
    EXPECT_EQ(decision.action, Action::refuse) << c.named;
    EXPECT_EQ(decision.exitStatus, 2) << c.named;
    EXPECT_EQ(decision.text, "exchanger: unrecognised argument '" + c.named + "'\n" + usage)
        << c.named;
  }
}

}  // namespace
}  // namespace console
