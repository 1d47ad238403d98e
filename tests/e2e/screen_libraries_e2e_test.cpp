// The screens load nothing of the many-case solver: a running exchanger,
// through a problem to its results, maps neither the module nor the vector
// library beneath it (only `exchanger solve` loads them, for a file).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/programs.h"
#include "tests/e2e/terminal_run.h"

namespace e2e {
namespace {

std::string mapsOf(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::ostringstream text;
  text << maps.rdbuf();
  return text.str();
}

TEST(ScreenLibraries, AScreenMapsNoManyCaseSolverAndNoVectorLibrary) {
  TerminalRun run(EXCHANGER_BINARY);
  // A problem typed through to its solved results.
  reach(run, exchangerBinary, "  c5000\r4180\r4190\rd20\r0.5\r90\r60\r");
  const std::string maps = mapsOf(run.pid());
  ASSERT_NE(maps.find("libtinfo"), std::string::npos) << "the program's maps are read\n" << maps;
  EXPECT_EQ(maps.find("libhwy"), std::string::npos) << maps;
  EXPECT_EQ(maps.find("many-case-solver"), std::string::npos) << maps;
}

}  // namespace
}  // namespace e2e
