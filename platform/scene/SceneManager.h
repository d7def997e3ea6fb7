#pragma once
// Scenes by name and by build order. A scene is a builder function that makes its objects; loading
// one replaces every object that is not kept across loads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

class SceneManager {
 public:
  static void Register(std::string name, std::function<void()> build);
  static bool Exists(std::string_view name);
  // At the end of the current frame (or at once between frames). False for an unknown name.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static const std::string& activeSceneName();
  static int activeSceneBuildIndex();
  static std::vector<std::string> sceneNames();
  static void ClearRegistry();
};

}  // namespace cs
