/*
 * Finds the many-case module relative to the running program, loads it and refuses one that does
 * not match this build. What comes back is either the module's solve function or the reason there
 * is none. The process-wide result is worked out once and shared by its callers.
 */
#include "exchanger/commands/many_case_loader.h"

#include <dlfcn.h>

#include <string_view>
#include <system_error>

namespace exchanger::commands {

namespace {

// The module's place relative to the programs' directory, from the build.
#ifndef MANY_CASE_MODULE_PATH
#error "the build names the many-case solver module's place (MANY_CASE_MODULE_PATH)"
#endif

ManyCaseLoad refused(std::string failure) { return {nullptr, std::move(failure)}; }

// Which build the module says it is, if not this program's.
std::string mismatch(const ManyCaseModule& module) {
  // The version is compared first; the sizes below then catch a module of the same version whose
  // problem or solution struct differs in size, where array elements would no longer line up.
  if (std::string_view(module.version) != CALC_VERSION)
    return "it is version " + std::string(module.version) + ", not " + CALC_VERSION;
  if (module.problemSize != sizeof(heatcalc::ExchangerProblem) ||
      module.solutionSize != sizeof(heatcalc::ExchangerSolution) || module.solveExact == nullptr)
    return "it was built from other sources than this program";
  return {};
}

ManyCaseLoad loadOnce() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return refused("the program's own path is unknown (/proc/self/exe: " + error.message() + ")");
  return loadManyCaseSolver(self.parent_path());
}

}  // namespace

ManyCaseLoad loadManyCaseSolver(const std::filesystem::path& programDirectory) {
  const std::filesystem::path path = (programDirectory / MANY_CASE_MODULE_PATH).lexically_normal();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    return refused(why != nullptr ? why : path.string() + ": cannot be loaded");
  }
  const auto entry = reinterpret_cast<ManyCaseEntry>(::dlsym(handle, manyCaseEntry));
  const ManyCaseModule* module = entry != nullptr ? entry() : nullptr;
  const std::string wrong = module == nullptr ? "it has no " + std::string(manyCaseEntry) : mismatch(*module);
  if (!wrong.empty()) {
    ::dlclose(handle);
    return refused(path.string() + ": " + wrong);
  }
  // The handle is not closed here, because the returned pointer leads into the module's code.
  return {module->solveExact, {}};
}

const ManyCaseLoad& manyCaseSolver() {
  // Initialising a local static is thread-safe, and a failed load is kept as well, so it is not
  // retried.
  static const ManyCaseLoad load = loadOnce();
  return load;
}

}  // namespace exchanger::commands
