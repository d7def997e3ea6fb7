#include "content/StoreCustomers.h"

#include <array>
#include <string>

#include "content/Art.h"
#include "content/StoreLayout.h"
#include "customers/CustomerVolumes.h"
#include "customers/NpcCustomer.h"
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
    // Cash or a card in the right hand at the desk.
    Vector3 hand{-(radius + 0.1f), height * 0.5f, 0.3f};
    auto& cash =
        Block("cash", &person.transform(), hand, {0.16f, 0.02f, 0.08f}, Hex("#7fb069"), false);
    auto& card =
        Block("card", &person.transform(), hand, {0.09f, 0.01f, 0.055f}, Hex("#2e86de"), false);
    // A body the entrance and the exit volumes feel; it moves where the agent walks it and
    // pushes nothing, as volumes are all it meets.
    auto& body = person.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    person.AddComponent<CapsuleCollider>(radius, height, 1, Vector3{0, height / 2, 0}).isTrigger =
        true;
    auto& voice = person.AddComponent<AudioSource>();
    const SoundLibrary& sounds = SoundLibrary::Shared();
    person.AddComponent<Animator>();
    auto& agent = person.AddComponent<NavMeshAgent>();
    agent.speed = 2.2f;
    agent.radius = radius + 0.05f;
    agent.height = height;
    auto& customer = person.AddComponent<NpcCustomer>();
    customer.pool = gm.customerPool;
    customer.shoppingBasket = Ref<GameObject>(basket);
    customer.methodPayemet = {Ref<GameObject>(cash), Ref<GameObject>(card)};
    cash.SetActive(false);
    card.SetActive(false);
    customer.voice = Ref<AudioSource>(voice);
    customer.angrySound = sounds.Get("angry");
    customer.approvalSound = sounds.Get("approval");
    customer.disapprovingSound = sounds.Get("disapproval");
    person.SetActive(false);
    gm.customerPool->customersObjectPooling.emplace_back(person);
  }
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
}

}  // namespace cs::content
