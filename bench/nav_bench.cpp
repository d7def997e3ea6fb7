// Navigation costs in the store: one frame of the crowd for 25 to 200 shoppers (and how that
// grows), and baking the store's navmesh. Targets: cost(200) / cost(50) under 4.5, bake under
// 200 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/store_layout.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/runtime/Runtime.h"

namespace cs::bench {
namespace {

constexpr float kFrame = 1.f / 60;

void CrowdFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Runtime rt;
  BuildStore();
  NavMeshSystem& nav = NavMeshSystem::For(rt);
  nav.Bake();
  std::vector<Vector3> spots = StoreSpots(count * 8, 7);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject& go = GameObject::Create("Shopper");
    go.transform().SetPosition(spots[static_cast<size_t>(i)]);
    NavMeshAgent& a = go.AddComponent<NavMeshAgent>();
    a.SetDestination(spots[static_cast<size_t>(i + count)]);
    agents.push_back(&a);
  }
  size_t next = static_cast<size_t>(2 * count);
  // Whoever arrives (or is stuck in a queue of others) picks somewhere else to go.
  auto walk = [&] {
    nav.Update(kFrame);
    for (NavMeshAgent* a : agents)
      if (a->arrived()) a->SetDestination(spots[next++ % spots.size()]);
  };
  for (int i = 0; i < 180; ++i) walk();  // spread out first
  for (auto _ : state) walk();
  state.counters["agents"] = count;
}
BENCHMARK(CrowdFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BakeStore(benchmark::State& state) {
  Runtime rt;
  BuildStore();
  NavMeshSystem& nav = NavMeshSystem::For(rt);
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BakeStore)->Unit(benchmark::kMillisecond);

// Keeps the figures to print the growth of the crowd's cost after the table.
class Figures : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace
}  // namespace cs::bench

int main(int argc, char** argv) {
  cs::Debug::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  cs::bench::Figures figures;
  benchmark::RunSpecifiedBenchmarks(&figures);
  auto& t = figures.times;
  if (t.count("CrowdFrame/50") && t.count("CrowdFrame/200"))
    std::printf("crowd frame cost(200) / cost(50) = %.2f (target under 4.5)\n",
                t["CrowdFrame/200"] / t["CrowdFrame/50"]);
  if (t.count("BakeStore"))
    std::printf("store navmesh bake = %.1f ms (target under 200 ms)\n", t["BakeStore"]);
  benchmark::Shutdown();
  return 0;
}
