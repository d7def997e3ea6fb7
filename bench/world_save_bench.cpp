// One replace of "gamedata.json" as the game makes it on every box record, order and move: the
// settings commit that carries the file's text and then the file itself, against the file write
// alone. Boxes of a store at 10 and 100 loose objects.
#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "core/WorldFiles.h"
#include "core/WorldStorage.h"
#include "floor/WorldSaves.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"

namespace {

using cs::bench::BenchData;

cs::GameData Loose(int boxes) {
  cs::GameData data;
  for (int i = 0; i < boxes; ++i)
    data.instantiatedObjects.push_back(
        {"Hulk_Head", {0.5f * static_cast<float>(i), 0, 3}, cs::Quaternion::identity(), 8});
  return data;
}

void BM_WorldSaveWithItsSettingsCommit(benchmark::State& state) {
  BenchData dir;
  cs::Runtime rt;
  auto& host = cs::GameObject::Create("world");
  auto& world = host.AddComponent<cs::WorldSaves>();
  cs::GameData data = Loose(static_cast<int>(state.range(0)));
  for (auto _ : state) world.SaveGameData(data);
}
BENCHMARK(BM_WorldSaveWithItsSettingsCommit)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_WorldFileWriteAlone(benchmark::State& state) {
  BenchData dir;
  std::string text = cs::WriteGameData(Loose(static_cast<int>(state.range(0))));
  auto file = cs::WorldFilePath("gamedata.json");
  for (auto _ : state) benchmark::DoNotOptimize(cs::WriteWorldFile(file, text));
}
BENCHMARK(BM_WorldFileWriteAlone)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
