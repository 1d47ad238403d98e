// Runs every case of a reader through a function and writes the results in
// the order of the input. Chunks of cases go from the reader through worker
// threads to one writer in a bounded ring. What the ring holds is bounded in
// bytes as well as in cases, so memory stays flat whatever the rows' sizes
// and the number of threads, and a failed write stops the run. Nothing the
// run meets ends the process: a read that fails, memory that runs out or a
// thread that cannot start is a failure of the run, named in its summary,
// with every case answered before it written whole.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>

#include "batchio/output_channel.h"
#include "batchio/progress.h"
#include "batchio/record_reader.h"

namespace batchio {

// What one case gives: its result text and any messages for standard error
// go into the strings; the return is the case's exit status (0 solved, 1 not).
using CaseFunction = std::function<int(const Record& record, std::string& result, std::string& messages)>;

// What a chunk of cases gives, all at once: each case's result appended to
// `results` in the order of the cases, its messages to `messages`; the
// return is the largest status of the chunk. A command whose cases are best
// solved together (many at once) gives one of these. A worker's chunk comes
// to it in consecutive parts of a few hundred cases, each appending to the
// same strings, so that a part stays in the core's cache.
using ChunkFunction =
    std::function<int(std::span<const Record> records, std::string& results, std::string& messages)>;

// A case function run over a chunk's cases one after another.
ChunkFunction eachCase(CaseFunction solveCase);

// The bytes of cases and results the run holds at most in chunks waiting to
// be solved or written, and as much again kept for reuse.
inline constexpr std::size_t bytesInFlight = std::size_t{32} << 20;

struct RunSettings {
  unsigned threads = 1;          // 1 runs everything on the calling thread
  std::size_t chunkCases = 4096;  // cases handed to a worker at once, at most
  std::size_t chunkBytes = bytesInFlight;  // all the chunks together, about
  std::size_t casesInFlight = 8192;        // all the chunks together, at most
};

struct RunSummary {
  std::uint64_t cases = 0;
  int status = 0;             // the largest case status
  bool outputFailed = false;  // a write failed: the run stopped there
  std::string failure;        // why the run stopped early (a read, memory), if it did
  std::string notice;         // what the run did otherwise than asked (fewer threads)
};

// What went wrong, in words for a message: "out of memory", "cannot read: ...".
std::string describeFailure(const std::exception& error);

RunSummary runOrdered(RecordReader& reader, const ChunkFunction& solveChunk, OutputChannel& output,
                      Progress& progress, const RunSettings& settings);
RunSummary runOrdered(RecordReader& reader, const CaseFunction& solveCase, OutputChannel& output,
                      Progress& progress, const RunSettings& settings);

}  // namespace batchio
