#include "content/StreetLife.h"

#include <string>

#include "ambient/PedestrianCrowd.h"
#include "ambient/SceneryTriggers.h"
#include "ambient/ScenicMotion.h"
#include "ambient/SelfHiding.h"
#include "content/Art.h"
#include "content/CustomerRig.h"
#include "content/PersonBody.h"
#include "content/StoreContent.h"
#include "content/StoreLayout.h"
#include "core/RunState.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"

namespace cs::content {

namespace {

// A striped canvas of `cells` strips across `width` and `depth` deep, outward along -z from its
// top edge, drawn from above and below. Each strip has its own corners, so the stripes stay sharp,
// and enough of them that a ripple along x shows as a wave.
MeshRef AwningMesh(float width, float depth, int cells, Color a, Color b) {
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  constexpr int kRows = 3;
  for (int i = 0; i < cells; ++i) {
    float x0 = -width / 2 + width * static_cast<float>(i) / static_cast<float>(cells);
    float x1 = -width / 2 + width * static_cast<float>(i + 1) / static_cast<float>(cells);
    Color c = i % 2 == 0 ? a : b;
    for (int r = 0; r < kRows; ++r) {
      float z0 = -depth * static_cast<float>(r) / kRows;
      float z1 = -depth * static_cast<float>(r + 1) / kRows;
      for (float up : {1.f, -1.f}) {
        auto base = static_cast<uint32_t>(v.size());
        Vector3 n{0, up, 0};
        v.push_back({{x0, 0, z1}, n, {0, 0}, c});
        v.push_back({{x0, 0, z0}, n, {0, 1}, c});
        v.push_back({{x1, 0, z0}, n, {1, 1}, c});
        v.push_back({{x1, 0, z1}, n, {1, 0}, c});
        // Clockwise seen from the side the normal points to.
        if (up > 0)
          idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
          idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      }
    }
  }
  return std::make_shared<Mesh>("Awning", std::move(v), std::move(idx));
}

// Bright chevrons on a dark strip; repeated along the ticker and slid along by its scroller.
TextureRef TickerTexture() {
  return Texture::Create("ticker", 32, 8, [](int x, int y) {
    int d = (x + (y < 4 ? y : 7 - y)) % 8;
    return d < 3 ? Hex("#ffd166") : Hex("#1d2d44");
  });
}

void BuildStoreFront(const StoreLayout& s, Transform& street) {
  float front = s.floorMin.y - 0.2f;
  // An awning over the entrance, rippling in the wind.
  auto& awning = Shape("Awning", &street, {s.entranceX, 2.8f, front},
                       AwningMesh(s.entranceWidth + 0.2f, 1.1f, 16, Hex("#c0392b"), Hex("#f4f1ea")),
                       Color::white());
  awning.transform().SetLocalEulerAngles({-18, 0, 0});
  auto& wave = awning.AddComponent<WindWaveEffect>();
  wave.waveAmplitude = 0.05f;
  wave.waveFrequency = 2.2f;
  wave.waveSpeed = 1.6f;
  // A ticker along the fascia over the entrance.
  auto& ticker = Block("Ticker", &street, {s.entranceX, s.wallHeight + 0.3f, front - 0.06f},
                       {4.2f, 0.32f, 0.02f}, Color::white(), false);
  Material& m = ticker.GetComponent<MeshRenderer>()->material();
  m.mainTexture = TickerTexture();
  m.SetTextureScale("_MainTex", {8, 1});
  m.emissionColor = Color(0.25f, 0.22f, 0.12f);
  ticker.AddComponent<TextureScroller>().scrollSpeed = 0.6f;
}

// Lamps along the kerb and benches on the far side, one group per entry of the layout, shown by
// walking out onto the sidewalk and hidden once inside the store.
void BuildSceneryGroups(const StoreLayout& s, Transform& street) {
  for (const SceneryGroupLayout& g : s.sceneryGroups) {
    auto& group = GameObject::Create(g.name, &street);
    float kerb = s.sidewalk.x + 0.25f, far = s.farSidewalk.x + 0.4f;
    for (float x = -s.streetLength / 2 + 5; x < s.streetLength / 2; x += 10) {
      auto& lamp = Point("Lamp", &group.transform(), {x, 0, kerb});
      Shape("post", &lamp.transform(), {0, 2.0f, 0}, Mesh::Cylinder(0.07f, 4.0f), Hex("#2f3e46"));
      auto& bulb =
          Shape("bulb", &lamp.transform(), {0, 4.05f, 0}, Mesh::Sphere(0.22f), Hex("#fff3b0"));
      bulb.GetComponent<MeshRenderer>()->material().emissionColor = Color(0.6f, 0.55f, 0.3f);
      auto& bench = Point("Bench", &group.transform(), {x + 5, 0, far});
      Block("seat", &bench.transform(), {0, 0.45f, 0}, {1.6f, 0.08f, 0.45f}, Hex("#8d6346"), false);
      Block("back", &bench.transform(), {0, 0.75f, -0.2f}, {1.6f, 0.5f, 0.06f}, Hex("#8d6346"),
            false);
      for (float side : {-0.7f, 0.7f})
        Block("leg", &bench.transform(), {side, 0.22f, 0}, {0.06f, 0.44f, 0.4f}, Hex("#2f3e46"),
              false);
    }
    auto volume = [&](const char* which, const VolumeLayout& v, bool show) {
      auto& t = Trigger(g.name + which, &street, v.center, v.size, kPlayerZoneLayer);
      auto& sw = t.AddComponent<EnvEnableDisable>();
      sw.envToAct = Ref<GameObject>(group);
      sw.enable = show;
    };
    volume("Show", g.show, true);
    volume("Hide", g.hide, false);
  }
}

// The bus stop on the store's side: walking up to it shows its timetable, which clicks and hides
// itself a moment later.
void BuildBusStop(const StoreLayout& s, Transform& street, const Ref<RunState>& run) {
  float x = -6, z = s.sidewalk.x + 0.25f;
  auto& stop = Point("BusStop", &street, {x, 0, z});
  Shape("pole", &stop.transform(), {0, 1.2f, 0}, Mesh::Cylinder(0.05f, 2.4f), Hex("#2f3e46"));
  Block("sign", &stop.transform(), {0, 2.35f, 0}, {0.5f, 0.5f, 0.04f}, Hex("#1e88e5"), false);
  auto& timetable = Block("busTimetable", &stop.transform(), {0.6f, 1.5f, 0}, {0.7f, 0.9f, 0.03f},
                          Hex("#f1faee"), false);
  timetable.AddComponent<SelfDisable>().run = run;
  timetable.SetActive(false);
  auto& zone = Trigger("BusStopZone", &street, {x, 1, z + 1.2f}, {3, 2, 2.4f}, kPlayerZoneLayer);
  zone.AddComponent<TriggerBeahvior>().objectToDisable = Ref<GameObject>(timetable);
}

// A welcome board by the door for the guided run only.
void BuildWelcomeSign(const StoreLayout& s, Transform& street, const Ref<RunState>& run) {
  auto& sign = Point("WelcomeSign", &street, {s.entranceX - 2.4f, 0, s.floorMin.y - 1.6f});
  Block("leg", &sign.transform(), {0, 0.5f, 0}, {0.08f, 1.0f, 0.08f}, Hex("#5c4033"), false);
  Block("face", &sign.transform(), {0, 1.15f, 0}, {0.9f, 0.6f, 0.05f}, Hex("#ffd166"), false);
  sign.AddComponent<AutoDisabler>().run = run;
}

}  // namespace

PedestrianCrowd& BuildPedestrians(const StoreLayout& s) {
  auto& group = GameObject::Create("Pedestrians");
  auto& crowd = group.AddComponent<PedestrianCrowd>();
  const PedestrianLayout& p = s.pedestrians;
  crowd.chains = p.chains;
  crowd.maxAlive = p.cap;
  crowd.minSpawnDistance = p.spawnDistance.x;
  crowd.maxSpawnDistance = p.spawnDistance.y;
  crowd.leaveDistance = p.leaveDistance;
  for (int i = 0; i < p.cap; ++i) {
    // Numbered from 20, so the street's people do not dress as the first customers do.
    // Drawn and moved like a customer, their stride following their own walking pace.
    auto& person = GameObject::Create("Pedestrian" + std::to_string(i), &group.transform());
    person.SetTag("Pedestrian");
    auto& rig = person.AddComponent<CustomerRig>();
    BuildPersonBody(person, 20 + i, rig);
    auto& anim = person.AddComponent<Animator>();
    AddCustomerStates(anim);
    rig.anim = Ref<Animator>(anim);
    PersonBuild build = PersonBuildOf(20 + i);
    auto& agent = person.AddComponent<NavMeshAgent>();
    agent.radius = build.radius + 0.05f;
    agent.height = build.height;
    rig.pace = Ref<NavMeshAgent>(agent);
    person.SetActive(false);
    crowd.people.emplace_back(person);
  }
  return crowd;
}

void BuildStreetScenery(const StoreLayout& s, const Ref<RunState>& run) {
  Transform& street = GameObject::Create("StreetScenery").transform();
  BuildStoreFront(s, street);
  BuildSceneryGroups(s, street);
  BuildBusStop(s, street, run);
  BuildWelcomeSign(s, street, run);
}

}  // namespace cs::content
