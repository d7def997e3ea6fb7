// The game's own store frame in the real window at 1280x720: the game scene with every shelf
// level stocked, the store open and its 12 customers in it (each comes in at the door and is
// taken back once it has left through it), seen from the back of the store
// towards the entrance. After ten seconds for the customers to come in, every frame's time is
// kept. Frames take turns through five ways of drawing the same scene: everything, and then
// without the customers, without the products, without the store's finish (floor tiles, trim,
// sign, counter and fridge fittings) and without the ceiling lamps' room light, the logic, crowd
// and physics running in all of them; each difference of medians is what drawing that look costs,
// and the first two give the cost of one customer and of one product on screen.
//
// Needs a display: run it as  xvfb-run -a -s "-screen 0 1280x720x24"
// build/release/bench/store_render_bench [--evening] [--off finish,lamps] [--screenshot FILE]
// --off leaves those looks out of every frame (to time the whole process with and without them);
// --evening sets the clock to 20:00, when the lamps light the store.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/stocked_store.h"
#include "content/Scenes.h"
#include "content/StoreContent.h"
#include "core/RunState.h"
#include "core/StoreClock.h"
#include "core/StoredKeys.h"
#include "customers/CustomerPool.h"
#include "customers/NpcCustomer.h"
#include "floor/FreeOffers.h"
#include "game/GameManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Window.h"

namespace {

using namespace cs;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The player inside the store's front left corner, looking across the racks' fronts towards the
// desk: the entrance, the aisles in front of the racks and the queue are all in view.
void StandInTheCorner() {
  GameObject* player = GameObject::FindWithTag("Player");
  if (!player) return;
  Vector3 at{-7.5f, player->transform().position().y, 1.5f};
  Vector3 lookAt{2, 0, 7};
  player->transform().SetPosition(at);
  player->transform().SetRotation(
      Quaternion::Euler(0, std::atan2(lookAt.x - at.x, lookAt.z - at.z) * kRad2Deg, 0));
  if (auto* rb = player->GetComponent<Rigidbody>()) {
    rb->SetVelocity({});
    rb->MovePosition(at);
  }
  if (Camera* cam = Camera::main()) cam->transform().SetLocalRotation(Quaternion::Euler(10, 0, 0));
  Physics::SyncTransforms();
}

// The walk from the street takes longer than the visit: so that the store holds its twelve
// customers all the time, each comes in at the door and is taken back as soon as it is out of it.
void KeepTwelveInside(CustomerPool& pool) {
  std::vector<Ref<GameObject>> walking = pool.customers;
  for (const Ref<GameObject>& c : walking) {
    auto* npc = c ? c->GetComponent<NpcCustomer>() : nullptr;
    if (npc && npc->customerState == CustomerState::Leave && c->transform().position().z < -0.5f)
      pool.CustomersPush(*c);
  }
  size_t before = pool.customers.size();
  pool.CustomersPull(true, true);
  for (size_t i = before; i < pool.customers.size(); ++i)
    if (auto* agent = pool.customers[i] ? pool.customers[i]->GetComponent<NavMeshAgent>() : nullptr)
      agent->Warp({static_cast<float>(i % 3) - 1, 0, 0.8f});
}

void DrawCustomers(CustomerPool& pool, bool on) {
  for (const Ref<GameObject>& c : pool.customers)
    if (c)
      for (MeshRenderer* r : c->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(on);
}

void DrawProducts(bool on) {
  // Renderers switched off are no longer listed as active: the ones switched off are kept.
  static std::vector<Ref<MeshRenderer>> off;
  if (on) {
    for (const Ref<MeshRenderer>& r : off)
      if (r) r->SetEnabled(true);
    off.clear();
    return;
  }
  for (MeshRenderer* r : std::vector<MeshRenderer*>(MeshRenderer::active()))
    if (r->gameObject().layer() == content::kProductLayer) {
      r->SetEnabled(false);
      off.emplace_back(*r);
    }
}

void DrawFinish(bool on) {
  GameObject* finish = GameObject::Find("StoreFinish");
  if (!finish) return;
  for (MeshRenderer* r : finish->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(on);
}

void LightRooms(bool on) {
  GameObject* finish = GameObject::Find("StoreFinish");
  if (!finish) return;
  for (Light* l : finish->GetComponentsInChildren<Light>(true))
    if (l->type == LightType::Room) l->SetEnabled(on);
}

enum Mode { kAll, kNoCustomers, kNoProducts, kNoFinish, kNoLamps, kModes };
const char* const kModeNames[kModes] = {"everything", "the customers", "the products",
                                        "the store's finish", "the lamps' room light"};

}  // namespace

int main(int argc, char** argv) {
  // --screenshot FILE: a picture of the measured view at the end; --off LOOKS: looks left out.
  std::string picture;
  bool offFinish = false, offLamps = false, evening = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--evening") evening = true;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--screenshot") picture = value;
    if (flag == "--off") {
      offFinish = value.find("finish") != std::string::npos;
      offLamps = value.find("lamps") != std::string::npos;
    }
  }
  bench::BenchData data;
  stored::Set(stored::kTutorialDone, 1);
  Runtime rt;
  WindowOptions wo;
  wo.vsync = false;
  std::string error;
  auto window = Window::Open(wo, rt, &error);
  if (!window) {
    std::fprintf(stderr,
                 "store_render_bench: no display to draw on (%s).\n"
                 "Run it under a virtual display: xvfb-run -a -s \"-screen 0 1280x720x24\" "
                 "store_render_bench\n",
                 error.c_str());
    return 1;
  }
  // As the game starts: the products' looks, the boxes' and the furniture's templates.
  content::RegisterScenes();
  rt.ReplaceScene(content::BuildGamePlayScene);
  auto frame = [&] {
    window->PumpEvents();
    rt.Step(1.f / 60);
    window->Present();
  };
  frame();
  GameManager& gm = *GameManager::instance;
  CustomerPool& pool = *gm.customerPool;
  bench::TopUpEveryLevel(*gm.shelves, "Hulk_Head");
  gm.run->storeState = StoreState::open;
  // --evening: from 20:00, with the ceiling lamps lighting the store.
  if (evening && gm.storeClock) gm.storeClock->SetClock(20, 0);
  bench::StandInDesk standIn(2.f);
  auto busyFrame = [&] {
    if (rt.time().frameCount % 30 == 0) bench::TopUpEveryLevel(*gm.shelves, "Hulk_Head");
    KeepTwelveInside(pool);
    standIn.Step(*gm.checkout, rt.time().time);
    // The free offers' notices would cover the middle of the view.
    for (GameObject* notice :
         {gm.offers->notificationPopUp.get(), gm.offers->furNotificationPopUp.get()})
      if (notice) notice->SetActive(false);
    StandInTheCorner();
    frame();
  };
  for (int i = 0; i < 600; ++i) busyFrame();

