// The guided run's own steps on the game scene: the opening sequence, run once; the information
// bar that keeps a new objective through an old one's hide; the desk's steps and the way on
// when customers leave with their products; the end on the first delivery.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "core/CheckoutQueue.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfManager.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

// The desk stands in for itself with a queue of a length the test sets.
class FakeQueue : public CheckoutQueue {
 public:
  int length = 0;
  void Awake() override { instance = Ref<CheckoutQueue>(this); }
  void OnDestroy() override {
    if (instance.get() == this) instance = nullptr;
  }
  int queueLength() const override { return length; }
};

class Tutorial : public RuntimeFixture {
 protected:
  Tutorial() {
    DataDir::Set(dataDir.path());
    // The tutorial box is made from the delivery box and holds a product, as the game registers
    // them; once for the program, as the catalog's rows keep the templates they name.
    static bool registered = [] {
      content::RegisterScenes();
      return true;
    }();
    (void)registered;
  }
  ~Tutorial() override { DataDir::Reset(); }
  GameManager& Start() {
    rt.ReplaceScene(content::BuildGamePlayScene);
    Frames(1);
    return *GameManager::instance;
  }
  static std::string Information() {
    const std::string* text = UIManager::instance->visibleInformation();
    return text ? *text : "(hidden)";
  }
  static bool On(const Ref<Collider>& c) { return c && c->enabled(); }
  TempDir dataDir;
};

TEST_F(Tutorial, TheOpeningRunsOnceAndALateCallChangesNothing) {
  GameManager& gm = Start();
  TutorialFlow& flow = *gm.tutorialFlow;
  ASSERT_TRUE(flow.board && flow.trashCan && !flow.desk.empty() && !flow.pc.empty());
  ASSERT_TRUE(flow.characterCrosshair && flow.lastImage && gm.tutorial->tutorialBox);
  EXPECT_EQ(Information(),
            "objective will show up here which you have to complete in order to earn xp");
  EXPECT_FALSE(On(flow.board));
  EXPECT_FALSE(On(flow.trashCan));
  EXPECT_FALSE(On(flow.desk.front()));
  EXPECT_FALSE(On(flow.pc.front()));
  EXPECT_TRUE(flow.characterCrosshair->activeSelf());
  EXPECT_FALSE(flow.lastImage->activeSelf());
  RunFor(2.05);
  EXPECT_TRUE(flow.lastImage->activeSelf());
  EXPECT_TRUE(gm.tutorial->tutorialBox->activeSelf());

  gm.LastImageDone();
  EXPECT_FALSE(flow.lastImage->activeSelf());
  EXPECT_TRUE(gm.tutorial->draggingRightLeft->activeSelf());
  flow.trashCan->SetEnabled(true);  // as the stocked rack does
  // A video-skip reward arriving now would run the opening again: it must not.
  gm.rewards->Raised(RewardFlags::Flag::secondVideoSkip) = true;
  gm.GiveRewardAfterAd(true);
  RunFor(2.5);
  EXPECT_FALSE(flow.lastImage->activeSelf());
  EXPECT_TRUE(On(flow.trashCan));
  EXPECT_TRUE(gm.tutorial->draggingRightLeft->activeSelf());
}

TEST_F(Tutorial, ANormalRunNeverRunsTheOpening) {
  SettingsStore::SetInt("tutsDone", 1);
  GameManager& gm = Start();
  gm.rewards->Raised(RewardFlags::Flag::secondVideoSkip) = true;
  gm.GiveRewardAfterAd(true);
  RunFor(2.5);
  EXPECT_FALSE(gm.tutorialFlow->lastImage->activeSelf());
  EXPECT_FALSE(gm.tutorial->tutorialBox->activeSelf());
  EXPECT_TRUE(On(gm.tutorialFlow->board));
  EXPECT_TRUE(On(gm.tutorialFlow->pc.front()));
  EXPECT_NE(Information(),
            "objective will show up here which you have to complete in order to earn xp");
}

// The store's music waits for the opening picture; unmuted, it plays as loud as its switch says.
TEST_F(Tutorial, TheMusicComesWithTheClosedPictureAtItsSwitchedVolume) {
  for (int stored : {1, 0}) {
    SettingsStore::SetInt("music", stored);
    GameManager& gm = Start();
    SoundSource& music = *gm.tutorial->BGMusicAudioSource;
    EXPECT_TRUE(music.mute) << stored;
    gm.LastImageDone();
    EXPECT_FALSE(music.mute) << stored;
    EXPECT_EQ(music.volume, stored ? 1.f : 0.f);
    EXPECT_EQ(UIManager::instance->switches.musicButton->sprite->name,
              stored ? "musicOn" : "musicOff");
    rt.DestroyAll();
  }
}

