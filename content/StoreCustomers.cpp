#include "content/StoreCustomers.h"

#include <array>
#include <string>

#include "content/Art.h"
#include "content/StoreLayout.h"
#include "customers/NpcCustomer.h"
#include "game/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"

namespace cs::content {

namespace {

constexpr std::array kCoats = {"#e76f51", "#264653", "#e9c46a", "#8d5a97", "#3a86ff", "#6a994e",
                               "#bc4749", "#ff8fab", "#577590", "#f4a261", "#118ab2", "#a8763e"};
constexpr std::array kSkins = {"#f1c27d", "#c68642", "#8d5524", "#ffdbac", "#e0ac69"};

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
}

}  // namespace cs::content
