#include "python/src/parallel_chunks.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace thermalcalc {

namespace {

// Address space kept back while the helpers start and given up before any of
// them works. When the last one could not start for want of address space,
// the ones that did still find room for their thread-local data and their
// first allocations, whose failure the C library answers with an abort.
class AddressReserve {
 public:
  AddressReserve()
      : base_(mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
  AddressReserve(const AddressReserve&) = delete;
  AddressReserve& operator=(const AddressReserve&) = delete;
  ~AddressReserve() { release(); }
  void release() {
    if (base_ != MAP_FAILED) munmap(base_, bytes);
    base_ = MAP_FAILED;
  }

 private:
  static constexpr std::size_t bytes = std::size_t{16} << 20;
  void* base_;
};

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
  AddressReserve reserve;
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
