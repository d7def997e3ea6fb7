/*
 * Swings a fridge door between two angles by coroutine. The trigger callbacks filter by tag and
 * start Swing with the closed and open angles in either order; Swing turns them into rotations and
 * blends between them frame by frame.
 */
#include "floor/FridgeOpener.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {

bool OpensTheFridge(const GameObject& who) {
  return who.CompareTag("NPC") || who.CompareTag("Player");
}

// Straight-line blend of two rotations, kept to the shorter way round.
Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  // A quaternion and its negative are the same rotation, so b can be flipped without changing the
  // pose it stands for.
  if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
  return q.normalized();
}

}  // namespace

void FridgeOpener::OnTriggerEnter(Collider& other) {
  if (OpensTheFridge(other.gameObject())) StartCoroutine(Swing(startRotation, endRotation));
}

void FridgeOpener::OnTriggerExit(Collider& other) {
  if (OpensTheFridge(other.gameObject())) StartCoroutine(Swing(endRotation, startRotation));
}

Task FridgeOpener::Swing(float from, float to) {
  startRotationFinal = freezer ? Quaternion::Euler(from, 0, 0) : Quaternion::Euler(0, from, 0);
  endRotationFinal = freezer ? Quaternion::Euler(to, 0, 0) : Quaternion::Euler(0, to, 0);
  float t = 0;
  // The door is looked up again each frame, so the swing ends if it goes away in between.
  while (fridgeDoor) {
    Transform& door = fridgeDoor->transform();
    if (t >= 1) {
      door.SetLocalRotation(endRotationFinal);
      co_return;
    }
    t += Time::deltaTime();
    door.SetLocalRotation(Lerp(startRotationFinal, endRotationFinal, std::min(t, 1.f)));
    co_await NextFrame();
  }
}

}  // namespace cs
