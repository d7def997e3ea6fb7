#include "content/StoreCustomers.h"

#include <array>
#include <string>

#include "content/Art.h"
#include "content/CustomerRig.h"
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
#include "platform/physics/Rigidbody.h"

namespace cs::content {

namespace {

constexpr std::array kCoats = {"#e76f51", "#264653", "#e9c46a", "#8d5a97", "#3a86ff", "#6a994e",
                               "#bc4749", "#ff8fab", "#577590", "#f4a261", "#118ab2", "#a8763e"};

constexpr std::array kSkins = {"#f1c27d", "#c68642", "#8d5524", "#ffdbac", "#e0ac69"};
constexpr std::array kTrousers = {"#2b2d42", "#5c4d3c", "#3d5a80", "#6b705c"};
constexpr std::array kHair = {"#2b1d14", "#6f4e37", "#d9b26f", "#a0a0a0",
                              "#111111", "#8c3b1e", "#4a3222"};

template <size_t N>
Color Pick(const std::array<const char*, N>& colours, int i) {
  return Hex(colours[static_cast<size_t>(i) % N]);
}

// What the body-building hands back to the customer: the basket's filling and the payment
// objects in the right hand.
struct Held {
  GameObject* filling = nullptr;
  GameObject* cash = nullptr;
  GameObject* card = nullptr;
};

// A limb hanging from a joint at `at`: the joint turns, the limb follows.
Transform& Limb(const std::string& name, Transform& parent, Vector3 at, Vector3 size, Color color) {
  auto& joint = Point(name, &parent, at);
  Block(name + "Limb", &joint.transform(), {0, -size.y / 2, 0}, size, color, false);
  return joint.transform();
}

// Customer i's body: legs, a torso, arms and a head of its own colours and build, facing +z,
// with a basket in the left hand and the cash and card (hidden) in the right.
Held BuildBody(GameObject& person, int i, float height, float width, CustomerRig& rig) {
  Transform& root = person.transform();
  float leg = height * 0.46f, torso = height * 0.32f, arm = height * 0.34f;
  Color coat = Pick(kCoats, i), skin = Pick(kSkins, i + i / 5);
  rig.leftHip = Ref<Transform>(
      Limb("leftHip", root, {-0.09f, leg, 0}, {0.13f, leg, 0.16f}, Pick(kTrousers, i)));
  rig.rightHip = Ref<Transform>(
      Limb("rightHip", root, {0.09f, leg, 0}, {0.13f, leg, 0.16f}, Pick(kTrousers, i)));
  Block("torso", &root, {0, leg + torso / 2, 0}, {width, torso, 0.24f}, coat, false);
  Vector3 shoulder{width / 2 + 0.05f, leg + torso * 0.95f, 0};
  Transform& left =
      Limb("leftShoulder", root, {-shoulder.x, shoulder.y, 0}, {0.1f, arm, 0.1f}, coat);
  Transform& right = Limb("rightShoulder", root, shoulder, {0.1f, arm, 0.1f}, coat);
  rig.leftShoulder = Ref<Transform>(left);
  rig.rightShoulder = Ref<Transform>(right);
  for (Transform* hand : {&left, &right})
    Block("hand", hand, {0, -arm - 0.04f, 0}, {0.09f, 0.09f, 0.09f}, skin, false);
  auto& neck = Point("neck", &root, {0, leg + torso, 0});
  rig.neck = Ref<Transform>(neck.transform());
  Shape("head", &neck.transform(), {0, 0.15f, 0}, Mesh::Sphere(0.12f), skin);
  Block("hair", &neck.transform(), {0, 0.24f, -0.02f}, {0.23f, 0.07f, 0.22f}, Pick(kHair, i),
        false);
  Block("nose", &neck.transform(), {0, 0.14f, 0.12f}, {0.03f, 0.04f, 0.04f}, skin, false);
  // The basket hangs from the left hand; what was taken shows in it.
  auto& basket =
      Block("basket", &left, {0, -arm - 0.12f, 0.1f}, {0.2f, 0.14f, 0.32f}, Hex("#c9a227"), false);
  auto& filling = Block("filling", &basket.transform(), {0, 0.08f, 0}, {0.16f, 0.06f, 0.26f},
                        Hex("#e63946"), false);
  Vector3 palm{0, -arm - 0.06f, 0.07f};
  return {&filling, &Block("cash", &right, palm, {0.08f, 0.02f, 0.16f}, Hex("#7fb069"), false),
          &Block("card", &right, palm, {0.055f, 0.01f, 0.09f}, Hex("#2e86de"), false)};
}

// The cash and the card answer a tap at the desk. Their tap volume is larger than they are, so
// a thumb finds them over the counter; the cash carries the guided run's pointer at it.
void Tappable(GameObject& cash, GameObject& card) {
  for (GameObject* held : {&cash, &card}) {
    auto& tap = held->AddComponent<BoxCollider>(Vector3{0.3f, 0.25f, 0.3f});
    tap.isTrigger = true;
    tap.tappable = true;
  }
  cash.AddComponent<Money>();
  card.AddComponent<CreditCard>();
  Block("cashHint", &cash.transform(), {0, 0.14f, 0}, {0.06f, 0.06f, 0.06f}, Hex("#ffd60a"), false)
      .SetActive(false);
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
  // Builds vary: taller, shorter, broader.
  float height = 1.6f + 0.05f * static_cast<float>(i % 5);
  float radius = 0.24f + 0.02f * static_cast<float>(i % 3);
  auto& rig = person.AddComponent<CustomerRig>();
  Held held = BuildBody(person, i, height, 2 * radius - 0.1f, rig);
  // A body the entrance and the exit volumes feel; it moves where the agent walks it and
  // pushes nothing, as volumes are all it meets.
  auto& body = person.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  person.AddComponent<CapsuleCollider>(radius, height, 1, Vector3{0, height / 2, 0}).isTrigger =
      true;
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
  customer.shoppingBasket = Ref<GameObject>(*held.filling);
  customer.methodPayemet = {Ref<GameObject>(*held.cash), Ref<GameObject>(*held.card)};
  Tappable(*held.cash, *held.card);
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
  if (GameObject* entrance = GameObject::Find("EntranceTrigger"))
    entrance->AddComponent<NPCEntering>();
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
