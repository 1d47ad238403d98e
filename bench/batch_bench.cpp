// Batch throughput of `exchanger solve --input FILE --format csv`, measured
// from outside: the program itself is started on a million counter-flow
// cold-exiting cases with its output to /dev/null, at --jobs 1, 2, 4, 8 and
// the default (every core this process may use), once more pinned to one
// CPU, and with JSON Lines input; beside each, run in turns with it, the
// I/O floor (bench/reference/csv_io_floor: one thread that parses the same
// file with std::from_chars and writes the same columns with
// std::to_chars), on the same CPUs. Each run
// reports wall time, CPU time, context switches and peak memory, and the
// memory runs compare ten thousand rows with a million.
//
// Targets: pinned to one CPU within 1.5 x the floor; on N cores at least
// 0.4 x N times as fast as the floor; no --jobs more than 5 % slower than a
// smaller one; the default the fastest or within 5 % of it; peak memory at a
// million rows no more than at ten thousand plus 16 MB.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "batchio/available_cores.h"

namespace {

struct Measure {
  double seconds = 0;
  double cpuSeconds = 0;
  long contextSwitches = 0;
  double peakMegabytes = 0;
};

enum class Format { csv, jsonLines };

// Counter-flow cold-exiting cases spread as a sweep would spread them.
void writeCases(const std::string& path, long rows, Format format) {
  std::ofstream out(path);
  if (format == Format::csv)
    out << "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,warm_in,warm_out,cold_in\n";
  std::mt19937 random(1);
  std::uniform_real_distribution<double> spread(0.5, 1.5);
  char line[320];
  for (long i = 0; i < rows; ++i) {
    const double ua = 8000 * spread(random), cpWarm = 4180 * spread(random);
    const double cpCold = 4180 * spread(random), flowWarm = 2 * spread(random);
    const double warmIn = 90 * spread(random), coldIn = 10 * spread(random);
    const double warmOut = coldIn + (warmIn - coldIn) * 0.4 * spread(random);
    if (format == Format::csv)
      std::snprintf(line, sizeof line, "counter,cold-exiting,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g\n", ua,
                    cpWarm, cpCold, flowWarm, warmIn, warmOut, coldIn);
    else
      std::snprintf(line, sizeof line,
                    "{\"arrangement\":\"counter\",\"unknown\":\"cold-exiting\",\"ua\":%.6g,"
                    "\"cp_warm\":%.6g,\"cp_cold\":%.6g,\"flow_warm\":%.6g,\"warm_in\":%.6g,"
                    "\"warm_out\":%.6g,\"cold_in\":%.6g}\n",
                    ua, cpWarm, cpCold, flowWarm, warmIn, warmOut, coldIn);
    out << line;
  }
}

double secondsOf(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs a program with its output to /dev/null; `oneCpu` pins it to the first
// CPU this process may use.
Measure runProgram(std::vector<std::string> arguments, bool oneCpu = false) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (oneCpu) {
      cpu_set_t all, first;
      CPU_ZERO(&first);
      if (::sched_getaffinity(0, sizeof all, &all) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
          if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &first);
            break;
          }
      ::sched_setaffinity(0, sizeof first, &first);
    }
    // The results and the messages (a sweep's unit-slip warnings) both go
    // to /dev/null: what is measured is the program, not a terminal.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  m.contextSwitches = usage.ru_nvcsw + usage.ru_nivcsw;
  m.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
    std::fprintf(stderr, "%s failed: status %d\n", arguments[0].c_str(), status);
  return m;
}

// A configuration and the floor, each the best of three runs taken in
// turns with the other's (the machine's other work only ever adds time,
// and a load that comes and goes then weighs on both alike); the floor on
// the same CPUs, one of them for a run pinned to one.
struct Paired {
  Measure program;
  Measure floor;
  double ratio() const { return program.seconds / floor.seconds; }
};

Paired againstFloor(const std::vector<std::string>& arguments, const std::string& csv, bool oneCpu = false) {
  Paired best;
  for (int run = 0; run < 3; ++run) {
    const Measure m = runProgram(arguments, oneCpu);
    const Measure f = runProgram({CSV_IO_FLOOR_BINARY, csv}, oneCpu);
    if (run == 0 || m.seconds < best.program.seconds) best.program = m;
    if (run == 0 || f.seconds < best.floor.seconds) best.floor = f;
  }
  return best;
}

