#pragma once
// The story film's pictures, painted into the HUD atlas when a window first draws them: the shop
// as it was, the shop run down, the keys handed over, the shelves filled, the door open.
#include <memory>

#include "platform/render/SpriteAtlas.h"

namespace cs::content {

inline constexpr int kStoryFrameCount = 5;

// Picture `index` (0 .. kStoryFrameCount - 1) of the film.
std::shared_ptr<const Sprite> StoryFrame(int index);

}  // namespace cs::content
