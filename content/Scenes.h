#pragma once
// The game's scenes, registered by name in build order. The first one is where a launch starts.

namespace cs::content {

void RegisterScenes();
void BuildSplashScene();
void BuildMainMenuScene();
void BuildGamePlayScene();

}  // namespace cs::content
