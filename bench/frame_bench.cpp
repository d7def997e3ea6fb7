// Cost of one headless frame of the game scene, with the settings store open on a real file and
// an advertisement cashier on duty (so the frame writes and reads its timer keys every frame); with
// the street's ambient world (argument 1: the traffic driving, twelve pedestrians walking, the
// billboard, awning, ticker, icons and markers moving) and without it (0), and the street's traffic
// step alone;
// and the frame with 12, 50 and 200 customers in the store.
#include <benchmark/benchmark.h>

#include <string>

#include "ambient/AutoTextureChanger.h"
#include "ambient/PedestrianCrowd.h"
#include "ambient/ScenicMotion.h"
#include "bench/bench_data.h"
#include "bench/stocked_store.h"
#include "content/Scenes.h"
#include "content/StoreCustomers.h"
#include "core/RunState.h"
#include "core/StoredKeys.h"
#include "customers/CheckoutLine.h"
#include "customers/CustomerPool.h"
#include "customers/NpcCustomer.h"
#include "game/GameManager.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/SqliteStore.h"

namespace {

using cs::bench::BenchData;

// These frames are headless, as the game's own headless runs: nobody sees them.
[[maybe_unused]] const bool kHeadless = (cs::Presentation::SetDrawn(false), true);

// Switches the scenic behaviours of type T off wherever they are.
template <class T>
void SwitchOff(cs::Runtime& rt) {
  for (cs::GameObject* root : rt.rootObjects())
    for (T* c : root->GetComponentsInChildren<T>(true)) c->SetEnabled(false);
}

// Takes the street's ambient world out of the frame: the traffic hidden and out of the
// controller's reach, the pedestrians and the street's scenery hidden, the moving pictures and
// markers still.
void WithoutTheAmbientWorld(cs::Runtime& rt) {
  cs::StreetTraffic& traffic = *cs::GameManager::instance->traffic;
  traffic.TrafficCars->SetActive(false);
  traffic.TrafficCars = nullptr;
  for (const char* name : {"Pedestrians", "StreetScenery"})
    if (cs::GameObject* go = cs::GameObject::Find(name)) go->SetActive(false);
  SwitchOff<cs::AutoTextureChanger>(rt);
  SwitchOff<cs::Rotate>(rt);
  SwitchOff<cs::ImageRotation>(rt);
}

// Frames enough for the street to fill with its pedestrians.
constexpr int kWarmUpFrames = 900;

void BM_GameSceneFrame(benchmark::State& state) {
  BenchData data;
  cs::stored::Set(cs::stored::kTutorialDone, 1);
  cs::stored::Set(cs::stored::kAdCashierOn, 1);
  {
    cs::Runtime rt;
    rt.ReplaceScene(cs::content::BuildGamePlayScene);
    rt.Step(1.f / 60);
    auto* gm = rt.objects().front();
    benchmark::DoNotOptimize(gm);
    if (state.range(0) == 0) WithoutTheAmbientWorld(rt);
    for (int i = 0; i < kWarmUpFrames; ++i) rt.Step(1.f / 60);
    const auto before = cs::SqliteStore::DebugCounters();
    for (auto _ : state) {
      rt.Step(1.f / 60);
      // The ad cashier's shift ends after 180 s; keep it on duty for the whole run.
      if (rt.time().time > 170) cs::stored::Set(cs::stored::kAdShiftWorked, 0);
    }
    cs::SettingsStore::Flush();
    const auto after = cs::SqliteStore::DebugCounters();
    state.counters["caller_thread_commits"] =
        static_cast<double>(after.callerThreadCommits - before.callerThreadCommits);
    state.counters["writer_thread_commits"] =
        static_cast<double>(after.writerThreadCommits - before.writerThreadCommits);
    state.counters["objects"] = static_cast<double>(rt.objects().size());
    const cs::PedestrianCrowd* crowd = cs::GameManager::instance->traffic->crowd.get();
    state.counters["pedestrians"] =
        crowd && state.range(0) == 1 ? static_cast<double>(crowd->alive()) : 0.0;
  }
}
BENCHMARK(BM_GameSceneFrame)->ArgName("street")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The street's frame step alone (the cars and the bus driving), on the shipped scene.
void BM_StreetStep(benchmark::State& state) {
  BenchData data;
  cs::stored::Set(cs::stored::kTutorialDone, 1);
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

// The game scene's frame with this many customers in the open store (the logic, physics and
// crowd together). The scene has 12; more are added to its pool built just like its own. Every
// rack level is stocked and topped up again, and whoever leaves is replaced at once, so the store
// holds the count asked for throughout. Nobody takes payment at the desk here: a stand-in sends
// the front of the queue out half a second after it reached its place (what it holds goes back to
// the shelves when the pool takes it back), so the queue moves as a served one would.
//
// Every count runs the same frames: ten seconds to fill the store, then a minute measured, so the
// three figures see the same part of a visit. Counters: the average customers in the store, of
// them walking, and in the queue.
void BM_CustomersWalking(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  BenchData data;
  cs::stored::Set(cs::stored::kTutorialDone, 1);
  double present = 0, walking = 0, queued = 0;
  int frames = 0;
  {
    cs::Runtime rt;
    rt.ReplaceScene(cs::content::BuildGamePlayScene);
    rt.Step(1.f / 60);
    cs::GameManager& gm = *cs::GameManager::instance;
    cs::CustomerPool& pool = *gm.customerPool;
    cs::CheckoutLine& desk = *gm.checkout;
    for (int i = static_cast<int>(pool.customersObjectPooling.size()); i < wanted; ++i)
      cs::content::BuildCustomer(gm, i, nullptr);
    gm.run->storeState = cs::StoreState::open;
    cs::bench::StandInDesk standIn(0.5f);
    auto frame = [&] {
      if (rt.time().frameCount % 30 == 0) cs::bench::TopUpEveryLevel(*gm.shelves, "Hulk_Head");
      // One per stocked unit each pull.
      for (int before = -1;
           pool.activeCustomerCount() < wanted && before != pool.activeCustomerCount();) {
        before = pool.activeCustomerCount();
        pool.CustomersPull(true, true);
      }
      standIn.Step(desk, rt.time().time);
      rt.Step(1.f / 60);
    };
    for (int i = 0; i < 600; ++i) frame();
    for (auto _ : state) {
      frame();
      int n = 0, moving = 0;
      for (const auto& c : pool.customers)
        if (auto* npc =
                c && c->activeInHierarchy() ? c->GetComponent<cs::NpcCustomer>() : nullptr) {
          ++n;
          moving += npc->isMoving ? 1 : 0;
        }
      present += n;
      walking += moving;
      queued += static_cast<double>(desk.customersDesk.size());
      ++frames;
    }
  }
  state.counters["customers"] = frames ? present / frames : 0;
  state.counters["walking"] = frames ? walking / frames : 0;
  state.counters["queue"] = frames ? queued / frames : 0;
}
BENCHMARK(BM_CustomersWalking)
    ->Arg(12)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
