#pragma once
// HUD manners for the notices that wait for an OK: one shows at a time, in the order they came,
// and none over an open panel; the others wait, hidden, for their turn. The aim's dot hides
// while a panel is open. Features show and hide their notices as ever; this sorts them out before
// the frame is drawn.
#include <deque>
#include <vector>

#include "platform/scene/GameObject.h"

namespace cs {

class PopupQueue : public Component {
 public:
  // The notices that wait for an OK.
  std::vector<Ref<GameObject>> popups;
  // The panels a notice waits behind.
  std::vector<Ref<GameObject>> panels;
  Ref<GameObject> crosshair;

  void LateUpdate() override;

  bool panelOpen() const;
  // The notices waiting their turn, the next first.
  size_t waiting() const { return waiting_.size(); }

 private:
  std::deque<Ref<GameObject>> waiting_;
  Ref<GameObject> shown_;
  bool crosshairWasShown_ = false;
  bool hidingCrosshair_ = false;
};

}  // namespace cs
