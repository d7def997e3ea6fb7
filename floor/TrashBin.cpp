#include "floor/TrashBin.h"

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/WorldSaves.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleBurst.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tween.h"

namespace cs {

namespace {

constexpr Vector3 kCapOpen{-75, 180, 0};
constexpr Vector3 kCapClosed{0, 180, 0};
constexpr float kCapTime = 1;

// A puff of grey dust where the box disappears, gone by itself.
void DestroyParticle(Vector3 at) {
  auto& effect = GameObject::Create("destroyParticle");
  effect.transform().SetPosition(at);
  auto& burst = effect.AddComponent<ParticleBurst>();
  burst.count = 30;
  burst.speed = 1.8f;
  burst.spread = 75;
  burst.startColor = {0.75f, 0.72f, 0.66f, 1};
  burst.endColor = {0.45f, 0.43f, 0.40f, 0};
  burst.destroyWhenDone = true;
  burst.Play();
}

}  // namespace

void TrashBin::Awake() {
  if (!instance) instance = Ref<TrashBin>(this);
}

void TrashBin::OnCollisionEnter(const Collision& collision) {
  GameObject* box = collision.gameObject;
  // A box touching the bin in several places, or twice before it is gone at the end of the
  // frame, is swallowed once: a second time would forget another box's record in its place.
  if (!box || !box->CompareTag("Box") || box->destroyPending()) return;
  collided = Ref<GameObject>(box);
  DestroyParticle(placeHolder ? placeHolder->position() : transform().position());
  if (PlayerInteract::instance) PlayerInteract::instance->RemovingObjects();
  auto* item = box->GetComponent<InteractableObjects>();
  // The box's own record goes with it, whatever it holds (a box binned before its fill too);
  // a box that knows none forgets the newest unclaimed record of its product.
  if (world && item && item->savedRecord)
    world->RemoveSavedObject(box);
  else if (world && item && !item->productPlacedBox.empty() && item->productPlacedBox.front())
    world->RemoveSavedObject(item->productPlacedBox.front().get());
  PlaySound(&SoundManager::deleteSound);
  Destroy(box);
}

void TrasahBinInteraction::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !binCap) return;
  Tweens::Rotate(*binCap, kCapOpen, kCapTime);
  bool carrying = PlayerInteract::instance && PlayerInteract::instance->pickedObject;
  if (RunState::Tutorial() && carrying && UIManager::instance) {
    UIManager& ui = *UIManager::instance;
    ui.ShowButtonThrow();
    ui.ShowInformation();
    ui.InformationDetail("throw box");
  }
}

void TrasahBinInteraction::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !binCap) return;
  Tweens::Rotate(*binCap, kCapClosed, kCapTime);
}

}  // namespace cs
