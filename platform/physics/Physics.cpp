/*
 * Forwards game code's static physics calls to a PhysicsWorld. World() looks up the current
 * runtime's world afresh per call, so nothing is cached here; with no runtime it logs a line, and
 * callers fall back to false, a default or doing nothing. The collider-pair calls take the world
 * from the first collider's own runtime instead. TapAt adds its own logic: it syncs transforms,
 * casts from the main camera and runs OnTap on what the ray meets.
 */
#include "platform/physics/Physics.h"

#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {
// Null means the failure is already logged under the caller's name, so callers just test the
// pointer and log nothing more.
PhysicsWorld* World(const char* caller) {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) {
    Debug::LogErrorf("{}: no runtime is running", caller);
    return nullptr;
  }
  return &PhysicsWorld::For(*rt);
}
}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                      bool hitTriggers) {
  // Cleared before the world lookup, so a reused hit does not keep its old collider when no
  // runtime is running.
  hit = RaycastHit{};
  PhysicsWorld* w = World("Physics.Raycast");
  return w && w->Raycast(ray, maxDistance, hit, layerMask, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers) {
  RaycastHit hit;
  return Raycast(ray, maxDistance, hit, layerMask, hitTriggers);
}

bool Physics::TapAt(Vector2 screenPoint) {
  PhysicsWorld* w = World("Physics.TapAt");
  if (!w) return false;
  if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) {
    Debug::LogError("Physics.TapAt: the screen point is not finite; nothing is tapped");
    return false;
  }
  Camera* cam = Camera::main();
  if (!cam) {
    Debug::LogError("Physics.TapAt: there is no main camera to tap through");
    return false;
  }
  // What is on screen now, not as of the last physics step.
  w->SyncTransforms();
  RaycastHit hit;
  // The far clip plane bounds the ray, and ordinary triggers are passed through while tappable
  // ones can stop it.
  if (!w->Raycast(cam->ScreenPointToRay(screenPoint), cam->farClipPlane, hit, kAllLayers, false,
                  true))
    return false;
  Runtime& rt = hit.collider->gameObject().runtime();
  // Held as Refs because an OnTap handler may destroy the second receiver before its turn.
  std::vector<Ref<GameObject>> receivers{Ref<GameObject>(hit.collider->gameObject())};
  // The body's object is added only when it differs, so no component hears one tap twice.
  if (Rigidbody* rb = hit.collider->attachedRigidbody();
      rb && &rb->gameObject() != &hit.collider->gameObject())
    receivers.emplace_back(rb->gameObject());
  for (auto& receiver : receivers) {
    GameObject* go = receiver.get();
    if (!go || !go->activeInHierarchy()) continue;
    // A copy, since handlers may add or remove components during the loop; each is checked again
    // just before its call, so one disabled by an earlier handler is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (Component* comp = c.get(); comp && comp->isActiveAndEnabled())
        rt.Guard(*comp, "OnTap", [&] { comp->OnTap(); });
  }
  // Reports that a collider was hit, even if no component was active to hear it.
  return true;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = World("Physics.IgnoreLayerCollision"))
    w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = World("Physics.GetIgnoreLayerCollision");
  return w && w->GetIgnoreLayerCollision(a, b);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorld::For(a.gameObject().runtime()).IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  return PhysicsWorld::For(a.gameObject().runtime()).GetIgnoreCollision(a, b);
}

Vector3 Physics::gravity() {
  PhysicsWorld* w = World("Physics.gravity");
  return w ? w->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 g) {
  if (PhysicsWorld* w = World("Physics.SetGravity")) w->SetGravity(g);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = World("Physics.SyncTransforms")) w->SyncTransforms();
}

bool Physics::autoSyncTransforms() {
  PhysicsWorld* w = World("Physics.autoSyncTransforms");
  return w && w->autoSyncTransforms();
}

void Physics::SetAutoSyncTransforms(bool on) {
  if (PhysicsWorld* w = World("Physics.SetAutoSyncTransforms")) w->SetAutoSyncTransforms(on);
}

}  // namespace cs
