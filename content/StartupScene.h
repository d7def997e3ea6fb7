#pragma once
// The first scene: the consent dialog and the advertisement start-up, then the next scene.
namespace cs::content {

inline constexpr const char* kStartupScene = "Startup";
void BuildStartupScene();
// Registers the scene; it must come first in build order.
void RegisterStartupScene();

}  // namespace cs::content
