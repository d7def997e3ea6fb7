// Carrying boxes, throwing them, and the floor offers: the free box and furniture paid for by an
// advertisement, the computer store and starting a furniture move.
#include "catalog/ProductLIst.h"
#include "catalog/ProductName.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "floor/FloorAccess.h"
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfManager.h"
#include "hud/UIManager.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/SettingsStore.h"
#include "services/MyAdsFunctions.h"

namespace cs {

namespace {
using namespace floor_access;
constexpr float kCarryScale = 1.2f;
constexpr float kThrowDelay = 0.2f;

void HideChild(GameObject& go, int index) {
  if (go.transform().childCount() > index)
    go.transform().GetChild(index).gameObject().SetActive(false);
}

Task DestroyAfter(Ref<GameObject> box, float seconds) {
  co_await Wait(seconds);
  if (box) Destroy(box.get());
}
}  // namespace

void PlayerInteract::PlaySound(const char* which, const char* failureLine) {
  try {
    GameManager& gm = *GameManager::instance;
    SoundManager& sounds = *gm.soundManager;
    gm.audioSource->clip =
        std::string_view(which) == "pick" ? sounds.boxPickSound : sounds.throwSound;
    gm.audioSource->Play();
  } catch (const std::exception&) {
    Debug::Log(failureLine);
  }
}

void PlayerInteract::SetFurnitureWork(bool on) {
  if (!GameManager::instance) return;
  for (auto& unit : GameManager::instance->shelfes)
    if (auto* item = unit ? unit->GetComponent<InteractableObjects>() : nullptr)
      item->SetEnabled(on);
}

void PlayerInteract::Carry(GameObject& box) {
  pickedObject = Ref<GameObject>(box);
  if (placeHolder) {
    box.transform().SetParent(placeHolder.get());
    box.transform().SetPositionAndRotation(placeHolder->position(), placeHolder->rotation());
  }
  if (box.transform().childCount() > 2) HideChild(box, 2);
  box.transform().SetLocalScale(box.transform().localScale() / kCarryScale);
  if (auto* body = box.GetComponent<Rigidbody>()) Destroy(body);
}

void PlayerInteract::PickUpObject() {
  InteractableObjects* box = Item(newtarget);
  GameManager* gm = GameManager::instance.get();
  if (box && box->isAdBox) {
    if (gm) gm->PickUpObjectReward = true;
    if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowRewardedAd();
    return;
  }
  if (!newtarget) return;
  GameObject& target = *newtarget;
  if (outlineCollider) outlineCollider->gameObject().SetActive(false);
  RemovingObjects();
  picked = true;
  open = false;
  if (target.transform().childCount() > 2) HideChild(target, 2);
  Carry(target);
  SetFurnitureWork(false);
  if (box && !box->productPlacedBox.empty() && box->productPlacedBox.front()) {
    obj = box->productPlacedBox.front();
    const ItemList* row =
        gm && gm->productList ? gm->productList->Find(CleanProductName(obj->name())) : nullptr;
    if (SettingsStore::GetInt("cloth_pref") == 0 && row && row->clothing && gm &&
        !gm->shelfes.empty()) {
      // The first clothing box points the new player at the clothing shelf, once.
      if (auto* unit =
              gm->shelfes.front() ? gm->shelfes.front()->GetComponent<ShelfManager>() : nullptr;
          unit && unit->shelfList.size() > 4 && unit->shelfList[4] && unit->shelfList[4]->highLight)
        unit->shelfList[4]->highLight->SetActive(true);
      SettingsStore::SetInt("cloth_pref", 1);
    }
    if (gm) gm->RemoveSavedObject(obj.get());
  }
  if (Tutorial()) {
    if (target.transform().childCount() > 3) HideChild(target, 3);
    WithHud([](UIManager& ui) {
      ui.EnableBoxOpenButton();
      ui.HideButtonInterract();
      ui.ShowInformation();
      ui.InformationDetail("follow path go to rack");
    });
    if (gm) gm->DisableStoreBasket();
  } else {
    WithHud([](UIManager& ui) {
      ui.ShowButtonThrow();
      ui.EnableBoxesButtons();
    });
  }
  SetOutline(target, false);
  PlaySound("pick", "Sound manager not found in Picking object with exception");
}

void PlayerInteract::PickupObjectAfterAd() {
  if (!newtarget) return;
  GameObject& target = *newtarget;
  HideChild(target, 2);
  if (GameManager* gm = GameManager::instance.get()) {
    gm->delivered = false;
    if (gm->randomlyInstantiatedPosition)
      HideChild(gm->randomlyInstantiatedPosition->gameObject(), 0);
  }
  if (auto* box = target.GetComponent<InteractableObjects>()) box->isAdBox = false;
  picked = true;
  open = false;
  Carry(target);
  PlaySound("pick", "Sound manager not found in Picking object with exception");
  if (Tutorial()) {
    HideChild(target, 3);
    WithHud([](UIManager& ui) {
      ui.EnableBoxOpenButton();
      ui.HideButtonInterract();
    });
  } else {
    WithHud([](UIManager& ui) {
      ui.ShowButtonThrow();
      ui.EnableBoxesButtons();
    });
  }
}

void PlayerInteract::OpenBox() {
  if (!pickedObject) return;
  if (auto* box = Item(pickedObject)) box->OpenBox();
  open = true;
  if (Tutorial())
    WithHud([](UIManager& ui) {
      ui.ShowButtonInterract();
      ui.DisableBoxOpenButton();
    });
}

void PlayerInteract::CloseBox() {
  if (!pickedObject) return;
  if (auto* box = Item(pickedObject)) box->CloseBox();
  open = false;
}

void PlayerInteract::ThrowPickedObject() {
  if (!pickedObject) return;
  if (!pickedObject->GetComponent<Rigidbody>())
    pickedObject->AddComponent<Rigidbody>().isKinematic = true;
  Invoke("Through", kThrowDelay, [this] { Through(); });
  CloseBox();
  open = false;
}

void PlayerInteract::Through() {
  if (outlineCollider) outlineCollider->gameObject().SetActive(true);
  RemovingObjects();
  if (pickedObject) {
    GameObject& box = *pickedObject;
    box.transform().SetParent(nullptr);
    Rigidbody* body = box.GetComponent<Rigidbody>();
    if (!body) body = &box.AddComponent<Rigidbody>();
    body->isKinematic = false;
    body->useGravity = true;
    box.transform().SetLocalScale(box.transform().localScale() * kCarryScale);
    Vector3 push = box.transform().TransformDirection(Vector3{0, 0.4f, 0.6f}) * throwForce;
    body->AddForce(push, ForceMode::Force);
    SaveCarriedBox();
    if (Tutorial()) StartCoroutine(DestroyAfter(pickedObject, 1.f));
    SetFurnitureWork(true);
  }
  WithHud([](UIManager& ui) {
    ui.HideButtonThrow();
    ui.DisableBoxButtons();
  });
  picked = false;
  pickedObject = nullptr;
  PlaySound("throw", "Sound manager is not found in Thowing Box");
}

void PlayerInteract::SaveCarriedBox() {
  InteractableObjects* box = Item(pickedObject);
  GameManager* gm = GameManager::instance.get();
  if (!box || !gm || box->productPlacedBox.empty() || !box->productPlacedBox.front()) return;
  GameObject* first = box->productPlacedBox.front().get();
  gm->SaveInstantiatedObject(first, CleanProductName(first->name()),
                             static_cast<int>(box->productPlacedBox.size()), pickedObject.get());
}

void PlayerInteract::OnApplicationQuit() {
  // A box in the hand survives the restart where it was held.
  if (pickedObject) SaveCarriedBox();
}

void PlayerInteract::RemoveThisProduct() {
  if (obj && GameManager::instance) GameManager::instance->RemoveSavedObject(obj.get());
}

void PlayerInteract::ShowAdFurniture() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || gm->rewardedAdButtonClicked) return;
  gm->rewardedAdButtonClicked = true;
  gm->PickFurnitureReward = true;
  if (MyAdsFunctions::instance) MyAdsFunctions::instance->ShowRewardedAd();
}

