// Navigation costs in the store: one frame of the crowd for 25 to 200 shoppers (and how that
// grows), baking the store's navmesh, and the reachability question a carried rack's marker asks
// each time it moves. Targets: cost(200) / cost(50) under 4.5, bake under 200 ms; the question
// has no target, its figure is printed beside a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/store_layout.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/runtime/Runtime.h"

namespace cs::bench {
namespace {

constexpr float kFrame = 1.f / 60;

// Fastest repetition of each size and the bake, printed with the crowd's growth at exit.
std::map<int, double> crowdMicros;
double bakeMillis = 0;
double reachMicros = 0;
void PrintFigures() {
  if (reachMicros > 0)
    std::printf("reachability of 30 points with a moved box = %.0f us (a frame is 16667 us)\n",
                reachMicros);
  if (crowdMicros.count(50) && crowdMicros.count(200))
    std::printf("crowd frame cost(200) / cost(50) = %.2f (target under 4.5)\n",
                crowdMicros[200] / crowdMicros[50]);
  if (bakeMillis > 0)
    std::printf("store navmesh bake = %.1f ms (target under 200 ms)\n", bakeMillis);
}
void Quiet() {
  static bool once = [] {
    cs::Debug::SetConsoleEnabled(false);
    std::atexit(PrintFigures);
    return true;
  }();
  (void)once;
}

void CrowdFrame(benchmark::State& state) {
  Quiet();
  const int count = static_cast<int>(state.range(0));
  Runtime rt;
  BuildStore();
  NavMeshSystem& nav = NavMeshSystem::For(rt);
  nav.Bake();
  // Shoppers (even numbers) walk between spots in the shop, passers-by between spots outside.
  std::vector<Vector3> all = StoreSpots(count * 16, 7), side[2];
  for (size_t i = 0; i < all.size(); ++i) side[i % 2].push_back(all[i]);
  size_t next[2] = {0, 0};
  auto spot = [&](size_t s) { return side[s][next[s]++ % side[s].size()]; };
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject& go = GameObject::Create("Walker");
    go.transform().SetPosition(spot(static_cast<size_t>(i % 2)));
    NavMeshAgent& a = go.AddComponent<NavMeshAgent>();
    a.SetDestination(spot(static_cast<size_t>(i % 2)));
    agents.push_back(&a);
  }
  // Whoever arrives picks somewhere else to go on its side of the door.
  auto walk = [&] {
    nav.Update(kFrame);
    for (size_t i = 0; i < agents.size(); ++i)
      if (agents[i]->arrived()) agents[i]->SetDestination(spot(i % 2));
  };
  for (int i = 0; i < 180; ++i) walk();  // spread out first
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) walk();
  double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  auto [it, fresh] = crowdMicros.try_emplace(count, us);
  if (!fresh) it->second = std::min(it->second, us);
  state.counters["agents"] = count;
}
// The same 20 s of walking for every size, so that each is measured in the same phase.
BENCHMARK(CrowdFrame)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1200)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BakeStore(benchmark::State& state) {
  Quiet();
  Runtime rt;
  BuildStore();
  NavMeshSystem& nav = NavMeshSystem::For(rt);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
  bakeMillis =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BakeStore)->Unit(benchmark::kMillisecond);

void ReachableWithAMovedBox(benchmark::State& state) {
  Quiet();
  Runtime rt;
  BuildStore();
  NavMeshSystem& nav = NavMeshSystem::For(rt);
  nav.Bake();
  // A rack's stand points along every aisle, asked from the door while a 2 x 0.6 m box walks
  // 0.1 m a question across the shop.
  std::vector<Vector3> targets = StoreSpots(30, 11);
  float x = -12;
  nav.Reachable({0, 0, 1}, targets, {{x, 1, 4.2f}, {1, 1, 0.3f}, 0}, 0.05f);  // the copy is made
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    x = x > 12 ? -12 : x + 0.1f;
    benchmark::DoNotOptimize(
        nav.Reachable({0, 0, 1}, targets, {{x, 1, 4.2f}, {1, 1, 0.3f}, 0}, 0.05f));
  }
  reachMicros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
}
BENCHMARK(ReachableWithAMovedBox)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cs::bench

BENCHMARK_MAIN();
