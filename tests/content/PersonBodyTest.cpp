// Every person is drawn from two shared unit meshes scaled to their build: people of different
// builds stand at their own heights, and the crowd adds no meshes of its own.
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
  EXPECT_EQ(meshes.size(), 2u) << "a unit box and a unit sphere";
}

}  // namespace
}  // namespace cs::test
