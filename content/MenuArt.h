#pragma once
// The drawn pictures of the title screen and of the settings switches: the street-corner
// backdrop, the switch icons in their on and off looks, and the menu's small button icons. All
// are painted into the HUD atlas when a window first draws them.
#include <memory>

#include "platform/render/SpriteAtlas.h"

namespace cs::content {

struct SwitchSprites {
  std::shared_ptr<const Sprite> musicOn, musicOff, soundOn, soundOff, vibrationOn, vibrationOff;
};

// Round switch faces: a note, a speaker and a buzzing phone, crossed out when off.
const SwitchSprites& SwitchIcons();

// The title screen's picture: the shop on its corner under an evening sky.
std::shared_ptr<const Sprite> TitleBackdrop();

enum class MenuIcon { Play, Star, Games, Document, Quit, Gear };
std::shared_ptr<const Sprite> MenuIconSprite(MenuIcon icon);

// A rounded button face, tinted by the image colour: square, or drawn for a widget of that size
// so its corners stay round when it is stretched.
std::shared_ptr<const Sprite> RoundedFace();
std::shared_ptr<const Sprite> RoundedFace(int width, int height);

}  // namespace cs::content