  using Clock = std::chrono::steady_clock;
  std::vector<double> times[kModes];
  RenderStats stats[kModes];
  double inStore = 0;
  const int kFrames = 1500;
  auto show = [&](Mode m) {
    DrawCustomers(pool, m != kNoCustomers);
    DrawProducts(m != kNoProducts);
    DrawFinish(m != kNoFinish && !offFinish);
    LightRooms(m != kNoLamps && !offLamps);
  };
  for (int n = 0; n < kFrames; ++n) {
    auto mode = static_cast<Mode>(n % kModes);
    show(mode);
    auto t0 = Clock::now();
    busyFrame();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    times[mode].push_back(ms);
    stats[mode] = window->renderer().stats();
    inStore += pool.activeCustomerCount();
  }
  show(kAll);
  if (!picture.empty()) {
    frame();
    if (!window->SaveScreenshot(picture, &error))
      std::fprintf(stderr, "store_render_bench: no screenshot: %s\n", error.c_str());
  }
  double all = Median(times[kAll]);
  double worst = 0;
  for (const auto& t : times) worst = std::max(worst, *std::max_element(t.begin(), t.end()));
  double customers = inStore / kFrames;
  int products = stats[kAll].visibleRenderers - stats[kNoProducts].visibleRenderers;
  int customerParts = stats[kAll].visibleRenderers - stats[kNoCustomers].visibleRenderers;
  std::printf(
      "store frame at 1280x720 (the game scene): %.1f customers in the store on average, %d of "
      "their parts and %d products drawn in the last frame%s%s%s\n"
      "  median %.2f ms with everything drawn (%zu frames; target under 16.7 ms), worst frame "
      "%.2f ms of all (target under 33 ms), %d draw calls\n",
      customers, customerParts, products, evening ? ", from 20:00" : "",
      offFinish ? ", the finish left out" : "", offLamps ? ", the lamps left out" : "", all,
      times[kAll].size(), worst, stats[kAll].drawCalls);
  for (int m = kNoCustomers; m < kModes; ++m)
    std::printf("  without %s: median %.2f ms, %d draw calls: drawing it costs %.3f ms a frame\n",
                kModeNames[m], Median(times[m]), stats[m].drawCalls, all - Median(times[m]));
  std::printf("  %.1f us a customer in the store, %.2f us a product on screen\n",
              customers > 0 ? (all - Median(times[kNoCustomers])) * 1000 / customers : 0,
              products > 0 ? (all - Median(times[kNoProducts])) * 1000 / products : 0);
  rt.DestroyAll();
  window.reset();
  return 0;
}
