#include "batchio/ordered_runner.h"

#include "batchio/address_space_held.h"
#include "batchio/available_cores.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace batchio {

namespace {

// Every thread that allocates gets a heap of its own from the C library, and
// each reserves 64 MiB or more of address space: under a limit on the
// address space (ulimit -v) a few dozen workers would use it up before their
// first case. The workers allocate little once their chunks are warm, so a
// few heaps serve them all.
void shareHeapsAmongWorkers() {
#ifdef M_ARENA_MAX
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_ARENA_MAX, 4); });
#endif
}

// How much one chunk takes: it is closed at whichever comes first.
struct ChunkLimits {
  std::size_t cases = 1;
  std::size_t bytes = 1;
};

struct Chunk {
  enum class State { free, read, solved };
  State state = State::free;
  std::uint64_t sequence = 0;
  std::size_t count = 0;  // records in use; the vector keeps its strings for reuse
  std::size_t bytes = 0;  // of the records in use, and of the results once solved
  std::vector<Record> records;
  std::string results;
  std::string messages;
  int status = 0;
};

// Fills a chunk from the reader; false when it took nothing. A failure of
// the reader keeps the cases read whole before it and goes into `failure`.
bool fill(Chunk& chunk, RecordReader& reader, ChunkLimits limits, std::string& failure) {
  chunk.count = 0;
  chunk.bytes = 0;
  try {
    while (chunk.count < limits.cases && chunk.bytes < limits.bytes) {
      if (chunk.records.size() <= chunk.count) chunk.records.emplace_back();
      Record& record = chunk.records[chunk.count];
      if (!reader.nextUnfinished(record)) break;
      chunk.bytes += record.bytes();
      ++chunk.count;
    }
  } catch (const std::exception& error) {
    failure = describeFailure(error);
  }
  return chunk.count > 0;
}

// A chunk is taken apart, solved and written a part at a time: a part's
// cases, their fields, outcomes and results stay in the core's own cache
// from one step to the next, where a whole chunk's would not.
constexpr std::size_t casesSolvedTogether = 256;

void solveChunk(Chunk& chunk, const RecordReader& reader, const ChunkFunction& solve) {
  chunk.results.clear();
  chunk.messages.clear();
  chunk.status = 0;
  for (std::size_t from = 0; from < chunk.count; from += casesSolvedTogether) {
    const std::size_t count = std::min(casesSolvedTogether, chunk.count - from);
    const std::span<Record> part(chunk.records.data() + from, count);
    for (Record& record : part) reader.finish(record);
    chunk.status = std::max(chunk.status, solve(part, chunk.results, chunk.messages));
  }
  chunk.bytes += chunk.results.size() + chunk.messages.size();
}

// A chunk that held more than its share gives its memory back instead of
// keeping it for the next: what the free chunks keep stays bounded too.
void release(Chunk& chunk, ChunkLimits limits) {
  if (chunk.bytes <= limits.bytes) return;
  chunk.records = {};
  chunk.results = {};
  chunk.messages = {};
}

// Writes a solved chunk; false when the output failed.
bool deliver(const Chunk& chunk, OutputChannel& output, Progress& progress, RunSummary& summary) {
  if (!chunk.messages.empty()) progress.message(chunk.messages);
  summary.cases += chunk.count;
  summary.status = std::max(summary.status, chunk.status);
  return output.write(chunk.results);
}

RunSummary runInline(RecordReader& reader, const ChunkFunction& solve, OutputChannel& output,
                     Progress& progress, const RunSettings& settings) {
  // A part at a time: the cases just read are still in the core's cache
  // when they are taken apart and solved.
  const ChunkLimits limits{std::min(settings.chunkCases, casesSolvedTogether), settings.chunkBytes};
  RunSummary summary;
  Chunk chunk;
  while (summary.failure.empty() && fill(chunk, reader, limits, summary.failure)) {
    try {
      solveChunk(chunk, reader, solve);
    } catch (const std::exception& error) {
      summary.failure = describeFailure(error);
      break;
    }
    if (!deliver(chunk, output, progress, summary)) {
      summary.outputFailed = true;
      break;
    }
    release(chunk, limits);
    progress.update(summary.cases, reader.bytesRead());
  }
  return summary;
}

