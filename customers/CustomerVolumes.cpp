/*
 * Handles two trigger volumes, both of which act only on objects tagged NPC. The entrance sets the
 * customer's enter flag, which NpcCustomer::OnEnable clears, so a pooled customer is announced
 * again on its next visit. The exit clears inGame before the push, which stops Update from sending
 * the agent new destinations.
 */
#include "customers/CustomerVolumes.h"

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "customers/CustomerPool.h"
#include "customers/NpcCustomer.h"
#include "floor/PlayerInteract.h"
#include "floor/TutorialFlow.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"

namespace cs {

namespace {

NpcCustomer* CustomerOf(Collider& other) {
  GameObject& who = other.owner();
  return who.CompareTag("NPC") ? who.GetComponent<NpcCustomer>() : nullptr;
}

}  // namespace

void NPCEntering::OnTriggerEnter(Collider& other) {
  NpcCustomer* c = CustomerOf(other);
  if (!c || c->enter) return;
  PlaySound(&SoundManager::customerInSound, "Sound manager is not found as a customer enters");
  c->enter = true;
  if (!run || !run->isTutorial) return;
  // The guided run's first customer: its hint gives way to serving it.
  if (tutorialFlow) tutorialFlow->FirstCustomerEntered();
  if (PlayerInteract::instance) PlayerInteract::instance->customerEntered = true;
}

void KillNPC::OnTriggerEnter(Collider& other) {
  GameObject& who = other.owner();
  // A tagged object is pushed even when it carries no NpcCustomer.
  if (!who.CompareTag("NPC") || !pool) return;
  if (auto* c = who.GetComponent<NpcCustomer>()) c->inGame = false;
  pool->CustomersPush(who);
}

}  // namespace cs
