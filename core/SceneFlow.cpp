/*
 * Each component waits, then loads a scene by name; the splashes begin their wait whenever they
 * are enabled.
 */
#include "core/SceneFlow.h"

#include "core/StoredKeys.h"
#include "platform/runtime/Task.h"
#include "platform/scene/SceneManager.h"

namespace cs {

void SplashScene::OnEnable() {
  StartCoroutine(LoadNext());
}

Task SplashScene::LoadNext() {
  co_await Wait(kSeconds);
  if (stored::Get(stored::kSplashSeen) != 0) {
    SceneManager::LoadScene(sceneName);
  } else {
    SceneManager::LoadScene(gameplay);
    // Written only after the wait, so a first launch that is quit during the splash still counts
    // as the first next time.
    stored::Set(stored::kSplashSeen, 1);
  }
}

void MySplashScene::OnEnable() {
  StartCoroutine(LoadNext());
}

Task MySplashScene::LoadNext() {
  co_await Wait(kSeconds);
  SceneManager::LoadScene(sceneName);
}

void LoadSceneManager::Start() {
  Invoke("LoadScene", delay, [this] { LoadScene(); });
}

void LoadSceneManager::LoadScene() {
  SceneManager::LoadScene(sceneName);
}

}  // namespace cs
