// Physics costs in the store: one aim ray (what the player casts every frame), and one fixed
// step with 100 loose boxes tumbling on the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench/store_layout.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace cs::bench {
namespace {

void AimRay(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Runtime rt;
  BuildStore();
  // Products standing on the racks, one collider each.
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 16; ++k) {
        GameObject& p = GameObject::Create("Product");
        p.transform().SetPosition(
            {(col == 0 ? -10.5f : 3.5f) + k * 0.45f, 1.95f, 6.f + row * 3.5f});
        p.AddComponent<BoxCollider>(Vector3{0.3f, 0.3f, 0.3f});
      }
  PhysicsWorld& world = PhysicsWorld::For(rt);
  world.SyncTransforms();
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> x(-14, 14), z(1, 19), yaw(0, 6.283f), pitch(-0.6f, 0.3f);
  std::vector<Ray> rays;
  for (int i = 0; i < 1024; ++i) {
    float a = yaw(rng), b = pitch(rng);
    rays.push_back({{x(rng), 1.6f, z(rng)},
                    {std::sin(a) * std::cos(b), std::sin(b), std::cos(a) * std::cos(b)}});
  }
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    hits += world.Raycast(rays[i++ % rays.size()], 4.f, hit, Physics::kAllLayers, false);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(i);
  state.counters["bodies"] = world.bodyCount();
}
BENCHMARK(AimRay)->Unit(benchmark::kMicrosecond);

void StepWithLooseBoxes(benchmark::State& state) {
  Runtime rt;
  BuildStore();
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < 100; ++i) {
    GameObject& b = GameObject::Create("Box");
    b.AddComponent<BoxCollider>(Vector3{0.4f, 0.3f, 0.4f});
    boxes.push_back(&b.AddComponent<Rigidbody>());
  }
  PhysicsWorld& world = PhysicsWorld::For(rt);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spread(-2.5f, 2.5f), v(-2, 2);
  // Thrown into a heap in an aisle, again and again, so that they never settle and sleep.
  auto scatter = [&] {
    for (size_t i = 0; i < boxes.size(); ++i) {
      Transform& t = boxes[i]->transform();
      t.SetPosition(
          {spread(rng), 0.5f + static_cast<float>(i % 5) * 0.4f, 9.75f + spread(rng) * 0.4f});
      boxes[i]->SetVelocity({v(rng), 0, v(rng)});
    }
  };
  scatter();
  int steps = 0;
  for (auto _ : state) {
    world.OnFixedStep(0.02f);
    if (++steps % 100 == 0) scatter();
  }
  state.counters["boxes"] = static_cast<double>(boxes.size());
}
BENCHMARK(StepWithLooseBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cs::bench

BENCHMARK_MAIN();