// The ring: the calling thread reads chunk n into slot n % size once the
// writer has freed it and the chunks in the ring hold less than their
// bytes, workers solve chunks in order of sequence, the writer thread
// writes them in that order. A failure at chunk n (of the reader or of a
// worker) makes n the last chunk: those before it are still solved and
// written.
class Pipeline {
 public:
  Pipeline(RecordReader& reader, const ChunkFunction& solve, OutputChannel& output,
           Progress& progress, const RunSettings& settings)
      : reader_(reader), solve_(solve), output_(output), progress_(progress),
        settings_(settings), solvingAtOnce_(std::clamp(availableCores(), 1u, std::max(settings.threads, 1u))),
        ring_(2 * solvingAtOnce_ + 2) {
    limits_.cases = std::clamp<std::size_t>(settings.casesInFlight / ring_.size(), 1, settings.chunkCases);
    limits_.bytes = std::max<std::size_t>(settings.chunkBytes / ring_.size(), 1);
  }

  // Empty when not even the writer and one worker could start: the caller
  // then runs the cases itself.
  std::optional<RunSummary> run() {
    shareHeapsAmongWorkers();
    std::vector<std::thread> threads;
    const unsigned workers = startThreads(threads);
    if (workers == 0) {
      stopBeforeStart(threads);
      return std::nullopt;
    }
    read();
    for (std::thread& thread : threads) thread.join();
    summary_.failure = failure_;
    summary_.notice = notice_;
    return summary_;
  }

 private:
  Chunk& slot(std::uint64_t sequence) { return ring_[sequence % ring_.size()]; }

  // The writer first, then as many workers as will start; how many did.
  unsigned startThreads(std::vector<std::thread>& threads) {
    unsigned workers = 0;
    // Under a limit on the address space, threads start until one cannot,
    // which would leave nothing for the workers' own memory: room held back
    // while they start is theirs afterwards, the chunks in flight included
    // (rows of a megabyte fill them to their bound).
    const AddressSpaceHeld headroom(threadStartHeadroom + settings_.chunkBytes);
    try {
      threads.reserve(settings_.threads + 1);
      threads.emplace_back([this] { write(); });
      for (; workers < settings_.threads; ++workers) threads.emplace_back([this, workers] { work(workers); });
    } catch (const std::exception& error) {
      notice_ = "could start only " + std::to_string(workers) + " of " +
                std::to_string(settings_.threads) + " worker threads (" + describeFailure(error) + ")";
    }
    return threads.empty() ? 0 : workers;
  }

