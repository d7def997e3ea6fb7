#include "hud/UIManager.h"

namespace cs {

void UIManager::DoubleSpeedEnable() {
  // The street traffic, the sign board, trash bin, desk and computer colliders join the scene with
  // the store floor; until then there is nothing to open here.
}

const std::string* UIManager::visibleInformation() const {
  if (!information || !information->activeInHierarchy() || !informationText) return nullptr;
  return &informationText->text;
}

}  // namespace cs
