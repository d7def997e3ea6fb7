// The floor's rewarded offers in the game scene, played through the HUD's interact button: the
// free box and the free furniture piece are the player's only after a watched video.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "content/StoreContent.h"
#include "core/IntentButton.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "services/AdController.h"
#include "services/LocalAdNetwork.h"
#include "services/MyAdsFunctions.h"
#include "services/RewardFlags.h"

namespace cs::test {
namespace {

using Mode = LocalAdNetwork::Mode;

class RewardedOffer : public RuntimeFixture {
 protected:
  RewardedOffer() {
    DataDir::Set(dataDir.path());
    SettingsStore::SetInt("tuts", 1);
    SettingsStore::SetInt("tutsDone", 1);
    SceneManager::Register("GamePlay", content::BuildGamePlayScene);
    SceneManager::LoadScene("GamePlay");
    Frames(1);
    player = PlayerInteract::instance.get();
    player->SetEnabled(false);  // the test says what is aimed at
    flags = RewardFlags::instance.get();
    network = AdController::instance->network.get();
  }
  ~RewardedOffer() override { DataDir::Reset(); }

  InteractableObjects& AdBox() {
    GameObject& box = content::BuildDeliveryBox();
    box.transform().SetPosition({0, 0, 0});
    auto* item = box.GetComponent<InteractableObjects>();
    item->isAdBox = true;
    return *item;
  }
  InteractableObjects& FurnitureOffer() {
    auto& offer = GameObject::Create("FurnitureOffer");
    auto& item = offer.AddComponent<InteractableObjects>();
    item.type = Type::Ads;
    auto& shown = GameObject::Create("OfferedRack");
    shown.transform().SetPosition({4, 0, 9});
    item.AssociateFurniture = Ref<GameObject>(shown);
    item.InstantiatingFurniture = &rack;
    return item;
  }
  // Presses a HUD button and returns the answer of the intent it ran.
  Outcome Press(const std::string& name) {
    for (GameObject* go : rt.objects())
      if (go->name() == name)
        if (auto* button = go->GetComponent<Button>()) {
          std::string why;
          Ref<Button> pressed(button);
          if (!button->Press(&why)) return Refused("not pressable: " + why);
          return PressAnswer(pressed).value_or(Outcome::Done());
        }
    return Refused("no button " + name);
  }
  void Interact(InteractableObjects& target) {
    player->Aim(&target.gameObject());
    answer = Press("_interractButton");
  }
  bool VideoOnScreen() const {
    return network->showing() && network->videoPlaceholder->activeInHierarchy();
  }
  void WatchToTheEnd() {
    for (int n = 0; network->showing() && n < 1000; ++n) Frames(1);
    RunFor(1);  // the next video is available a second after this one closed
  }
  // Pieces in the store of that name (the store panel's row of the same name is no piece).
  int Count(const std::string& name) const {
    int n = 0;
    for (GameObject* go : rt.objects())
      n += go->name() == name && go->GetComponent<RectTransform>() == nullptr;
    return n;
  }

  TempDir dataDir;
  Template rack{"Rack", []() -> GameObject& { return GameObject::Create("Rack"); }};
  PlayerInteract* player = nullptr;
  RewardFlags* flags = nullptr;
  LocalAdNetwork* network = nullptr;
  Outcome answer;
};

TEST_F(RewardedOffer, TheFreeBoxIsCarriedOnlyAfterAWatchedVideo) {
  InteractableObjects& box = AdBox();
  struct Case {
    const char* what;
    Mode mode;
    std::function<void()> endVideo;
  } unwatched[] = {
      {"cancelled", Mode::cancel, [this] { WatchToTheEnd(); }},
      {"closed early", Mode::fill, [this] { EXPECT_TRUE(Press("rewardedVideoClose").done()); }},
  };
  for (const Case& c : unwatched) {
    LocalAdNetwork::SetMode(c.mode);
    Interact(box);
    ASSERT_TRUE(answer.done()) << c.what << ": " << answer.reason();
    EXPECT_TRUE(VideoOnScreen()) << c.what;
    EXPECT_TRUE(flags->PickUpObjectReward) << c.what;
    c.endVideo();
    EXPECT_FALSE(network->showing()) << c.what;
    EXPECT_EQ(player->pickedObject, nullptr) << c.what;
    EXPECT_TRUE(box.isAdBox) << c.what;
    EXPECT_FALSE(flags->PickUpObjectReward) << c.what;
    RunFor(1);
  }
  LocalAdNetwork::SetMode(Mode::fill);
  Interact(box);
  WatchToTheEnd();
  EXPECT_EQ(player->pickedObject.get(), &box.gameObject());
  EXPECT_FALSE(box.isAdBox);
  EXPECT_TRUE(UIManager::instance->_throwButton->activeSelf());
}

TEST_F(RewardedOffer, TwoTapsOnTheFurnitureOfferAskForOneVideoThatBringsThePiece) {
  InteractableObjects& offer = FurnitureOffer();
  Interact(offer);
  EXPECT_TRUE(answer.done()) << answer.reason();
  Interact(offer);
  EXPECT_EQ(answer.reason(), "an advertisement for this offer is on its way");
  EXPECT_EQ(network->videosShown, 1);
  EXPECT_EQ(MyAdsFunctions::instance->rewardedRequested, 1);
  WatchToTheEnd();
  EXPECT_EQ(Count("OfferedRack"), 0);
  // The player's piece is one of the store's shelves, named as they are.
  EXPECT_EQ(Count("Rack"), 1);
  EXPECT_FALSE(flags->rewardedAdButtonClicked);
}

// Without the facade no video can come: the offers say so and leave nothing raised, so the
// furniture offer's button still answers once the facade is back.
TEST_F(RewardedOffer, WithoutAFacadeTheOffersRefuseAndRaiseNothing) {
  Destroy(&MyAdsFunctions::instance->gameObject());
  Frames(1);
  ASSERT_EQ(MyAdsFunctions::instance, nullptr);
  InteractableObjects& box = AdBox();
  InteractableObjects& offer = FurnitureOffer();
  for (InteractableObjects* target : {&box, &offer, &offer}) {
    Interact(*target);
    EXPECT_EQ(answer.reason(), "no advertisement can be shown") << target->name();
    EXPECT_FALSE(flags->PickUpObjectReward || flags->PickFurnitureReward) << target->name();
    EXPECT_FALSE(flags->rewardedAdButtonClicked) << target->name();
  }
}

}  // namespace
}  // namespace cs::test
