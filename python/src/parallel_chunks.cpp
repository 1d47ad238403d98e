#include "python/src/parallel_chunks.h"

#include "batchio/address_space_held.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace thermalcalc {

namespace {

// Holds the helpers at their start until every one that could start has, then
// stops them and joins them when the calling thread leaves, by a return or by
// an unwinding (Python ending the thread at its exit).
struct Helpers {
  explicit Helpers(std::atomic<bool>& stopFlag) : stop(stopFlag) {}
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  std::atomic<bool>& stop;
  std::atomic<bool> go{false};
  std::vector<std::thread> pool;
  void letGo() {
    go = true;
    go.notify_all();
  }
  ~Helpers() {
    if (std::uncaught_exceptions() > 0) stop = true;
    letGo();
    for (std::thread& thread : pool) thread.join();
  }
};

}  // namespace

ChunkRun runInChunks(std::size_t count, unsigned threads, std::size_t chunkSize,
                     const std::function<void(std::size_t, std::size_t)>& job,
                     const std::function<bool()>& stopRequested) {
  const std::size_t chunks = (count + chunkSize - 1) / chunkSize;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  auto takeChunk = [&]() -> bool {
    if (stop.load(std::memory_order_relaxed)) return false;
    const std::size_t chunk = next.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= chunks) return false;
    const std::size_t begin = chunk * chunkSize;
    job(begin, std::min(count, begin + chunkSize));
    return true;
  };
  const unsigned wanted =
      static_cast<unsigned>(std::min<std::size_t>(threads, chunks)) - (chunks > 0 ? 1 : 0);
  ChunkRun run;
  Helpers helpers{stop};
  // Given up before any helper works: where the last one could not start for
  // want of address space, the ones that did still find room for their
  // thread-local data, whose failure the C library answers with an abort.
  batchio::AddressSpaceHeld reserve(batchio::threadStartHeadroom);
  try {
    helpers.pool.reserve(wanted);
    for (unsigned i = 0; i < wanted; ++i)
      helpers.pool.emplace_back([&] {
        helpers.go.wait(false);
        while (takeChunk()) {
        }
      });
  } catch (const std::exception& error) {
    run.startFailure = error.what();
  }
  reserve.release();
  helpers.letGo();
  run.threads = static_cast<unsigned>(helpers.pool.size()) + 1;
  while (takeChunk()) {
    if (stopRequested()) {
      stop = true;
      break;
    }
  }
  run.finished = !stop;
  return run;
}

}  // namespace thermalcalc
