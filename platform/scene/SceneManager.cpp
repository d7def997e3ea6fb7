/*
 * Keeps one process-wide, ordered list of named scene builders and turns a load request into a
 * deferred swap. A scene's position in the list is its build index, so registration order decides
 * the indices. Loading by name resolves to an index and goes through the index overload, which
 * checks the range and queues a callback on the current scene host. A load changes the active name
 * and index only when that callback runs.
 */
#include "platform/scene/SceneManager.h"

#include "platform/log/Debug.h"
#include "platform/scene/SceneHost.h"

namespace cs {

namespace {
struct SceneEntry {
  std::string name;
  std::function<void()> build;
};
struct SceneRegistry {
  std::vector<SceneEntry> scenes;
  std::string active;
  int activeIndex = -1;
};
SceneRegistry& R() {
  static SceneRegistry r;
  return r;
}
}  // namespace

void SceneManager::Register(std::string name, std::function<void()> build) {
  for (auto& s : R().scenes)
    if (s.name == name) {
      // Replacing the builder in place keeps the scene's index: registering the second scene again
      // leaves it at 1.
      s.build = std::move(build);
      return;
    }
  R().scenes.push_back({std::move(name), std::move(build)});
}

bool SceneManager::Exists(std::string_view name) {
  for (auto& s : R().scenes)
    if (s.name == name) return true;
  return false;
}

bool SceneManager::LoadScene(int index) {
  auto& r = R();
  if (index < 0 || index >= static_cast<int>(r.scenes.size())) {
    Debug::LogError("Scene with build index " + std::to_string(index) + " does not exist");
    return false;
  }
  std::string name = r.scenes[static_cast<size_t>(index)].name;
  SceneHost::Current().RequestSceneChange([index, name] {
    auto& reg = R();
    // Copied out of the registry, so a builder that registers scenes, which may reallocate the
    // vector, does not destroy the function being run.
    auto build = reg.scenes[static_cast<size_t>(index)].build;
    reg.active = name;
    reg.activeIndex = index;
    SceneHost::Current().ReplaceScene(build);
  });
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  auto& r = R();
  for (size_t i = 0; i < r.scenes.size(); ++i)
    if (r.scenes[i].name == name) return LoadScene(static_cast<int>(i));
  Debug::LogError("Scene '" + std::string(name) + "' is not one of the game's scenes");
  return false;
}

const std::string& SceneManager::activeSceneName() {
  return R().active;
}
int SceneManager::activeSceneBuildIndex() {
  return R().activeIndex;
}

std::vector<std::string> SceneManager::sceneNames() {
  std::vector<std::string> out;
  for (auto& s : R().scenes) out.push_back(s.name);
  return out;
}

void SceneManager::ClearRegistry() {
  R() = SceneRegistry();
}

}  // namespace cs
