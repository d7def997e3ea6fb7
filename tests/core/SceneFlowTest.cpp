// The scene-flow components load their scene by name after their wait in game time: the splash
// decides between the menu and the game by "firstactive", the plain splash and the delayed load
// always load theirs.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "core/SceneFlow.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

// The scene registry and the settings are shared between tests, so both are cleared at the end.
// StartWith is public because the case table's lambdas call it through a SceneFlow reference,
// which protected access would not allow.
class SceneFlow : public RuntimeFixture {
 protected:
  SceneFlow() {
    SettingsStore::ResetForTests();
    for (const char* name : {"Start", "MainMenu", "GamePlay"}) SceneManager::Register(name, [] {});
  }
  ~SceneFlow() override {
    SceneManager::ClearRegistry();
    SettingsStore::ResetForTests();
  }

 public:
  // Loads a first scene holding only the component.
  template <class T>
  void StartWith(const std::function<void(T&)>& tune = {}) {
    // Replaces the empty Start scene with one that holds the component. The builder stays in the
    // registry after this call returns, so it captures tune by value. Tuning happens before the
    // first frame, in time for the component's start.
    SceneManager::Register("Start", [tune] {
      auto& c = GameObject::Create("flow").AddComponent<T>();
      if (tune) tune(c);
    });
    SceneManager::LoadScene("Start");
    Frames(1);
  }
};

TEST_F(SceneFlow, EachComponentLoadsItsSceneAfterItsWait) {
  struct Case {
    const char* what;
    std::function<void(SceneFlow&)> start;
    int firstActive;
    // The two times bracket the wait: 4.9 and 5.1 pin it to about 5 seconds, with room for the
    // frame StartWith has already run.
    double before, after;
    const char* loaded;
    int firstActiveAfter;
  } cases[] = {
      {"the splash on a first launch", [](SceneFlow& f) { f.StartWith<SplashScene>(); }, 0, 4.9,
       5.1, "GamePlay", 1},
      {"the splash on a later launch", [](SceneFlow& f) { f.StartWith<SplashScene>(); }, 1, 4.9,
       5.1, "MainMenu", 1},
      {"the plain splash", [](SceneFlow& f) { f.StartWith<MySplashScene>(); }, 0, 4.9, 5.1,
       "MainMenu", 0},
      {"the delayed load at its default", [](SceneFlow& f) { f.StartWith<LoadSceneManager>(); }, 0,
       2.9, 3.1, "MainMenu", 0},
      {"the delayed load tuned",
       [](SceneFlow& f) {
         f.StartWith<LoadSceneManager>([](LoadSceneManager& l) {
           l.delay = 1;
           l.sceneName = "GamePlay";
         });
       },
       0, 0.9, 1.1, "GamePlay", 0},
  };
  for (const Case& c : cases) {
    // Stored before the scene starts, since the splash chooses by it: 0 leads to GamePlay and
    // becomes 1, while 1 leads to MainMenu. The other components must leave it as it was.
    SettingsStore::SetInt("firstactive", c.firstActive);
    c.start(*this);
    ASSERT_EQ(SceneManager::activeSceneName(), "Start") << c.what;
    RunFor(c.before);
    EXPECT_EQ(SceneManager::activeSceneName(), "Start") << c.what;
    // Runs only the remainder, 0.2 seconds, as the time before the wait's end has already passed.
    RunFor(c.after - c.before);
    EXPECT_EQ(SceneManager::activeSceneName(), c.loaded) << c.what;
    EXPECT_EQ(SettingsStore::GetInt("firstactive"), c.firstActiveAfter) << c.what;
  }
}

}  // namespace
}  // namespace cs::test
