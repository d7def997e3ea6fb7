// The guided run's story film on the game scene: offered on the opening picture, played from
// its title card frame by frame in game time once its first skip is paid for, cut short by its
// second; and nothing a late or refused reward could bring back.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "hud/VideoPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

using Flag = RewardFlags::Flag;

class StoryFilm : public RuntimeFixture {
 protected:
  StoryFilm() {
    DataDir::Set(dataDir.path());
    static bool registered = [] {
      content::RegisterScenes();
      return true;
    }();
    (void)registered;
  }
  ~StoryFilm() override { DataDir::Reset(); }
  // The game scene with its opening picture up.
  GameManager& Start() {
    rt.ReplaceScene(content::BuildGamePlayScene);
    Frames(1);
    RunFor(TutorialFlow::kImageDelay + 0.05);
    GameManager& gm = *GameManager::instance;
    flow = gm.tutorialFlow.get();
    return gm;
  }
  static void Outcome(GameManager& gm, Flag flag, bool watched) {
    gm.rewards->Raised(flag) = true;
    gm.GiveRewardAfterAd(watched);
  }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  bool Playing() const { return Shown(GameManager::instance->tutorial->videoPlayer); }
  static std::string Information() {
    const std::string* text = UIManager::instance->visibleInformation();
    return text ? *text : "(hidden)";
  }
  TempDir dataDir;
  TutorialFlow* flow = nullptr;
};

TEST_F(StoryFilm, TheFirstSkipPlaysTheFilmFromItsTitleCardFrameByFrame) {
  GameManager& gm = Start();
  ASSERT_TRUE(flow->videoClip && flow->videoBackgroundImage && flow->secondVideoSkipButton);
  EXPECT_TRUE(Shown(flow->videoSkipButton));
  EXPECT_FALSE(Playing());
  const std::string opening = Information();

  Outcome(gm, Flag::firstVideoSkip, true);
  EXPECT_FALSE(Shown(flow->videoSkipButton));
  // Seconds since the reward: the title card, the second skip, the frame and the bar.
  struct Moment {
    double at;
    bool title, skip, playing;
    int frame;
  } moments[] = {
      {0.0, true, false, true, 0},    {1.4, true, false, true, 0},  {1.6, false, false, true, 0},
      {4.9, false, false, true, 0},   {5.1, false, true, true, 0},  {6.1, false, true, true, 1},
      {12.1, false, true, true, 2},   {18.1, false, true, true, 3}, {29.9, false, true, true, 4},
      {30.1, false, false, false, 4},
  };
  double now = 0;
  for (const Moment& m : moments) {
    RunFor(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(Shown(flow->videoBackgroundImage), m.title);
    EXPECT_EQ(Shown(flow->secondVideoSkipButton), m.skip);
    EXPECT_EQ(Playing(), m.playing);
    EXPECT_EQ(flow->videoClip->currentFrame(), m.frame);
    for (int i = 0; i < static_cast<int>(flow->videoClip->frames.size()); ++i)
      EXPECT_EQ(flow->videoClip->frames[i]->activeSelf(), i == m.frame) << i;
    EXPECT_NEAR(flow->videoClip->progressBar->fillAmount, std::min(m.at, 30.0) / 30, 0.02);
  }
  // The opening picture waited under the film, with the first objective, and the film is not
  // offered again.
  EXPECT_TRUE(Shown(flow->lastImage));
  EXPECT_EQ(Information(), opening);
  EXPECT_FALSE(Shown(flow->videoSkipButton));
  EXPECT_FALSE(flow->board->enabled());
}

TEST_F(StoryFilm, TheSecondSkipEndsTheFilmAtOnceAndOpensNothingAgain) {
  GameManager& gm = Start();
  Outcome(gm, Flag::firstVideoSkip, true);
  RunFor(5.5);
  ASSERT_TRUE(Shown(flow->secondVideoSkipButton));
  // A cancelled video leaves the film playing and its skip offered.
  Outcome(gm, Flag::secondVideoSkip, false);
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(Shown(flow->secondVideoSkipButton));
  flow->trashCan->SetEnabled(true);  // as if the guided run had moved on
  Outcome(gm, Flag::secondVideoSkip, true);
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(Shown(flow->secondVideoSkipButton));
  RunFor(30);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(flow->trashCan->enabled());
  EXPECT_TRUE(Shown(flow->lastImage));
}

// Rewards that come when the film has nothing to play over: refused, late, a second time, or in
// a normal run.
TEST_F(StoryFilm, AFirstSkipRewardPlaysOnlyOverTheWaitingPicture) {
  struct Case {
    const char* name;
    bool normalRun;
    void (*before)(GameManager&);
    bool watched;
  } cases[] = {
      {"cancelled", false, [](GameManager&) {}, false},
      {"picture closed", false, [](GameManager& gm) { gm.LastImageDone(); }, true},
      {"played once", false,
       [](GameManager& gm) {
         Outcome(gm, Flag::firstVideoSkip, true);
         Outcome(gm, Flag::secondVideoSkip, true);
       },
       true},
      {"normal run", true, [](GameManager&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.normalRun) SettingsStore::SetInt("tutsDone", 1);
    GameManager& gm = Start();
    bool offered = Shown(flow->videoSkipButton);
    EXPECT_EQ(offered, !c.normalRun);
    c.before(gm);
    offered = Shown(flow->videoSkipButton);
    Outcome(gm, Flag::firstVideoSkip, c.watched);
    EXPECT_FALSE(gm.rewards->Raised(Flag::firstVideoSkip));
    RunFor(1);
    EXPECT_FALSE(Playing());
    EXPECT_FALSE(Shown(flow->videoBackgroundImage));
    // Only a refused video leaves the offer where it was.
    EXPECT_EQ(Shown(flow->videoSkipButton), offered && !c.watched);
    rt.DestroyAll();
    SettingsStore::DeleteAll();
  }
}

}  // namespace
}  // namespace cs::test
