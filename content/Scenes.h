#pragma once
// The game's scenes, registered by name in build order.

namespace cs::content {

void RegisterScenes();
void BuildGamePlayScene();

}  // namespace cs::content
