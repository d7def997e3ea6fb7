// The two rating prompts: the stars lit up to the tapped one, the final panel from the fourth,
// rating only from there (remembered at once), a star whose name is not a number ignored, and the
// game's time scale held at 0 while a prompt is open and given back however the prompt goes.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "content/AdServices.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "services/AdController.h"
#include "services/InappReviewManager.h"
#include "services/LocalAdNetwork.h"
#include "services/MyAdsFunctions.h"
#include "services/RatePrompts.h"

namespace cs::test {
namespace {

// Opens the rating prompts from their templates, presses their buttons and checks the star
// colours, the stored RATE_KEY and the time scale. RatePrompt supplies the scenes and the helpers
// for the star prompt; ReviewFlow builds on it with the advertisement services and the facade, and
// follows a rating on into the review sheet. RATE_KEY is shared by both: 1 means the player may
// still be asked, and 0 means a rating was given. Prompts and sheets appear and go over frames, so
// a test advances time between an action and its check.
class RatePrompt : public RuntimeFixture {
 protected:
  RatePrompt() {
    SceneManager::Register("GamePlay", [] {});
    SceneManager::Register("MainMenu", [] {});
    SceneManager::LoadScene("GamePlay");
    Frames(1);
  }
  // The frame after the instantiation lets the prompt start up before a test touches it. The
  // template must carry the listener, since its pointer is followed unchecked.
  NativeAndroidRateDialogListener& OpenStars() {
    GameObject& prompt = Instantiate(content::StarRatePromptTemplate(), nullptr);
    Frames(1);
    return *prompt.GetComponent<NativeAndroidRateDialogListener>();
  }
  // A star counts as lit when its colour equals the prompt's active one, and the result keeps the
  // order of the stars from left to right in the list.
  static std::vector<bool> Lit(const NativeAndroidRateDialogListener& p) {
    std::vector<bool> lit;
    for (const auto& star : p.stars) lit.push_back(star->color == p.activeStar);
    return lit;
  }
  // The index counts from zero, so 3 is the fourth star.
  static GameObject& Star(const NativeAndroidRateDialogListener& p, int i) {
    return p.stars[static_cast<size_t>(i)]->gameObject();
  }
};

TEST_F(RatePrompt, TappedStarsLightUpToTheTappedOneAndTheFinalPanelFromTheFourth) {
  struct Case {
    int star;
    std::vector<bool> lit;
    bool finalPanel;
  } cases[] = {{2, {true, true, true, false, false}, false},
               {3, {true, true, true, true, false}, true},
               {0, {true, false, false, false, false}, true}};  // the panel stays once shown
  auto& prompt = OpenStars();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(prompt.rateButton->interactable) << "no rating before a star is tapped";
  EXPECT_EQ(prompt.title->text, "Enjoying Corner Shop?");
  // The cases share one prompt and run in this order: the last one expects the final panel only
  // because the case before it brought the panel up.
  for (const Case& c : cases) {
    ASSERT_TRUE(Star(prompt, c.star).GetComponent<Button>()->Press());
    EXPECT_EQ(prompt.index, c.star);
    EXPECT_EQ(Lit(prompt), c.lit) << c.star;
    EXPECT_EQ(prompt.finalPanel->activeSelf(), c.finalPanel) << c.star;
    EXPECT_TRUE(prompt.rateButton->interactable);
  }
}

TEST_F(RatePrompt, AStarWhoseNameIsNotANumberIsIgnored) {
  auto& prompt = OpenStars();
  ASSERT_TRUE(Star(prompt, 1).GetComponent<Button>()->Press());
  // A word, an empty name, a digit with a letter behind it, and a number too large for 64 bits.
  // The star's number is read from its name when it is pressed, so renaming the object is enough.
  for (const char* name : {"star", "", "3x", "99999999999999999999"}) {
    Star(prompt, 4).SetName(name);
    ASSERT_TRUE(Star(prompt, 4).GetComponent<Button>()->Press()) << name;
    // Star 1 was tapped beforehand, so an ignored tap shows as the index and the lights staying
    // exactly as they were.
    EXPECT_EQ(prompt.index, 1) << name;
    EXPECT_EQ(Lit(prompt), (std::vector<bool>{true, true, false, false, false})) << name;
  }
}

TEST_F(RatePrompt, RatingFromTheFourthStarIsRememberedAtOnceAndBelowItOnlyCloses) {
  struct Case {
    int star;
    int rateKey;
  } cases[] = {{2, 1}, {4, 0}};
  for (const Case& c : cases) {
    // Set back to 1 for each case, so that the 0 after the fifth star can only come from that
    // rating, and the 1 after the third star shows that nothing was stored.
    SettingsStore::SetInt("RATE_KEY", 1);
    SettingsStore::Flush();
    auto& prompt = OpenStars();
    ASSERT_TRUE(Star(prompt, c.star).GetComponent<Button>()->Press());
    ASSERT_TRUE(prompt.rateButton->Press());
    Frames(1);
    EXPECT_EQ(SettingsStore::GetInt("RATE_KEY"), c.rateKey);
    EXPECT_EQ(Time::timeScale(), 1) << c.star;
    int open = 0;
    // Counts the listeners left among the live objects; the prompt has to be gone after rating as
    // well as after a plain close.
    for (GameObject* go : rt.objects())
      open += go->GetComponent<NativeAndroidRateDialogListener>() != nullptr;
    EXPECT_EQ(open, 0) << c.star;
  }
}

TEST_F(RatePrompt, APromptTakenAwayByASceneChangeGivesTheTimeScaleBack) {
  for (const Template& t :
       {content::StarRatePromptTemplate(), content::WaitingRatePromptTemplate()}) {
    Instantiate(t, nullptr);
    Frames(3);
    EXPECT_EQ(Time::timeScale(), 0) << t.name;
    // The prompt is never answered here, so the time scale can only come back through its removal.
    // On the second pass MainMenu is already the current scene, and loading it again must still
    // take the prompt away.
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1) << t.name;
  }
}

TEST_F(RatePrompt, TheWaitingPromptShowsOkAfterItsMomentAndHoldsTheGameStill) {
  GameObject& box = Instantiate(content::WaitingRatePromptTemplate(), nullptr);
  auto& prompt = *box.GetComponent<IOSRateMenuSupportManager>();
  Frames(1);
  Time::SetTimeScale(2);  // the double speed re-applied by the frame does not end the pause
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(prompt.txt_Loading->gameObject().activeSelf());
  EXPECT_FALSE(prompt.txt_Ok->gameObject().activeSelf());
  // That is about 0.83 seconds, or 50 frames at sixty a second. With the two frames before, 57
  // have passed, and they count although the time scale is 0.
  Frames(55);  // 1 / 1.2 of a second
  EXPECT_FALSE(prompt.txt_Loading->gameObject().activeSelf());
  EXPECT_TRUE(prompt.txt_Ok->gameObject().activeSelf());
  prompt.Ok();
  Frames(1);
  // The scale returns to 1, not to the 2 that was set while the prompt was open.
  EXPECT_EQ(Time::timeScale(), 1);
}

// The review flow behind the stars and the facade's rate prompt: our own review sheet, opened a
// tenth of a second of real time after it is asked for, the game in the background while it is
// open, and the player's answer kept.
class ReviewFlow : public RatePrompt {
 protected:
  // The base class has already entered GamePlay. EnsureAdServices must run before
  // AdController::instance is read, and the facade, being built by hand, has to be given its
  // prompt template here.
  ReviewFlow() {
    content::EnsureAdServices();
    Frames(1);
    review = AdController::instance->GetComponent<InappReviewManager>();
    network = AdController::instance->network.get();
    GameObject& facade = GameObject::Create("MyAdsFunctions");
    ads = &facade.AddComponent<MyAdsFunctions>();
    ads->starRatePrompt = content::StarRatePromptTemplate();
  }
  ~ReviewFlow() override { rt.DestroyAll(); }
  // Gives false both when no object has this name and when the button refuses the press. An object
  // that is found must have a Button.
  static bool Press(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->GetComponent<Button>()->Press();
  }
  InappReviewManager* review = nullptr;
  LocalAdNetwork* network = nullptr;
  MyAdsFunctions* ads = nullptr;
};

TEST_F(ReviewFlow, RatingFromTheFourthStarOpensTheReviewSheetAndKeepsItsStars) {
  ASSERT_NE(review, nullptr);
  SettingsStore::SetInt("RATE_KEY", 1);
  auto& prompt = OpenStars();
  ASSERT_TRUE(Star(prompt, 3).GetComponent<Button>()->Press());
  ASSERT_TRUE(prompt.rateButton->Press());
  Frames(1);
  EXPECT_FALSE(review->sheetOpen()) << "the sheet comes a tenth of a second later";
  // With the frame above this makes 8 frames, about 0.13 seconds, just past the tenth of a second.
  Frames(7);
  ASSERT_TRUE(review->sheetOpen());
  EXPECT_EQ(review->flowsLaunched, 1);
  EXPECT_TRUE(network->appPaused) << "the game is behind the sheet";
  EXPECT_FALSE(Press("reviewSubmit")) << "no answer before a star";
  // The sheet has stars of its own, named from one, and its answer comes from this tap and not
  // from the star tapped in the prompt.
  ASSERT_TRUE(Press("reviewStar4"));
  ASSERT_TRUE(Press("reviewSubmit"));
  Frames(2);
  EXPECT_FALSE(review->sheetOpen());
  EXPECT_EQ(GameObject::Find("reviewSheet(Clone)"), nullptr);
  EXPECT_THAT(review->answers, ::testing::ElementsAre(std::optional<int>(4)));
  EXPECT_FALSE(network->appPaused) << "back in the game once the sheet is closed";
}

TEST_F(ReviewFlow, TheRatePromptOpensOneSheetUntilThePlayerHasRated) {
  struct Case {
    int rateKey;
    int flows;
  } cases[] = {{0, 0}, {1, 1}};
  for (const Case& c : cases) {
    // The manager is the same in both cases, so its counter and answers start empty for each.
    review->flowsLaunched = 0;
    review->answers.clear();
    SettingsStore::SetInt("RATE_KEY", c.rateKey);
    ads->PromptRateMenu();
    // A repeat before the sheet has opened must not launch a second flow, and neither must the
    // third call below, made while it is open.
    ads->PromptRateMenu();
    Frames(10);
    ads->PromptRateMenu();  // while the sheet is open
    Frames(10);
    EXPECT_EQ(review->flowsLaunched, c.flows) << c.rateKey;
    EXPECT_EQ(review->sheetOpen(), c.flows == 1) << c.rateKey;
    if (c.flows == 0) continue;
    ASSERT_TRUE(Press("reviewNotNow"));
    Frames(1);
    EXPECT_FALSE(review->sheetOpen());
    // Closing without rating still records an answer, an empty optional, where a submitted rating
    // holds its number of stars.
    EXPECT_THAT(review->answers, ::testing::ElementsAre(std::nullopt));
    EXPECT_EQ(SettingsStore::GetInt("RATE_KEY"), 1) << "not now is no rating";
  }
}

}  // namespace
}  // namespace cs::test
