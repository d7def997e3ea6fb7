// Frame-thread cost of the settings store: the writes a frame typically makes, plus EndFrame,
// with the store open on a real file. The commit itself must run on the writer thread; the
// commit counters show where it ran.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/StoredKeys.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/SqliteStore.h"

namespace {

class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    cs::SettingsStore::ResetForTests();
    cs::SettingsStore::Open(dir_ / "settings.db");
    cs::stored::Set(cs::stored::kDoubleSpeed, 1);
    cs::SettingsStore::Flush();
  }
  ~TempStore() {
    cs::SettingsStore::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return cs::SettingsStore::IsOpen(); }

 private:
  std::filesystem::path dir_;
};

// What the in-game clock and the ad timer do every frame.
void OneFrame(float& t) {
  t += 0.016f;
  cs::stored::Set(cs::stored::kAdShiftWorked, t);
  benchmark::DoNotOptimize(cs::stored::Get(cs::stored::kAdShiftWorked));
  benchmark::DoNotOptimize(cs::stored::Get(cs::stored::kDoubleSpeed));
  cs::stored::Set(cs::stored::kPaidShiftLeft, t / 60.f);
  cs::SettingsStore::EndFrame();
}

void ReportCommits(benchmark::State& state, const cs::SqliteStore::Counters& before) {
  cs::SettingsStore::Flush();
  const auto after = cs::SqliteStore::DebugCounters();
  state.counters["writer_thread_commits"] =
      static_cast<double>(after.writerThreadCommits - before.writerThreadCommits);
  state.counters["caller_thread_commits"] =
      static_cast<double>(after.callerThreadCommits - before.callerThreadCommits);
  state.counters["waits_for_previous"] =
      static_cast<double>(after.submitWaits - before.submitWaits);
}

// A real frame lasts milliseconds, so the previous commit is done by the next EndFrame. Only
// the frame thread's own work is timed; between frames the benchmark waits for the writer to
// go idle, as the rest of a frame would.
void BM_FrameThreadCost(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) {
    state.SkipWithError("settings store did not open");
    return;
  }
  const auto before = cs::SqliteStore::DebugCounters();
  uint64_t frames = 0;
  float t = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    OneFrame(t);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // Stands in for the rest of the frame: spin until this frame's commit is done, plus a
    // little for the writer to mark itself idle.
    const uint64_t target = ++frames + before.writerThreadCommits + before.failedCommits;
    for (;;) {
      const auto now = cs::SqliteStore::DebugCounters();
      if (now.writerThreadCommits + now.failedCommits >= target) break;
    }
    const auto idle = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
    while (std::chrono::steady_clock::now() < idle) {
    }
  }
  ReportCommits(state, before);
}
BENCHMARK(BM_FrameThreadCost)
    ->UseManualTime()
    ->Iterations(20000)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The same frame with no file behind the store: the cost of the map updates alone, so the
// difference to BM_FrameThreadCost is the hand-over to the writer thread.
void BM_FrameInMemoryOnly(benchmark::State& state) {
  cs::SettingsStore::ResetForTests();
  cs::stored::Set(cs::stored::kDoubleSpeed, 1);
  float t = 0;
  for (auto _ : state) OneFrame(t);
  cs::SettingsStore::ResetForTests();
}
BENCHMARK(BM_FrameInMemoryOnly)->Unit(benchmark::kMicrosecond);

// Frames back to back with no gap: EndFrame now waits for the previous commit, so this is the
// frame rate at which saving would start to hold the game back.
void BM_BackToBackFrames(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) {
    state.SkipWithError("settings store did not open");
    return;
  }
  const auto before = cs::SqliteStore::DebugCounters();
  float t = 0;
  for (auto _ : state) OneFrame(t);
  ReportCommits(state, before);
}
BENCHMARK(BM_BackToBackFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
