// What keeping the hit and event queues on disk costs the main loop: one
// append per queued item, one removal line per accepted batch. Run with
// TMPDIR on the disk the app's data folder lives on; a tmpfs measures the
// system call alone.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/services/BatchDispatcher.h"
#include "platform/services/MeasurementBatchEncoder.h"
#include "platform/services/QueueStore.h"

namespace {

using namespace platform::services;
using namespace std::chrono_literals;

// A screen view as the analytics client makes it (134 bytes).
const std::string kHit =
    "v=1&tid=UA-555555-1&cid=5b0f1c9e-3a47-4e0d-9a51-6c2f0b8d7e13&t=screenview&ds=app"
    "&an=Fjordpost&av=1.0&cd=Notification%20open%20in%20app";

class Folder {
 public:
  Folder() {
    g_autofree gchar* made = g_dir_make_tmp("fjordpost-bench-XXXXXX", nullptr);
    path_ = made;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path file(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

class NoLog : public ServiceLog {
 public:
  void write(std::string_view) override {}
};

class FixedClock : public platform::Clock {
 public:
  double now() const override { return 1'700'000'000.0; }
};

// Never runs anything: the dispatchers below are never asked to send.
class IdleScheduler : public Scheduler {
 public:
  TaskId runAfter(std::chrono::milliseconds, std::function<void()>) override { return next_++; }
  void cancel(TaskId) override {}

 private:
  TaskId next_ = 1;
};

// One append per item, with a batch of 20 accepted (one removal line) after
// every 20, as the dispatcher does while the collector answers.
void QueueStoreAppend(benchmark::State& state) {
  Folder folder;
  NoLog log;
  QueueStore store(folder.file("queue"), "bench", log);
  if (!store.isOpen()) {
    state.SkipWithError("the store does not open");
    return;
  }
  std::uint64_t id = 1;
  std::vector<std::uint64_t> batch;
  for (auto _ : state) {
    store.add(QueuedItem{kHit, 1'700'000'000.0, id});
    batch.push_back(id++);
    if (batch.size() == 20) {
      store.remove(batch);
      batch.clear();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// The collector is down and the queue is full: every new hit pushes out the
// oldest, still one write, and the log is rewritten now and then.
void QueueStoreAppendWhenFull(benchmark::State& state) {
  Folder folder;
  NoLog log;
  QueueStore store(folder.file("queue"), "bench", log);
  std::uint64_t id = 1;
  for (; id <= 1000; ++id) {
    store.add(QueuedItem{kHit, 1'700'000'000.0, id});
  }
  for (auto _ : state) {
    const std::uint64_t oldest[] = {id - 1000};
    store.add(QueuedItem{kHit, 1'700'000'000.0, id++}, oldest);
  }
  state.SetItemsProcessed(state.iterations());
}

// Queueing one hit through the dispatcher, in memory only and with its store.
void DispatcherEnqueue(benchmark::State& state, bool durable) {
  Folder folder;
  NoLog log;
  FixedClock clock;
  IdleScheduler scheduler;
  MeasurementBatchEncoder encoder;
  std::size_t queued = 0;
  {
    BatchDispatcher dispatcher("bench", HttpRequest{"POST", "http://127.0.0.1:9/batch", {}, {}, {}},
                               encoder, clock, scheduler, log, DispatchPolicy{.interval = -1ms},
                               durable ? folder.file("queue") : std::filesystem::path());
    for (auto _ : state) {
      dispatcher.enqueue(kHit);
    }
    queued = dispatcher.queuedCount();
  }
  benchmark::DoNotOptimize(queued);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(QueueStoreAppend);
BENCHMARK(QueueStoreAppendWhenFull);
BENCHMARK_CAPTURE(DispatcherEnqueue, memory, false);
BENCHMARK_CAPTURE(DispatcherEnqueue, durable, true);

BENCHMARK_MAIN();