  void stopBeforeStart(std::vector<std::thread>& threads) {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
      chunks_ = 0;
      wakeEveryone();
    }
    for (std::thread& thread : threads) thread.join();
  }

  // Each kind of thread waits on its own condition and is woken only by what
  // it waits for: a worker by a chunk read, the writer by a chunk solved, the
  // reader by a slot freed. The end of the run wakes all of them.
  void wakeEveryone() {
    readerWake_.notify_all();
    workerWake_.notify_all();
    writerWake_.notify_all();
  }

  // Ends the run after `last` chunks (under the lock).
  void endAt(std::uint64_t last) {
    chunks_ = std::min(chunks_, last);
    wakeEveryone();
  }

  void fail(const std::exception& error, std::uint64_t last) {
    std::lock_guard lock(mutex_);
    if (failure_.empty()) failure_ = describeFailure(error);
    endAt(last);
  }

  void read() {
    for (std::uint64_t sequence = 0;; ++sequence) {
      Chunk& chunk = slot(sequence);
      {
        std::unique_lock lock(mutex_);
        readerWake_.wait(lock, [&] {
          return stopped_ || sequence >= chunks_ ||
                 (chunk.state == Chunk::State::free && inFlight_ < settings_.chunkBytes);
        });
        if (stopped_ || sequence >= chunks_) break;
      }
      // Only this thread touches a free chunk.
      std::string failure;
      const bool more = fill(chunk, reader_, limits_, failure);
      std::lock_guard lock(mutex_);
      if (stopped_ || sequence >= chunks_) break;
      if (!failure.empty() && failure_.empty()) failure_ = failure;
      if (!more) {
        endAt(sequence);
        break;
      }
      chunk.sequence = sequence;
      chunk.state = Chunk::State::read;
      inFlight_ += chunk.bytes;
      workerWake_.notify_one();
      if (!failure.empty()) {
        endAt(sequence + 1);
        break;
      }
    }
  }

  // The next chunk to solve is read and waits for a worker.
  bool nextIsReady() {
    return slot(nextToSolve_).state == Chunk::State::read && slot(nextToSolve_).sequence == nextToSolve_;
  }

  // Worker `index` solves chunks in order of sequence until the run ends.
  void work(unsigned index) {
    if (index >= solvingAtOnce_) return;
    for (;;) {
      Chunk* chunk = nullptr;
      {
        std::unique_lock lock(mutex_);
        workerWake_.wait(lock, [&] { return stopped_ || nextToSolve_ >= chunks_ || nextIsReady(); });
        if (stopped_ || nextToSolve_ >= chunks_) return;
        chunk = &slot(nextToSolve_++);
        // The next chunk may be read already: another worker can take it.
        if (nextIsReady()) workerWake_.notify_one();
      }
      const std::size_t readBytes = chunk->bytes;
      try {
        solveChunk(*chunk, reader_, solve_);
      } catch (const std::exception& error) {
        fail(error, chunk->sequence);
        continue;
      }
      std::lock_guard lock(mutex_);
      inFlight_ += chunk->bytes - readBytes;
      chunk->state = Chunk::State::solved;
      writerWake_.notify_one();
    }
  }

  void write() {
    for (std::uint64_t sequence = 0;; ++sequence) {
      Chunk& chunk = slot(sequence);
      {
        std::unique_lock lock(mutex_);
        writerWake_.wait(lock, [&] {
          return sequence >= chunks_ ||
                 (chunk.state == Chunk::State::solved && chunk.sequence == sequence);
        });
        if (sequence >= chunks_) return;
      }
      bool written = false;
      try {
        written = deliver(chunk, output_, progress_, summary_);
        progress_.update(summary_.cases, reader_.bytesRead());
        release(chunk, limits_);
      } catch (const std::exception& error) {
        fail(error, sequence);
      }
      std::lock_guard lock(mutex_);
      inFlight_ -= chunk.bytes;
      chunk.state = Chunk::State::free;
      if (!written) {
        summary_.outputFailed = failure_.empty();
        stopped_ = true;
        endAt(sequence);
        return;
      }
      readerWake_.notify_one();
    }
  }

  static constexpr std::uint64_t unknown = UINT64_MAX;

  RecordReader& reader_;
  const ChunkFunction& solve_;
  OutputChannel& output_;
  Progress& progress_;
  const RunSettings& settings_;
  // The workers that solve: no more than the CPUs the process may use. The
  // others start, as asked, and end at once: more would only take turns on
  // those CPUs, and one set aside while it holds the next chunk to write
  // holds up every chunk after it.
  unsigned solvingAtOnce_;
  ChunkLimits limits_;
  std::vector<Chunk> ring_;
  std::mutex mutex_;
  std::condition_variable readerWake_, workerWake_, writerWake_;
  std::uint64_t chunks_ = unknown;  // how many chunks there are, once known
  std::uint64_t nextToSolve_ = 0;
  std::size_t inFlight_ = 0;        // bytes of the chunks read and not yet written
  bool stopped_ = false;
  std::string failure_;
  std::string notice_;
  RunSummary summary_;
};

}  // namespace

std::string describeFailure(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "out of memory";
  return error.what();
}

ChunkFunction eachCase(CaseFunction solveCase) {
  return [solveCase = std::move(solveCase)](std::span<const Record> records, std::string& results,
                                            std::string& messages) {
    int status = 0;
    for (const Record& record : records) status = std::max(status, solveCase(record, results, messages));
    return status;
  };
}

RunSummary runOrdered(RecordReader& reader, const CaseFunction& solveCase, OutputChannel& output,
                      Progress& progress, const RunSettings& settings) {
  return runOrdered(reader, eachCase(solveCase), output, progress, settings);
}

RunSummary runOrdered(RecordReader& reader, const ChunkFunction& solve, OutputChannel& output,
                      Progress& progress, const RunSettings& settings) {
  std::optional<RunSummary> piped;
  if (settings.threads > 1) piped = Pipeline(reader, solve, output, progress, settings).run();
  RunSummary summary = piped ? *piped : runInline(reader, solve, output, progress, settings);
  if (settings.threads > 1 && !piped)
    summary.notice = "could not start a worker thread: the cases ran on one";
  if (!summary.outputFailed && summary.failure.empty() && !output.finish()) summary.outputFailed = true;
  if (!summary.failure.empty()) output.finish();
  progress.finish();
  return summary;
}

}  // namespace batchio
