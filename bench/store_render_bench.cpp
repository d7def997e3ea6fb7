// The game's own store frame in the real window at 1280x720: the game scene with every shelf
// level stocked, the store open and its 12 customers in it (each comes in at the door and is
// taken back once it has left through it), seen from the back of the store
// towards the entrance. After ten seconds for the customers to come in, every frame's time is
// kept. Frames with the customers drawn and not drawn take turns (their logic, crowd and physics
// run in both), so the difference of the two medians is what drawing them costs.
//
// Needs a display: run it as  xvfb-run -a -s "-screen 0 1280x720x24"
// build/release/bench/store_render_bench
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/stocked_store.h"
#include "content/Scenes.h"
#include "core/RunState.h"
#include "core/StoredKeys.h"
#include "customers/CustomerPool.h"
#include "customers/NpcCustomer.h"
#include "floor/FreeOffers.h"
#include "game/GameManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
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

}  // namespace

int main(int argc, char** argv) {
  // --screenshot FILE: a picture of the measured view at the end.
  std::string picture = argc > 2 && std::string(argv[1]) == "--screenshot" ? argv[2] : "";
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
  std::vector<double> drawn, notDrawn;
  RenderStats with, without;
  double inStore = 0;
  const int kFrames = 1200;
  for (int n = 0; n < kFrames; ++n) {
    bool on = n % 2 == 0;
    DrawCustomers(pool, on);
    auto t0 = Clock::now();
    busyFrame();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    (on ? drawn : notDrawn).push_back(ms);
    (on ? with : without) = window->renderer().stats();
    inStore += pool.activeCustomerCount();
  }
  DrawCustomers(pool, true);
  if (!picture.empty()) {
    frame();
    if (!window->SaveScreenshot(picture, &error))
      std::fprintf(stderr, "store_render_bench: no screenshot: %s\n", error.c_str());
  }
  double mWith = Median(drawn), mWithout = Median(notDrawn);
  double customers = inStore / kFrames;
  int shownParts = with.visibleRenderers - without.visibleRenderers;
  std::printf(
      "store frame at 1280x720 (the game scene): %.1f customers in the store on average, "
      "%d of their parts drawn in the last frame\n"
      "  median %.2f ms with the customers drawn, %.2f ms without (%zu frames each; target under "
      "16.7 ms), worst %.2f ms\n"
      "  draw calls %d with them, %d without; drawing them costs %.3f ms a frame, %.1f us a "
      "customer in the store\n",
      customers, shownParts, mWith, mWithout, drawn.size(),
      std::max(*std::max_element(drawn.begin(), drawn.end()),
               *std::max_element(notDrawn.begin(), notDrawn.end())),
      with.drawCalls, without.drawCalls, mWith - mWithout,
      customers > 0 ? (mWith - mWithout) * 1000 / customers : 0);
  rt.DestroyAll();
  window.reset();
  return 0;
}