// Showing the bar while it is on its way out keeps it, with the new text, and where it shows.
TEST_F(Tutorial, ANewObjectiveShownDuringTheHideStays) {
  Start();
  UIManager& ui = *UIManager::instance;
  Vector3 shownAt = ui.information->transform().localPosition();
  ui.HideInformation();
  RunFor(0.5);
  ui.ShowInformation();
  ui.informationText->text = "pick the box";  // the text set straight, as a caller may
  RunFor(1.5);
  EXPECT_EQ(Information(), "pick the box");
  EXPECT_EQ(ui.information->transform().localPosition(), shownAt);
  // A hide after that still hides.
  ui.HideInformation();
  RunFor(1.1);
  EXPECT_EQ(Information(), "(hidden)");
}

TEST_F(Tutorial, TheDeskStepsFollowWhereThePlayerStandsAndWhatWasServed) {
  GameManager& gm = Start();
  TutorialFlow& flow = *gm.tutorialFlow;
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* information;
  } steps[] = {
      {"taking the desk before anyone came", [&] { flow.CheckoutTaken(false); },
       "wait for customers"},
      {"the first customer walks in", [&] { flow.FirstCustomerEntered(); }, "(hidden)"},
      {"leaving before enough is served", [&] { flow.CheckoutLeft(); }, "deal customers"},
      {"taking the desk again once customers came", [&] { flow.CheckoutTaken(true); },
       "deal customers"},
      {"enough served", [&] { flow.LeaveCounterReady(); }, "leave counter"},
      {"leaving after that", [&] { flow.CheckoutLeft(); }, "go to computer for shop"},
  };
  for (const Step& s : steps) {
    s.act();
    RunFor(1.1);
    EXPECT_EQ(Information(), s.information) << s.what;
  }
  EXPECT_TRUE(gm.tutorial->PCArrow->activeSelf());
  EXPECT_TRUE(gm.tutorial->pcPath->activeSelf());
  EXPECT_FALSE(On(flow.desk.front()));
  EXPECT_TRUE(On(flow.pc.front()));
}

// Customers who walk out with their products never let the scanned count reach row 11; an
// emptied rack with nobody waiting leads on all the same.
TEST_F(Tutorial, AnEmptiedRackWithNobodyWaitingLeadsToTheComputer) {
  GameManager& gm = Start();
  auto& desk = GameObject::Create("fakeDesk");
  auto& queue = desk.AddComponent<FakeQueue>();
  TutorialFlow& flow = *gm.tutorialFlow;
  auto* rack = gm.shelves->shelfes.front()->GetComponent<ShelfManager>();
  InteractableObjects& level = *rack->shelfList[2];
  auto& product = GameObject::Create("Hulk_Head");
  level.productPlacedShelf.emplace_back(product);
  gm.tutorial->priceOffered = true;
  flow.FirstCustomerEntered();
  queue.length = 1;
  Frames(2);
  EXPECT_FALSE(gm.tutorial->allPurchased);
  level.productPlacedShelf.clear();  // the last one was carried off
  Frames(2);
  EXPECT_FALSE(gm.tutorial->allPurchased) << "someone still waits at the desk";
  queue.length = 0;
  Frames(2);
  EXPECT_TRUE(gm.tutorial->allPurchased);
  EXPECT_EQ(Information(), "leave counter");
}

TEST_F(Tutorial, TheFirstDeliveryEndsTheRunWithItsPanel) {
  GameManager& gm = Start();
  const Template* box = Resources::Load(std::string(Resources::kFolder) + "Hulk_Head");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(gm.orders->Order({OrderLine{box, false, 1}}, {}));
  RunFor(DeliveryQueue::kWaitingTime + 0.1);
  EXPECT_FALSE(gm.run->isTutorial);
  EXPECT_EQ(SettingsStore::GetInt("tuts"), 1);
  UIManager& ui = *UIManager::instance;
  EXPECT_TRUE(ui.tutorialEndPanel->activeSelf());
  for (const Ref<Collider>* c : {&gm.tutorialFlow->board, &gm.tutorialFlow->trashCan,
                                 &gm.tutorialFlow->desk.front(), &gm.tutorialFlow->pc.front()})
    EXPECT_TRUE(On(*c));
  RunFor(2.9);
  EXPECT_TRUE(ui.tutorialEndPanel->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(ui.tutorialEndPanel->activeSelf());
}

}  // namespace
}  // namespace cs::test
