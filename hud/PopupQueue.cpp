#include "hud/PopupQueue.h"

#include <algorithm>

namespace cs {

bool PopupQueue::panelOpen() const {
  return std::any_of(panels.begin(), panels.end(),
                     [](const Ref<GameObject>& p) { return p && p->activeInHierarchy(); });
}

void PopupQueue::LateUpdate() {
  // A notice its feature closed (or took back while it waited) is done.
  if (shown_ && !shown_->activeSelf()) shown_ = {};
  std::erase_if(waiting_, [](const Ref<GameObject>& g) { return !g; });
  // Newly shown notices join the end of the line, hidden.
  for (Ref<GameObject>& p : popups) {
    if (!p || !p->activeSelf() || p.get() == shown_.get()) continue;
    if (std::none_of(waiting_.begin(), waiting_.end(),
                     [&p](const Ref<GameObject>& g) { return g.get() == p.get(); }))
      waiting_.push_back(p);
    p->SetActive(false);
  }
  bool panel = panelOpen();
  if (shown_ && panel) {
    // A panel opened over a notice: the notice steps back to the front of the line.
    shown_->SetActive(false);
    waiting_.push_front(shown_);
    shown_ = {};
  }
  if (!shown_ && !panel && !waiting_.empty()) {
    shown_ = waiting_.front();
    waiting_.pop_front();
    shown_->SetActive(true);
  }

  if (!crosshair) return;
  if (panel && !hidingCrosshair_) {
    crosshairWasShown_ = crosshair->activeSelf();
    crosshair->SetActive(false);
    hidingCrosshair_ = true;
  } else if (!panel && hidingCrosshair_) {
    if (crosshairWasShown_) crosshair->SetActive(true);
    hidingCrosshair_ = false;
  }
}

}  // namespace cs
