#pragma once
// The store's finish, drawn only: floor tiles, skirting and wall panels, the shop sign over the
// door, the counter's conveyor and till, the fridges' inner light, and the ceiling lamps that
// light the store and the expansion once the sun is down or after 20:00. Nothing here has a
// collider or moves anything the game reads back; a headless run builds none of it.
#include "content/StoreLayout.h"
#include "core/SkyCycle.h"
#include "platform/scene/GameObject.h"

namespace cs::content {

// The finish of the store built from `s`, its fittings under `fittings` (the desk is found there);
// its lamps follow `sky`'s sun and clock (without one, they stay as at noon).
void DressStore(const StoreLayout& s, Transform& fittings, const Ref<SkyCycle>& sky);
// A fridge's inner light and cold back panel, for a unit of these measures facing +z.
void DressFridge(Transform& unit, float width, float height, float depth);

// Whether the ceiling lamps are on: the sun has no strength left, or it is 20:00 or later.
bool LampsOn(float sunIntensity, int hour);

}  // namespace cs::content
