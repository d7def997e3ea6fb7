/*
 * Turns the banner's overlap with the safe area into the HUD area's bottom reserve, applying it
 * only on a change.
 */
#include "hud/BannerClearance.h"

#include <algorithm>

#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"

namespace cs {

void BannerClearance::Update() {
  if (!area) return;
  // Stays 0 while the banner is hidden, which gives the space back.
  float reserve = 0;
  if (banner && banner->activeInHierarchy())
    if (auto* rt = banner->GetComponent<RectTransform>())
      reserve = std::max(0.f, rt->screenRect().yMax() - Screen::safeArea().y);
  if (reserve == area->bottomReserve) return;
  area->bottomReserve = reserve;
  area->Apply();
}

}  // namespace cs
