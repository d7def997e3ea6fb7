// Cost of one headless frame of the game scene, with the settings store open on a real file and
// an advertisement cashier on duty (so the frame writes and reads its timer keys every frame); with
// the street's traffic driving (argument 1) and without it (0), and the street's own step alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "content/StoreCustomers.h"
#include "core/RunState.h"
#include "customers/CustomerPool.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "game/GameManager.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/SqliteStore.h"

namespace {

// A fresh data directory with its settings store for one benchmark, removed afterwards.
class BenchData {
 public:
  BenchData() {
    cs::Debug::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "cs-frame-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    cs::DataDir::Set(dir_);
    cs::SettingsStore::ResetForTests();
    cs::SettingsStore::Open(dir_ / "settings.db");
  }
  ~BenchData() {
    cs::SettingsStore::ResetForTests();
    cs::DataDir::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BenchData(const BenchData&) = delete;

 private:
  std::filesystem::path dir_;
};

void BM_GameSceneFrame(benchmark::State& state) {
  BenchData data;
  cs::SettingsStore::SetInt("tutsDone", 1);
  cs::SettingsStore::SetInt("cashierOnAD", 1);
  {
    cs::Runtime rt;
    rt.ReplaceScene(cs::content::BuildGamePlayScene);
    rt.Step(1.f / 60);
    auto* gm = rt.objects().front();
    benchmark::DoNotOptimize(gm);
    if (state.range(0) == 0) {
      // Without the street: the group hidden and out of the controller's reach.
      cs::StreetTraffic& traffic = *cs::GameManager::instance->traffic;
      traffic.TrafficCars->SetActive(false);
      traffic.TrafficCars = nullptr;
    }
    const auto before = cs::SqliteStore::DebugCounters();
    for (auto _ : state) {
      rt.Step(1.f / 60);
      // The ad cashier's shift ends after 180 s; keep it on duty for the whole run.
      if (rt.time().time > 170) cs::SettingsStore::SetFloat("adCashierTime", 0);
    }
    cs::SettingsStore::Flush();
    const auto after = cs::SqliteStore::DebugCounters();
    state.counters["caller_thread_commits"] =
        static_cast<double>(after.callerThreadCommits - before.callerThreadCommits);
    state.counters["writer_thread_commits"] =
        static_cast<double>(after.writerThreadCommits - before.writerThreadCommits);
    state.counters["objects"] = static_cast<double>(rt.objects().size());
  }
}
BENCHMARK(BM_GameSceneFrame)->ArgName("street")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The street's frame step alone (the cars and the bus driving), on the shipped scene.
void BM_StreetStep(benchmark::State& state) {
  BenchData data;
  cs::SettingsStore::SetInt("tutsDone", 1);
  {
    cs::Runtime rt;
    rt.ReplaceScene(cs::content::BuildGamePlayScene);
    rt.Step(1.f / 60);
    cs::StreetTraffic& traffic = *cs::GameManager::instance->traffic;
    for (auto _ : state) traffic.Step(1.f / 60);
    state.counters["vehicles"] = static_cast<double>(traffic.cars.size());
  }
}
BENCHMARK(BM_StreetStep)->Unit(benchmark::kMicrosecond);

// The game scene's frame with this many customers walking the open store (the logic, physics and
// crowd together). The scene has 12; more are added to its pool just like its own. Every level of
// the racks holds eight products; whoever leaves is replaced while there is stock, and the figure
// `customers` is the average count over the run.
void BM_CustomersWalking(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  BenchData data;
  cs::SettingsStore::SetInt("tutsDone", 1);
  double active = 0;
  int frames = 0;
  {
    cs::Runtime rt;
    rt.ReplaceScene(cs::content::BuildGamePlayScene);
    rt.Step(1.f / 60);
    cs::GameManager& gm = *cs::GameManager::instance;
    cs::CustomerPool& pool = *gm.customerPool;
    for (int i = static_cast<int>(pool.customersObjectPooling.size()); i < wanted; ++i)
      cs::content::BuildCustomer(gm, i, nullptr);
    // Before the levels read what they hold, a second and a half in.
    for (const cs::Ref<cs::GameObject>& unit : gm.shelves->shelfes)
      if (auto* manager = unit ? unit->GetComponent<cs::ShelfManager>() : nullptr)
        for (const auto& level : manager->shelfList) {
          if (!level || level->isClothShelf || unit->name().rfind("Rack", 0) != 0) continue;
          std::string key =
              cs::ShelfKeyBase(level->gameObject().name(), level->transform().position());
          cs::SettingsStore::SetString(key + "product", "Hulk_Head");
          cs::SettingsStore::SetInt(key + "Count", 8);
        }
    gm.run->storeState = cs::StoreState::open;
    for (int i = 0; i < 120; ++i) rt.Step(1.f / 60);  // the saved levels are restocked
    for (auto _ : state) {
      // One per stocked unit each pull; an emptied store sends nobody more.
      for (int before = -1;
           pool.activeCustomerCount() < wanted && before != pool.activeCustomerCount();) {
        before = pool.activeCustomerCount();
        pool.CustomersPull(true, true);
      }
      rt.Step(1.f / 60);
      active += pool.activeCustomerCount();
      ++frames;
    }
  }
  state.counters["customers"] = frames ? active / frames : 0;
}
BENCHMARK(BM_CustomersWalking)->Arg(12)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
