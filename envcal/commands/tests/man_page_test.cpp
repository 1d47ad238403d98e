// The man page lists what envcal compute takes, from the same tables: its
// options and the error codes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "envelopecalc/envelope_fields.h"
#include "tests/cli/man_page.h"

namespace envcal::commands {
namespace {

TEST(ManPage, ComputeOptionsAreTheTablesFields) {
  std::set<std::string> expected{"format", "input", "input_format", "delimiter", "jobs"};
  for (const envelopecalc::EnvelopeField& field : envelopecalc::envelopeFields())
    expected.emplace(field.key);
  const auto section = cli_testing::manSection(MAN_PAGE, ".SS envcal compute");
  EXPECT_EQ(cli_testing::manOptions(cli_testing::manTags(section)), expected);
}

TEST(ManPage, ErrorCodesAreTheClosedList) {
  EXPECT_EQ(cli_testing::manErrorCodes(MAN_PAGE), cli_testing::faultCodeNames());
}

}  // namespace
}  // namespace envcal::commands
