#pragma once
// The first scene: the consent dialog and the advertisement start-up, then the next scene.
namespace cs {
class ConsentStartup;
}  // namespace cs

namespace cs::content {

inline constexpr const char* kStartupScene = "Startup";
void BuildStartupScene();
// The start-up scene's consent, found on the scene's canvas; null once another scene is loaded.
ConsentStartup* StartupConsent();
// Registers the scene; it must come first in build order.
void RegisterStartupScene();

}  // namespace cs::content
