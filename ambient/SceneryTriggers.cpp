/*
 * Switches scenery when an object tagged Player enters a trigger volume; other colliders are
 * ignored, and a volume with no object set does nothing. Entering again sets the same state once
 * more and does not toggle it.
 */
#include "ambient/SceneryTriggers.h"

#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"

namespace cs {

void EnvEnableDisable::Start() {
  if (envToAct) envToAct->SetActive(false);
}

void EnvEnableDisable::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !envToAct) return;
  envToAct->SetActive(enable);
  Debug::Log(envToAct->name() + (enable ? " shown by " : " hidden by ") + gameObject().name());
}

void TriggerBeahvior::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !objectToDisable) return;
  objectToDisable->SetActive(true);
}

}  // namespace cs
