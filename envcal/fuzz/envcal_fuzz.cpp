// Fuzz target: the whole envcal program on an arbitrary stream of keys.
#include "flow.h"
#include "program_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::fuzzProgram(data, size, envcal::runEnvcal);
  return 0;
}
