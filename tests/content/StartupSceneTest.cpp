// The start-up scene: the consent dialog on a first launch, the answer remembered and handed to
// the mediation as given (declined means no consent and "do_not_sell"), the second network
// started only with consent, and the scene that follows.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "content/StartupScene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "services/AdController.h"
#include "services/AppOpenAdManager.h"
#include "services/ConsentStartup.h"
#include "services/SecondAdNetwork.h"

namespace cs::test {
namespace {

class StartupScene : public RuntimeFixture {
 protected:
  StartupScene() {
    SceneManager::ClearRegistry();
    AppOpenAdManager::Reset();
    ConsentStartup::asksWithoutWindow = true;
    content::RegisterStartupScene();
    SceneManager::Register("GamePlay", [] {});
  }
  ~StartupScene() override {
    ConsentStartup::asksWithoutWindow = false;
    rt.DestroyAll();
    SceneManager::ClearRegistry();
    AppOpenAdManager::Reset();
  }
  void Launch() {
    SceneManager::LoadScene(0);
    Frames(2);
  }
  void Press(const char* name) {
    for (GameObject* go : rt.objects())
      if (go->name() == name) {
        ASSERT_TRUE(go->GetComponent<Button>()->Press()) << name;
        return;
      }
    FAIL() << "no " << name;
  }
  bool DialogShown() const {
    for (GameObject* go : rt.objects())
      if (go->name() == "consentDialog") return go->activeInHierarchy();
    return false;
  }
  LocalAdNetwork& network() { return *AdController::instance->network; }
  std::string LastLoad() {
    std::string last;
    for (const auto& e : network().log)
      if (e.what.rfind("load interstitial", 0) == 0) last = e.what;
    return last;
  }
};

struct AnswerCase {
  const char* button;
  bool consent;
  const char* doNotSell;
  const char* requests;  // how the interstitial is asked for
  bool secondNetwork;
};

TEST_F(StartupScene, TheAnswerIsRememberedAndPassedAsGivenAndPlayGoesOn) {
  const AnswerCase cases[] = {
      {"consentDecline", false, "true", "load interstitial (not personalised)", false},
      {"consentAgree", true, "false", "load interstitial (personalised)", true},
  };
  for (const AnswerCase& c : cases) {
    SettingsStore::ResetForTests();
    SettingsStore::SetString("is_child_directed", "true");
    Launch();
    EXPECT_TRUE(DialogShown()) << c.button << ": a first launch asks";
    EXPECT_EQ(SceneManager::activeSceneName(), content::kStartupScene);
    Press(c.button);
    RunFor(SecondAdNetwork::kStartGameSeconds + 0.1);
    EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay") << c.button;
    EXPECT_EQ(SettingsStore::GetInt("adsConsent", -1), c.consent ? 1 : 0);
    EXPECT_EQ(network().consent, c.consent) << c.button;
    EXPECT_EQ(network().doNotSell, c.doNotSell) << c.button;
    EXPECT_EQ(network().childDirected, "true") << c.button << ": a setting, not a fixed value";
    EXPECT_EQ(AdController::instance->secondNetwork->initialised, c.secondNetwork) << c.button;
    // A later load is asked for the way the answer allows.
    AdController::instance->ShowInterstitial(false);
    Frames(3);
    Frames(70);  // closed; the next one is loaded a second later
    EXPECT_EQ(LastLoad(), c.requests) << c.button;
    rt.DestroyAll();
  }
}

TEST_F(StartupScene, ARememberedAnswerIsNotAskedAgainAndTheSplashComesNextWhenThereIsOne) {
  SceneManager::Register("Splash", [] {});
  SettingsStore::SetInt("adsConsent", 0);
  Launch();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
  EXPECT_FALSE(network().consent);
}

}  // namespace
}  // namespace cs::test
