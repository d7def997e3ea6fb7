#pragma once
// The story film's pictures, painted into the HUD atlas when a window first draws them: the shop
// as it was, the shop run down, the keys handed over, the shelves filled, the door open.
#include <memory>

#include "platform/render/SpriteAtlas.h"

namespace cs::content {

inline constexpr int kStoryFrameCount = 5;

// The film's one picture in the atlas, showing picture `index` (0 .. kStoryFrameCount - 1): the
// frames take turns on one sprite, repainted as each is shown, so five full-screen pictures do not
// each keep a place in the atlas (which would double its size for the whole run).
std::shared_ptr<const Sprite> StoryFrame(int index);

}  // namespace cs::content
