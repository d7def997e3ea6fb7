// Every person is drawn from a few shared unit meshes scaled to their build: people of different
// builds stand at their own heights, the crowd adds no meshes of its own, a day's customers all
// look different, and a head turns toward what it sees only as far as a neck goes.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>

#include "RuntimeFixture.h"
#include "content/PersonBody.h"
#include "platform/render/MeshRenderer.h"

namespace cs::test {
namespace {

class PersonBodyTest : public RuntimeFixture {};

TEST_F(PersonBodyTest, PeopleOfEveryBuildShareTwoMeshesAndStandAtTheirOwnHeight) {
  std::set<uint64_t> meshes;
  for (int n = 0; n < 15; ++n) {
    SCOPED_TRACE(n);
    auto& person = GameObject::Create("person" + std::to_string(n));
    person.transform().SetPosition({static_cast<float>(n) * 2, 0, 0});
    auto& rig = person.AddComponent<content::CustomerRig>();
    content::BuildPersonBody(person, n, rig);
    float top = 0, bottom = 10;
    int parts = 0;
    for (MeshRenderer* r : person.GetComponentsInChildren<MeshRenderer>()) {
      meshes.insert(r->mesh()->id());
      top = std::max(top, r->bounds().max.y);
      bottom = std::min(bottom, r->bounds().min.y);
      ++parts;
    }
    float height = content::PersonBuildOf(n).height;
    EXPECT_GE(parts, 9) << "legs, torso, arms, hands, head, hair, nose";
    EXPECT_NEAR(bottom, 0, 0.01f) << "feet on the ground";
    EXPECT_GT(top, 0.88f * height);
    EXPECT_LT(top, 1.0f * height);
  }
  EXPECT_EQ(meshes.size(), 4u) << "a unit capsule, sphere, box and cone";
}

// What tells one person from another at a glance: height, the colours of every part and which
// parts they have (hair styles, skirts, hoods, a belly).
std::string LookOf(GameObject& person) {
  std::string look;
  for (MeshRenderer* r : person.GetComponentsInChildren<MeshRenderer>()) {
    Color c = r->drawnMaterial().color;
    look += r->gameObject().name() + ":" + std::to_string(static_cast<int>(c.r * 255)) + "," +
            std::to_string(static_cast<int>(c.g * 255)) + "," +
            std::to_string(static_cast<int>(c.b * 255)) + ";";
  }
  return look;
}

TEST_F(PersonBodyTest, TheTwelveCustomersOfADayAllLookDifferent) {
  std::set<std::string> looks;
  std::set<float> heights, widths;
  for (int n = 0; n < 12; ++n) {
    auto& person = GameObject::Create("person" + std::to_string(n));
    auto& rig = person.AddComponent<content::CustomerRig>();
    content::BuildPersonBody(person, n, rig);
    looks.insert(LookOf(person) + "/" + std::to_string(content::PersonBuildOf(n).height));
    content::PersonBuild build = content::PersonBuildOf(n);
    EXPECT_GE(build.height, 1.55f);
    EXPECT_LE(build.height, 1.90f);
    heights.insert(build.height);
    widths.insert(build.radius);
  }
  EXPECT_EQ(looks.size(), 12u);
  EXPECT_GE(widths.size(), 3u) << "three builds at least";
  EXPECT_GE(heights.size(), 4u);
}

TEST(PersonHead, TurnsTowardWhatItSeesButNoFurtherThanSixtyDegrees) {
  struct Case {
    Vector3 local;
    float yaw;
  };
  const Case cases[] = {
      {{0, 0, 2}, 0},         // straight ahead
      {{1, 0, 1}, 45},        // ahead to the right
      {{-1, 0, 1}, -45},      // ahead to the left
      {{2, 0, 0.2f}, 60},     // at the side: as far as a neck goes
      {{-2, 0, 0.5f}, -60},   //
      {{0, 0, -2}, 0},        // behind: not looked round at
      {{0.5f, 0, -1.5f}, 0},  //
      {{0, 0, 9}, 0},         // too far to notice
      {{0, 1.5f, 0.01f}, 0},  // right overhead
  };
  for (const Case& c : cases)
    EXPECT_NEAR(content::CustomerRig::HeadTurnToward(c.local, 4), c.yaw, 0.01f)
        << c.local.x << "," << c.local.z;
}

}  // namespace
}  // namespace cs::test
