#include "app/StateSnapshot.h"

#include "core/CheckoutQueue.h"
#include "core/NotBuilt.h"
#include "core/Pref.h"
#include "core/SkyCycle.h"
#include "floor/FurniturePlacement.h"
#include "floor/PlacementRules.h"
#include "floor/PlayerInteract.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

// The marker of the piece being moved: where it stands, its colour and what keeps it red.
nlohmann::ordered_json PlacementSnapshot(const FurniturePlacement& moving) {
  nlohmann::ordered_json p;
  Vector3 at = moving.marker() ? moving.marker()->transform().position() : Vector3{};
  p["x"] = at.x;
  p["z"] = at.z;
  p["yaw"] = moving.yaw();
  std::vector<std::string> in = moving.blockers();
  p["colour"] = in.empty() ? "green" : "red";
  p["overlapping"] = in;
  p["refusal"] = in.empty() ? nlohmann::ordered_json(nullptr)
                            : nlohmann::ordered_json(placement::BlockedReason(in.front()));
  p["releasing"] = moving.releasing();
  return p;
}

}  // namespace

nlohmann::ordered_json StateSnapshot() {
  using json = nlohmann::ordered_json;
  json s;
  s["money"] = Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT);
  s["xp"] = SettingsStore::GetFloat("XP");
  s["level"] = SettingsStore::GetInt("_level") + 1;
  s["energy"] = SettingsStore::GetInt("energy");
  s["day"] = SettingsStore::GetInt("daycounter");
  GameManager* gm = GameManager::instance.get();
  s["clock"] = gm ? gm->ClockText() : "07:00";
  s["night"] = SkyCycle::Night();
  s["storeState"] = RunState::StoreOpen() ? "open" : "closed";
  s["isTutorial"] = RunState::Tutorial();
  PlayerInteract* player = PlayerInteract::instance.get();
  s["carried"] =
      player && player->pickedObject ? json(player->pickedObject->name()) : json(nullptr);
  if (FurniturePlacement* moving = FurniturePlacement::instance.get(); moving && moving->piece()) {
    s["carried"] = moving->piece()->name();
    s["placement"] = PlacementSnapshot(*moving);
  }
  s["customers"] = gm ? gm->activeCustomerCount() : 0;
  // How many customers wait in the desk's queue.
  s["queue"] = CheckoutQueue::Exists() ? json(CheckoutQueue::Length()) : json(nullptr);
  // The hired cashier: whether it works the desk, and its shift's seconds left.
  if (gm && gm->cashier)
    s["cashier"] = {
        {"onDuty", gm->cashier->isCashier},
        {"standing", gm->cashier->cashierStanding && gm->cashier->cashierStanding->activeSelf()},
        {"adShift", gm->cashier->adCashier},
        {"remaining", gm->cashier->RemainingSeconds()}};
  const std::string* info =
      UIManager::instance ? UIManager::instance->visibleInformation() : nullptr;
  s["information"] = info ? json(*info) : json(nullptr);
  s["timeScale"] = Time::timeScale();
  s["scene"] = SceneManager::activeSceneName();
  s["insideStore"] = player ? player->enter : false;
  json missing = json::array();
  for (const NotBuiltPart& part : kNotBuilt) missing.push_back(part.name);
  s["notBuilt"] = std::move(missing);
  return s;
}

}  // namespace cs
