// The waiting lines of paid deliveries on the game scene's HUD: one line per item in delivery
// order, the first one showing, and its buttons answering what they did.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "core/DeliveryOrders.h"
#include "core/IntentButton.h"
#include "game/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

class DeliveryLines : public RuntimeFixture {
 protected:
  DeliveryLines() {
    DataDir::Set(dataDir.path());
    SettingsStore::SetInt("tuts", 1);
    SettingsStore::SetInt("tutsDone", 1);
    // The delivery box, the racks and the products, as the game registers them.
    content::RegisterScenes();
  }
  ~DeliveryLines() override {
    Templates::Clear();
    DataDir::Reset();
  }

  GameManager& Start() {
    // Loaded as the active scene, so that a rewarded video can be asked for.
    SceneManager::LoadScene("GamePlay");
    Frames(1);
    return *GameManager::instance;
  }
  // The lines as "<price> <time>" ("<price>" alone while hidden), in their order on screen.
  static std::vector<std::string> Lines(GameManager& gm) {
    std::vector<std::string> out;
    Transform& holder = *gm.orders->rectWaitingProduct;
    for (int i = 0; i < holder.childCount(); ++i) {
      GameObject& line = holder.GetChild(i).gameObject();
      if (line.destroyPending()) continue;
      auto* slider = line.GetComponent<ProductWaitingSlider>();
      out.push_back(slider->energyText->text +
                    (line.activeSelf() ? " " + slider->timeText->text : ""));
    }
    return out;
  }
  // Presses a button of the first line, as a click does, and returns its answer.
  static Outcome PressOnFirstLine(GameManager& gm, const char* button) {
    GameObject& line = gm.orders->rectWaitingProduct->GetChild(0).gameObject();
    for (Button* b : line.GetComponentsInChildren<Button>())
      if (b->gameObject().name() == button) {
        Ref<Button> pressed(b);
        b->Press();
        return PressAnswer(pressed).value_or(Refused("the button answered nothing"));
      }
    return Refused(std::string("no button ") + button);
  }
  TempDir dataDir;
};

TEST_F(DeliveryLines, TheShowingLineIsTheNextArrivalAndItsEnergyButtonPaysItsPrice) {
  GameManager& gm = Start();
  const Template* product = gm.prices->product.front();
  Outcome paid = DeliveryOrders::Place({{Templates::Find("Rack"), true, 1}, {product, false, 1}});
  ASSERT_TRUE(paid) << paid.reason();
  EXPECT_THAT(Lines(gm), ::testing::ElementsAre("2 00:30", "4"));

  SettingsStore::SetInt("energy", 1);
  Outcome refused = PressOnFirstLine(gm, "InstantCalling");
  EXPECT_EQ(refused.reason(), "not enough energy");
  EXPECT_TRUE(gm.energyMeter->lowEnergyPopUp->activeSelf());

  SettingsStore::SetInt("energy", 20);
  EXPECT_TRUE(PressOnFirstLine(gm, "InstantCalling"));
  EXPECT_EQ(SettingsStore::GetInt("energy"), 18);
  RunFor(1.5);
  EXPECT_THAT(Lines(gm), ::testing::ElementsAre("4 00:29"));

  // The video button asks for the video that brings the rest.
  EXPECT_TRUE(PressOnFirstLine(gm, "InstantCallingAds"));
  EXPECT_TRUE(gm.rewards->instantCallingReward);
}

}  // namespace
}  // namespace cs::test
