#include "content/StoreCustomers.h"

#include <string>

#include "content/Art.h"
#include "content/CustomerRig.h"
#include "content/PersonBody.h"
#include "content/StoreContent.h"
#include "content/StoreLayout.h"
#include "customers/CheckoutDesk.h"
#include "customers/CustomerVolumes.h"
#include "customers/DeskTaps.h"
#include "customers/NpcCustomer.h"
#include "floor/InteractableObjects.h"
#include "game/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace cs::content {

namespace {

// What the body-building hands back to the customer: the basket's filling and the payment
// objects in the right hand.
struct Held {
  GameObject* filling = nullptr;
  GameObject* cash = nullptr;
  GameObject* card = nullptr;
};

// Customer i's body, with a basket in the left hand and the cash and card (hidden) in the right.
// The basket, its filling, the cash and the card are drawn by parts of their own under unscaled
// holders, so the filling is not stretched with the basket and the tap volumes keep their size.
Held BuildBody(GameObject& person, int i, CustomerRig& rig) {
  PersonBody body = BuildPersonBody(person, i, rig);
  float arm = body.arm;
  auto& basket = Point("basket", body.leftShoulder, {0, -arm - 0.12f, 0.1f});
  BodyPart("wicker", basket.transform(), {}, {0.2f, 0.14f, 0.32f}, Hex("#c9a227"));
  auto& filling =
      BodyPart("filling", basket.transform(), {0, 0.08f, 0}, {0.16f, 0.06f, 0.26f}, Hex("#e63946"));
  Vector3 palm{0, -arm - 0.06f, 0.07f};
  auto& cash = Point("cash", body.rightShoulder, palm);
  BodyPart("note", cash.transform(), {}, {0.08f, 0.02f, 0.16f}, Hex("#7fb069"));
  auto& card = Point("card", body.rightShoulder, palm);
  BodyPart("plastic", card.transform(), {}, {0.055f, 0.01f, 0.09f}, Hex("#2e86de"));
  return {&filling, &cash, &card};
}

// The cash and the card answer a tap at the desk. Their tap volume is larger than they are, so
// a thumb finds them over the counter; the cash carries the guided run's pointer at it.
void Tappable(GameObject& cash, GameObject& card, const Ref<CheckoutDesk>& desk) {
  for (GameObject* held : {&cash, &card}) {
    held->SetLayer(kCustomerLayer);
    auto& tap = held->AddComponent<BoxCollider>(Vector3{0.3f, 0.25f, 0.3f});
    tap.isTrigger = true;
    tap.tappable = true;
  }
  cash.AddComponent<Money>().desk = desk;
  card.AddComponent<CreditCard>().desk = desk;
  // The desk shows the guided run's pointer as the cash's first child.
  auto& hint =
      BodyPart("cashHint", cash.transform(), {0, 0.14f, 0}, {0.06f, 0.06f, 0.06f}, Hex("#ffd60a"));
  hint.transform().SetAsFirstSibling();
  hint.SetActive(false);
}

// The desk serves its queue's front customer: its places for the products, its scanner.
void WireDesk(GameManager& gm) {
  CheckoutDesk& desk = *gm.checkoutDesk;
  desk.line = gm.checkout;
  GameObject* counter = GameObject::Find("Desk");
  if (!counter) return;
  desk.desk = Ref<InteractableObjects>(counter->GetComponent<InteractableObjects>());
  for (int i = 0;; ++i) {
    Transform* place = counter->transform().Find("deskPlace" + std::to_string(i));
    if (!place) break;
    desk.productsPlaceHolderDesk.emplace_back(*place);
  }
  if (Transform* scanner = counter->transform().Find("scannerPoint"))
    desk.checkOutPose = Ref<Transform>(*scanner);
}

}  // namespace

GameObject& BuildCustomer(GameManager& gm, int i, Transform* parent) {
  auto& person = GameObject::Create("Customer" + std::to_string(i), parent);
  person.SetTag("NPC");
  // Customers pass through each other and the products; their volumes only meet the store's
  // (the entrance, the exits, the doors, the furniture marker), so nobody tests the rest.
  person.SetLayer(kCustomerLayer);
  Physics::IgnoreLayerCollision(kCustomerLayer, kCustomerLayer);
  Physics::IgnoreLayerCollision(kCustomerLayer, kProductLayer);
  Physics::IgnoreLayerCollision(kCustomerLayer, kPlayerZoneLayer);
  PersonBuild build = PersonBuildOf(i);
  float height = build.height, radius = build.radius;
  auto& rig = person.AddComponent<CustomerRig>();
  Held held = BuildBody(person, i, rig);
  // A body the entrance and the exit volumes feel; it moves where the agent walks it and
  // pushes nothing, as volumes are all it meets.
  auto& body = person.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  // It stands a little above the feet: touching the floor would be one more overlap every
  // step for each customer, heard by nobody.
  constexpr float kClearOfFloor = 0.1f;
  float capsule = height - kClearOfFloor;
  person
      .AddComponent<CapsuleCollider>(radius, capsule, 1, Vector3{0, kClearOfFloor + capsule / 2, 0})
      .isTrigger = true;
  auto& voice = person.AddComponent<AudioSource>();
  const SoundLibrary& sounds = SoundLibrary::Shared();
  auto& anim = person.AddComponent<Animator>();
  AddCustomerStates(anim);
  rig.anim = Ref<Animator>(anim);
  auto& agent = person.AddComponent<NavMeshAgent>();
  agent.speed = 2.2f;
  agent.radius = radius + 0.05f;
  agent.height = height;
  auto& customer = person.AddComponent<NpcCustomer>();
  customer.pool = gm.customerPool;
  customer.sounds = gm.sounds;
  customer.run = gm.run;
  customer.staff = gm.cashier;
  customer.shoppingBasket = Ref<GameObject>(*held.filling);
  customer.methodPayemet = {Ref<GameObject>(*held.cash), Ref<GameObject>(*held.card)};
  Tappable(*held.cash, *held.card, gm.checkoutDesk);
  held.cash->SetActive(false);
  held.card->SetActive(false);
  customer.voice = Ref<AudioSource>(voice);
  customer.angrySound = sounds.Get("angry");
  customer.approvalSound = sounds.Get("approval");
  customer.disapprovingSound = sounds.Get("disapproval");
  person.SetActive(false);
  gm.customerPool->customersObjectPooling.emplace_back(person);
  return person;
}

void BuildCustomers(GameManager& gm) {
  auto& group = GameObject::Create("Customers");
  // As many customers as can be in the store at once.
  for (int i = 0; i < GameStoreLayout().customers; ++i) BuildCustomer(gm, i, &group.transform());
  // The entrance rings for each customer coming in; the exit volumes take leavers back.
  if (GameObject* entrance = GameObject::Find("EntranceTrigger")) {
    auto& entering = entrance->AddComponent<NPCEntering>();
    entering.run = gm.run;
    entering.tutorialFlow = gm.tutorialFlow;
  }
  for (const Ref<Transform>& exit : gm.customerPool->killNPC)
    if (exit) exit->gameObject().AddComponent<KillNPC>().pool = gm.customerPool;
  // The desk's queue places, front first.
  if (GameObject* desk = GameObject::Find("Desk"))
    for (int i = 0;; ++i) {
      Transform* place = desk->transform().Find("queue" + std::to_string(i));
      if (!place) break;
      gm.checkout->customerPlaceHolderDesk.emplace_back(*place);
    }
  WireDesk(gm);
}

}  // namespace cs::content
