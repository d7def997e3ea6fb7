// The store's finish: the lamps come on once the sun is down or the clock reaches 20:00, a room
// light never stands in for the sun, and a run that draws nothing builds none of the finish.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "content/ArtStore.h"
#include "platform/render/Light.h"
#include "platform/runtime/Presentation.h"

namespace cs::test {
namespace {

TEST(StoreLamps, ComeOnWhenTheSunIsGoneOrFromEightInTheEvening) {
  struct Case {
    float sun;
    int hour;
    bool on;
  };
  const Case cases[] = {{2.5f, 12, false}, {1.f, 19, false}, {1.f, 20, true}, {0.4f, 23, true},
                        {0.f, 7, true},    {0.f, 21, true},  {-1.f, 9, true}, {0.01f, 6, false}};
  for (const Case& c : cases)
    EXPECT_EQ(content::LampsOn(c.sun, c.hour), c.on) << "sun " << c.sun << " at " << c.hour;
}

class StoreFinish : public RuntimeFixture {
 protected:
  ~StoreFinish() override { Presentation::SetDrawn(true); }
};

TEST_F(StoreFinish, ARoomLightEnabledFirstDoesNotBecomeTheSun) {
  auto& lamps = GameObject::Create("lamps").AddComponent<Light>();
  lamps.type = LightType::Room;
  auto& sun = GameObject::Create("sun").AddComponent<Light>();
  EXPECT_EQ(Light::sun(), &sun);
  sun.SetEnabled(false);
  EXPECT_EQ(Light::sun(), nullptr) << "a room light lights its room only";
}

TEST_F(StoreFinish, ARunThatDrawsNothingBuildsNoneOfIt) {
  Presentation::SetDrawn(false);
  const content::StoreLayout& layout = content::GameStoreLayout();
  auto& fittings = GameObject::Create("Fittings");
  content::DressStore(layout, fittings.transform(), Ref<SkyCycle>());
  auto& fridge = GameObject::Create("Fridge");
  content::DressFridge(fridge.transform(), 2, 2.1f, 0.8f);
  EXPECT_EQ(GameObject::Find("StoreFinish"), nullptr);
  EXPECT_EQ(fridge.transform().childCount(), 0);
  Presentation::SetDrawn(true);
  content::DressStore(layout, fittings.transform(), Ref<SkyCycle>());
  GameObject* finish = GameObject::Find("StoreFinish");
  ASSERT_NE(finish, nullptr);
  // The store and the expansion each have their lamps.
  int rooms = 0;
  for (Light* l : finish->GetComponentsInChildren<Light>()) rooms += l->type == LightType::Room;
  EXPECT_EQ(rooms, 2);
}

}  // namespace
}  // namespace cs::test
