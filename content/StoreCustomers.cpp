#include "content/StoreCustomers.h"

#include <array>
#include <string>

#include "content/Art.h"
#include "content/StoreLayout.h"
#include "customers/CheckoutDesk.h"
#include "customers/DeskTaps.h"
#include "customers/NpcCustomer.h"
#include "floor/InteractableObjects.h"
#include "game/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace cs::content {

namespace {

constexpr std::array kCoats = {"#e76f51", "#264653", "#e9c46a", "#8d5a97", "#3a86ff", "#6a994e",
                               "#bc4749", "#ff8fab", "#577590", "#f4a261", "#118ab2", "#a8763e"};
// What a customer holds out at the desk, in front of its chest: a banknote or a card, upright
// towards the cashier. The tap volume is larger than the thing, so a thumb finds it.
GameObject& PaymentObject(const char* name, Transform& person, float height, float radius,
                          Vector3 size, const char* colour) {
  auto& held =
      Block(name, &person, {0.12f, height * 0.62f, radius + 0.18f}, size, Hex(colour), false);
  auto& tap = held.AddComponent<BoxCollider>(Vector3{0.3f, 0.22f, 0.12f});
  tap.isTrigger = true;
  tap.tappable = true;
  held.SetActive(false);
  return held;
}

void HandOverObjects(GameObject& person, NpcCustomer& customer, float height, float radius) {
  auto& cash =
      PaymentObject("cash", person.transform(), height, radius, {0.2f, 0.1f, 0.01f}, "#3aa55d");
  cash.AddComponent<Money>();
  // The guided run's pointer at the first cash payment.
  Block("cashHint", &cash.transform(), {0, 0.14f, 0}, {0.06f, 0.06f, 0.06f}, Hex("#ffd60a"), false)
      .SetActive(false);
  auto& card =
      PaymentObject("card", person.transform(), height, radius, {0.1f, 0.064f, 0.01f}, "#2e86de");
  card.AddComponent<CreditCard>();
  customer.methodPayemet = {Ref<GameObject>(cash), Ref<GameObject>(card)};
}

constexpr std::array kSkins = {"#f1c27d", "#c68642", "#8d5524", "#ffdbac", "#e0ac69"};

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

void BuildCustomers(GameManager& gm) {
  auto& group = GameObject::Create("Customers");
  // As many customers as can be in the store at once.
  for (int i = 0; i < GameStoreLayout().customers; ++i) {
    auto& person = GameObject::Create("Customer" + std::to_string(i), &group.transform());
    person.SetTag("NPC");
    // Builds vary a little: taller, shorter, broader.
    float height = 1.6f + 0.05f * static_cast<float>(i % 5);
    float radius = 0.24f + 0.02f * static_cast<float>(i % 3);
    Shape("body", &person.transform(), {0, height * 0.4f, 0}, Mesh::Capsule(radius, height * 0.8f),
          Hex(kCoats[static_cast<size_t>(i) % kCoats.size()]));
    Shape("head", &person.transform(), {0, height * 0.88f, 0}, Mesh::Sphere(0.13f),
          Hex(kSkins[static_cast<size_t>(i) % kSkins.size()]));
    auto& basket = Block("basket", &person.transform(), {radius + 0.08f, height * 0.45f, 0.1f},
                         {0.18f, 0.14f, 0.3f}, Hex("#c9a227"), false);
    person.AddComponent<Animator>();
    auto& agent = person.AddComponent<NavMeshAgent>();
    agent.speed = 2.2f;
    agent.radius = radius + 0.05f;
    agent.height = height;
    auto& customer = person.AddComponent<NpcCustomer>();
    customer.pool = gm.customerPool;
    customer.shoppingBasket = Ref<GameObject>(basket);
    HandOverObjects(person, customer, height, radius);
    person.SetActive(false);
    gm.customerPool->customersObjectPooling.emplace_back(person);
  }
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