void PlayerInteract::FurnitureAfterAd() {
  if (InteractableObjects* offer = Item(newtarget); offer && offer->type == Type::Ads) {
    if (offer->InstantiatingFurniture && offer->AssociateFurniture) {
      Transform& at = offer->AssociateFurniture->transform();
      Instantiate(*offer->InstantiatingFurniture, at.position(), at.rotation());
    }
    if (offer->AssociateFurniture) Destroy(offer->AssociateFurniture.get());
  }
  if (GameManager* gm = GameManager::instance.get()) {
    gm->furDelivered = false;
    gm->MakeDeliveryChildOff();
  }
}

void PlayerInteract::PickFurnitureOnAd() {
  InteractableObjects* target = Item(newtarget);
  if (!target) return;
  HideChild(*newtarget, 4);
  if (GameManager::instance) GameManager::instance->furDelivered = false;
  target->carried = true;
  target->isAdFurniture = false;
}

void PlayerInteract::OpenPurchasingPanel() {
  if (storePanel) storePanel->SetActive(true);
  if (GameManager* gm = GameManager::instance.get()) {
    gm->DisableControl();
    if (gm->isTutorial) {
      if (gm->PCArrow) gm->PCArrow->SetActive(false);
      WithHud([](UIManager& ui) { ui.HideInformation(); });
    }
  }
  WithHud([](UIManager& ui) { ui.DisableController(); });
}

void PlayerInteract::InteractFurniture() {
  if (InteractableObjects* target = Item(newtarget)) target->carried = true;
}

Task PlayerInteract::PlayerRotate(Ref<GameObject> target) {
  while (target) {
    Vector3 d = target->transform().position() - transform().position();
    Quaternion want = d.magnitude() < 0.00001f ? Quaternion::identity()
                                               : Quaternion::LookRotation(d.normalized());
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), want, Time::deltaTime() * 5));
    if (Quaternion::Angle(transform().rotation(), want) < 5) co_return;
    co_await NextFrame();
  }
}

}  // namespace cs
