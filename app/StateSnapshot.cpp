#include "app/StateSnapshot.h"

#include "core/GameManager.h"
#include "core/Pref.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs {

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
  s["storeState"] = gm && gm->storeState == StoreState::open ? "open" : "closed";
  s["isTutorial"] = gm ? gm->isTutorial : false;
  PlayerInteract* player = PlayerInteract::instance.get();
  s["carried"] =
      player && player->pickedObject ? json(player->pickedObject->name()) : json(nullptr);
  s["customers"] = gm ? gm->activeCustomerCount() : 0;
  s["queue"] = gm ? gm->checkoutQueueLength() : 0;
  const std::string* info =
      UIManager::instance ? UIManager::instance->visibleInformation() : nullptr;
  s["information"] = info ? json(*info) : json(nullptr);
  s["timeScale"] = Time::timeScale();
  s["scene"] = SceneManager::activeSceneName();
  s["insideStore"] = player ? player->enter : false;
  return s;
}

}  // namespace cs
