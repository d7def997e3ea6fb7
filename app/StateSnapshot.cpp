/*
 * Gathers the running game's state into one JSON object, from stored values, the game manager, the
 * player, the HUD and the platform. It only reads. The game manager, player and HUD can each be
 * absent, as in a menu scene, so they are tested before use and a default or null is given in
 * their place. The ordered JSON type keeps keys in the order they are added.
 */
#include "app/StateSnapshot.h"
#include "app/ControllerFeature.h"

#include "core/NotBuilt.h"
#include "core/Pref.h"
#include "core/SkyCycle.h"
#include "core/StoredKeys.h"
#include "floor/FirstPersonLook.h"
#include "floor/FurniturePlacement.h"
#include "floor/PlacementRules.h"
#include "floor/PlayerInteract.h"
#include "game/GameManager.h"
#include "hud/ComfortSettings.h"
#include "hud/MenuUIManager.h"
#include "hud/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/Format.h"
#include "platform/window/UrlOpener.h"

namespace cs {

namespace {

// The marker of the piece being moved: where it stands, its colour and what keeps it red.
nlohmann::ordered_json PlacementSnapshot(const FurniturePlacement& moving) {
  nlohmann::ordered_json p;
  // Without a marker the position reads as zero instead of failing.
  Vector3 at = moving.marker() ? moving.marker()->transform().position() : Vector3{};
  p["x"] = at.x;
  p["z"] = at.z;
  p["yaw"] = moving.yaw();
  std::string refusal = moving.refusal();
  // Worked out from the refusal, not read from the marker: any reason to refuse makes it red.
  p["colour"] = refusal.empty() ? "green" : "red";
  p["overlapping"] = moving.blockers();
  p["refusal"] =
      refusal.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(refusal);
  p["releasing"] = moving.releasing();
  return p;
}

// The switches of the scene on screen (the menu's or the game's): the volumes they set and the
// icon each button shows.
void SwitchesSnapshot(nlohmann::ordered_json& s) {
  // The menu's switches win if both managers exist; with neither, the volumes and the icons are
  // null.
  const SwitchButtons* sw = menuuimanager::instance ? &menuuimanager::instance->switches
                            : UIManager::instance   ? &UIManager::instance->switches
                                                    : nullptr;
  // A missing sound source gives null, which keeps it apart from a volume of 0.
  auto volume = [](const Ref<SoundSource>& src) {
    return src ? nlohmann::ordered_json(src->volume) : nlohmann::ordered_json(nullptr);
  };
  s["musicVolume"] = sw ? volume(sw->musicSource) : nullptr;
  s["soundVolume"] = sw ? volume(sw->soundSource) : nullptr;
  s["switches"] = sw ? nlohmann::ordered_json{{"music", SwitchButtons::Shown(sw->musicButton)},
                                              {"sound", SwitchButtons::Shown(sw->soundButton)},
                                              {"vibration", SwitchButtons::Shown(sw->vibButton)}}
                     : nlohmann::ordered_json(nullptr);
}

}  // namespace

// Absence is told in two ways. Values such as "queue", "information" and "player" are null when
// there is nothing to read, while "placement" and "cashier" are left out altogether, so a script
// must test for those keys first.
nlohmann::ordered_json StateSnapshot() {
  using json = nlohmann::ordered_json;
  json s;
  s["money"] = Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT);
  s["xp"] = stored::Get(stored::kExperience);
  // The stored level counts from zero: a stored 4 is given as 5.
  s["level"] = stored::Get(stored::kLevel) + 1;
  s["energy"] = stored::Get(stored::kEnergy);
  s["day"] = stored::Get(stored::kDayNumber);
  GameManager* gm = GameManager::instance.get();
  // Without a game manager there is no clock to ask, so a fixed time is given.
  s["clock"] = gm ? gm->storeClock->ClockText() : "07:00";
  // These pointers can be null, and each use below tests them first: with no run state the store
  // reads as closed and the tutorial as off.
  const SkyCycle* sky = ControllerFeature(&GameManager::sky);
  const RunState* run = ControllerFeature(&GameManager::run);
  s["night"] = sky && sky->timeOfDay == TimeOfDayGame::night;
  s["storeState"] = run && run->storeState == StoreState::open ? "open" : "closed";
  s["isTutorial"] = run && run->isTutorial;
  PlayerInteract* player = PlayerInteract::instance.get();
  s["carried"] =
      player && player->pickedObject ? json(player->pickedObject->name()) : json(nullptr);
  // A piece being moved replaces whatever "carried" held from the player, and only then is
  // "placement" added.
  if (FurniturePlacement* moving = ControllerFeature(&GameManager::placement);
      moving && moving->piece()) {
    s["carried"] = moving->piece()->name();
    s["placement"] = PlacementSnapshot(*moving);
  }
  s["customers"] = gm ? gm->customerPool->activeCustomerCount() : 0;
  // How many customers wait in the desk's queue.
  const CheckoutLine* queue = ControllerFeature(&GameManager::checkout);
  // An empty queue gives 0; null means there is no checkout line at all.
  s["queue"] = queue ? json(queue->queueLength()) : json(nullptr);
  // The hired cashier: whether it works the desk, and its shift's seconds left.
  if (gm && gm->cashier)
    s["cashier"] = {
        {"onDuty", gm->cashier->isCashier},
        {"standing", gm->cashier->cashierStanding && gm->cashier->cashierStanding->activeSelf()},
        {"adShift", gm->cashier->adCashier},
        {"remaining", gm->cashier->RemainingSeconds()}};
  // The pointer is null when no information is visible, or when there is no HUD manager to ask.
  const std::string* info =
      UIManager::instance ? UIManager::instance->visibleInformation() : nullptr;
  s["information"] = info ? json(*info) : json(nullptr);
  s["timeScale"] = Time::timeScale();
  s["scene"] = SceneManager::activeSceneName();
  SwitchesSnapshot(s);
  const std::string& opened = UrlOpener::lastOpened();
  s["lastOpenedAddress"] = opened.empty() ? json(nullptr) : json(opened);
  s["insideStore"] = player ? player->enter : false;
  // Where the player stands and looks: what walking and looking moved; the camera's tilt
  // (positive looks down) and the field of view it draws with, in degrees.
  if (player) {
    const Transform& t = player->transform();
    s["player"] = {{"x", t.position().x}, {"z", t.position().z}, {"yaw", t.eulerAngles().y}};
    // Without a camera "pitch" and "fov" are left out, though the position and yaw remain. A
    // camera with no FirstPersonLook gives a pitch of 0.
    if (const Camera* cam = player->cam.get()) {
      const auto* look = cam->GetComponent<FirstPersonLook>();
      s["player"]["pitch"] = look ? look->verticalRotation : 0.f;
      s["player"]["fov"] = cam->fieldOfView;
    }
  } else {
    s["player"] = nullptr;
  }
  s["hudScale"] = ComfortSettings::HudScale();
  json missing = json::array();
  // The list is present even when it is empty, so a script can loop over it without a test.
  for (const NotBuiltPart& part : kNotBuilt) missing.push_back(part.name);
  s["notBuilt"] = std::move(missing);
  return s;
}

}  // namespace cs