// The program measured: this build's, or another build's named by
// BATCH_BENCH_EXCHANGER (to compare two versions in one run of the floor).
std::string exchangerBinary() {
  const char* other = std::getenv("BATCH_BENCH_EXCHANGER");
  return other != nullptr && *other != 0 ? other : EXCHANGER_BINARY;
}

std::vector<std::string> solveArguments(const std::string& path, const std::string& jobs) {
  std::vector<std::string> arguments{exchangerBinary(), "solve", "--input", path, "--format", "csv"};
  if (!jobs.empty()) arguments.insert(arguments.end(), {"--jobs", jobs});
  return arguments;
}

void printRow(const char* label, const Paired& p) {
  const Measure& m = p.program;
  std::printf("%-22s %9.3f %9.3f %10ld %9.1f %9.3f %9.2f\n", label, m.seconds, m.cpuSeconds, m.contextSwitches,
              m.peakMegabytes, p.floor.seconds, p.ratio());
}

bool check(bool met, const char* what) {
  std::printf("%-6s %s\n", met ? "met" : "MISSED", what);
  return met;
}

}  // namespace

int main() {
  const unsigned cores = batchio::availableCores();
  const std::string dir = std::filesystem::temp_directory_path() / ("batch_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const long rows = 1000000;
  const std::string csv = dir + "/cases.csv", jsonLines = dir + "/cases.jsonl";
  writeCases(csv, rows, Format::csv);
  writeCases(jsonLines, rows, Format::jsonLines);

  std::printf("a million counter-flow cold-exiting cases, output to /dev/null, %u cores, best of 3,\n"
              "each beside the I/O floor (one thread) run in turns with it\n", cores);
  std::printf("%-22s %9s %9s %10s %9s %9s %9s\n", "run", "wall s", "cpu s", "switches", "peak MB", "floor s",
              "/ floor");
  const Paired pinned = againstFloor(solveArguments(csv, ""), csv, true);
  printRow("csv, one CPU", pinned);
  std::vector<unsigned> jobCounts;
  for (const unsigned jobs : {1u, 2u, 4u, 8u})
    if (jobs < cores) jobCounts.push_back(jobs);
  jobCounts.push_back(cores);
  // Each --jobs as a multiple of its own floor, so that the comparisons
  // between them are not the machine's load changing meanwhile.
  std::vector<double> jobRatios;
  for (const unsigned jobs : jobCounts) {
    const Paired p = againstFloor(solveArguments(csv, std::to_string(jobs)), csv);
    const std::string label = "csv, --jobs " + std::to_string(jobs);
    printRow(label.c_str(), p);
    jobRatios.push_back(p.ratio());
  }
  const Paired byDefault = againstFloor(solveArguments(csv, ""), csv);
  printRow("csv, default jobs", byDefault);
  printRow("jsonl, --jobs 1", againstFloor(solveArguments(jsonLines, "1"), csv));
  printRow("jsonl, default jobs", againstFloor(solveArguments(jsonLines, ""), csv));

  bool met = true;
  char what[160];
  std::snprintf(what, sizeof what, "one CPU: %.2f x the floor (target at most 1.5)", pinned.ratio());
  met &= check(pinned.ratio() <= 1.5, what);
  const double speedup = 1 / byDefault.ratio();
  std::snprintf(what, sizeof what, "%u cores: %.2f x as fast as the floor (target at least %.1f)", cores, speedup,
                0.4 * cores);
  met &= check(speedup >= 0.4 * cores, what);
  bool monotone = true;
  for (std::size_t i = 1; i < jobRatios.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) monotone &= jobRatios[i] <= 1.05 * jobRatios[j];
  met &= check(monotone, "no --jobs more than 5 % slower than a smaller one");
  const double fastest = *std::min_element(jobRatios.begin(), jobRatios.end());
  std::snprintf(what, sizeof what, "default jobs: %.2f x the fastest --jobs (target at most 1.05)",
                byDefault.ratio() / fastest);
  met &= check(byDefault.ratio() <= 1.05 * fastest, what);

  const std::string small = dir + "/small.csv";
  writeCases(small, 10000, Format::csv);
  const double peakSmall = runProgram(solveArguments(small, "")).peakMegabytes;
  std::snprintf(what, sizeof what, "peak memory: %.1f MB at 10 000 rows, %.1f MB at 1 000 000 (at most 16 MB more)",
                peakSmall, byDefault.program.peakMegabytes);
  met &= check(byDefault.program.peakMegabytes <= peakSmall + 16, what);

  std::filesystem::remove_all(dir);
  std::printf(met ? "targets met\n" : "TARGET MISSED\n");
  return met ? 0 : 1;
}
