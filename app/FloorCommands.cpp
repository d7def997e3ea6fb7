#include "app/FloorCommands.h"
#include "app/ControllerFeature.h"

#include "app/ObjectLookup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "catalog/ProductLIst.h"
#include "catalog/ProductName.h"
#include "content/StoreLayout.h"
#include "core/Enums.h"
#include "core/IntentTap.h"
#include "floor/DeliveryDock.h"
#include "floor/FirstPersonLook.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfManager.h"
#include "floor/StoreTriggers.h"
#include "floor/UI_Drag_New.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Templates.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

const char* KindName(Type t) {
  static const char* names[] = {"box",   "Shelf", "desk",      "board", "product",
                                "money", "door",  "Furniture", "PC",    "Ads"};
  return names[static_cast<int>(t)];
}

PlayerInteract& Player() {
  if (!PlayerInteract::instance) throw CommandError("there is no player in this scene");
  return *PlayerInteract::instance;
}

float ParseFloat(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used == s.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw CommandError(std::string(what) + " must be a number, not '" + s + "'");
}

// Where to look to aim at an object: the middle of its own solid colliders, which is what the
// aim ray meets; else the middle of what is drawn of it, or its position. A shelf level's drawn
// bounds take in the products standing on it and its highlight, which would lift the aim over
// the level onto the rack behind.
// The box around an object's own solid colliders in the world (empty without any).
Bounds SolidBounds(GameObject& go) {
  Bounds all;
  for (Collider* c : go.GetComponents<Collider>()) {
    if (c->isTrigger || !c->inWorld()) continue;
    Vector3 lo, hi;
    c->GetWorldBounds(lo, hi);
    all.Encapsulate(Bounds{lo, hi});
  }
  return all;
}

Vector3 Centre(GameObject& go) {
  Bounds all = SolidBounds(go);
  if (!all.empty()) return all.center();
  for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>()) all.Encapsulate(r->bounds());
  return all.empty() ? go.transform().position() : all.center();
}

// The side a player uses a fitting from: the front (+z) of the rack, desk, computer or board
// the object belongs to.
Transform& Fitting(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    auto* item = t->gameObject().GetComponent<InteractableObjects>();
    if (t->gameObject().GetComponent<ShelfManager>() ||
        (item && item->type != Type::Shelf && item->type != Type::product))
      return *t;
  }
  return go.transform();
}

// A volume's footprint on the ground.
struct Footprint {
  float x0, z0, x1, z1;
  bool Holds(Vector3 p) const { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; }
};

Footprint FootprintOf(const Collider& c) {
  Vector3 lo, hi;
  c.GetWorldBounds(lo, hi);
  return {lo.x, lo.z, hi.x, hi.z};
}

// The trigger volume of the active object that carries component T, or null.
template <class T>
Collider* VolumeWith() {
  for (GameObject* go : Runtime::Current().objects()) {
    if (!go->activeInHierarchy() || !go->GetComponent<T>()) continue;
    for (Collider* c : go->GetComponents<Collider>())
      if (c->isTrigger && c->inWorld()) return c;
  }
  return nullptr;
}

bool OnShopFloor(Vector3 p) {
  const content::StoreLayout& s = content::GameStoreLayout();
  auto within = [&](Vector2 lo, Vector2 hi) {
    return p.x >= lo.x && p.x <= hi.x && p.z >= lo.y && p.z <= hi.y;
  };
  return within(s.floorMin, s.floorMax) || within(s.expansionMin, s.expansionMax);
}

// What the inside-the-store flag reads after walking to `p`. The walls leave the door as the only
// way between the shop floor and the street, and the two volumes stand either side of it: a walk
// onto the floor passes the outside volume and then the entrance, a walk out the other way round,
// and the one met last decides. Between the two volumes the walk passes only the one on its own
// side, so the flag stays as it was (unset).
std::optional<bool> InsideAfterWalkingTo(Vector3 p, const Collider& outside,
                                         const Collider& entrance) {
  Footprint out = FootprintOf(outside), in = FootprintOf(entrance);
  if (in.Holds(p)) return true;
  if (out.Holds(p)) return false;
  Footprint doorway{std::min(out.x0, in.x0), std::min(out.z0, in.z0), std::max(out.x1, in.x1),
                    std::max(out.z1, in.z1)};
  if (doorway.Holds(p)) return std::nullopt;
  return OnShopFloor(p);
}

// Tells the volume and the player that the player came into it, as the physics tells both sides
// of a trigger.
void TellEntered(Collider& volume, Collider& body) {
  for (auto [receiver, other] : {std::pair{&volume, &body}, std::pair{&body, &volume}}) {
    GameObject& go = receiver->owner();
    std::vector<Ref<Component>> comps;
    for (auto& c : go.components()) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (Component* comp = c.get())
        go.runtime().Guard(*comp, "OnTriggerEnter",
                           [comp, to = other] { comp->OnTriggerEnter(*to); });
  }
}

// goto skips the walk, so the volumes at the door never see the player pass. When the walk
// would have taken the player in or out of the store, they are told of the pass in the order a
// walk meets them, and their own handlers set the inside flag and what goes with it.
void PassTheDoor(Vector3 to) {
  PlayerInteract& player = Player();
  Collider* outside = VolumeWith<collisionCheck>();
  Collider* entrance = VolumeWith<StoreEntrance>();
  Collider* body = player.gameObject().GetComponent<Collider>();
  if (!outside || !entrance || !body) return;
  std::optional<bool> inside = InsideAfterWalkingTo(to, *outside, *entrance);
  if (!inside || *inside == player.enter) return;
  TellEntered(*inside ? *outside : *entrance, *body);
  TellEntered(*inside ? *entrance : *outside, *body);
}

void PlacePlayer(Vector3 at) {
  Transform& body = Player().transform();
  at.y = body.position().y;
  body.SetPosition(at);
  if (auto* rb = body.gameObject().GetComponent<Rigidbody>()) {
    rb->SetVelocity({});
    rb->MovePosition(at);
  }
  Physics::SyncTransforms();
  PassTheDoor(at);
}

void Face(Vector3 target) {
  PlayerInteract& p = Player();
  Transform& body = p.transform();
  Camera* cam = p.cam ? p.cam.get() : Camera::main();
  Vector3 eye = cam ? cam->transform().position() : body.position();
  Vector3 d = target - eye;
  Vector3 flat{d.x, 0, d.z};
  if (flat.sqrMagnitude() > 1e-8f) body.SetRotation(Quaternion::LookRotation(flat));
  if (cam) {
    float pitch = -std::atan2(d.y, flat.magnitude()) * kRad2Deg;
    cam->transform().SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
    if (auto* look = cam->gameObject().GetComponent<FirstPersonLook>())
      look->verticalRotation = pitch;
  }
}

// Turns the camera onto a point of the object the aim ray meets first, as a player looks at what
// they see of it: its middle when nothing stands in front of that, else the nearest such point of
// its solid colliders. Seen from standing height, the middle of a rack's bottom level lies behind
// the board of the level above, and a ray aimed there meets that level instead.
void AimAt(GameObject& go) {
  Vector3 centre = Centre(go);
  Face(centre);
  if (!PlayerInteract::instance || PlayerInteract::instance->CastAimRay() == &go) return;
  Bounds solid = SolidBounds(go);
  if (solid.empty()) return;
  constexpr int kSteps = 8;  // points across each side of the bounds
  Vector3 lo = solid.min, size = solid.max - solid.min;
  std::optional<Vector3> best;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j)
      for (int k = 0; k <= kSteps; ++k) {
        // Just inside the bounds, not on their faces, where a ray could graze past.
        auto at = [](int n) { return (0.05f + 0.9f * static_cast<float>(n) / kSteps); };
        Vector3 p{lo.x + size.x * at(i), lo.y + size.y * at(j), lo.z + size.z * at(k)};
        if (best && (p - centre).sqrMagnitude() >= (*best - centre).sqrMagnitude()) continue;
        Face(p);
        if (PlayerInteract::instance->CastAimRay() == &go) best = p;
      }
  Face(best ? *best : centre);
}

}  // namespace

void RegisterFloorCommands(ScriptDriver& driver, std::function<void()> runFrame) {
  driver.Register("objects", [](const ScriptDriver::Args& a, const std::string&) {
    json list = json::array();
    for (GameObject* go : Runtime::Current().objects()) {
      auto* item = go->GetComponent<InteractableObjects>();
      if (!item || (!a.empty() && a[0] != KindName(item->type))) continue;
      Vector3 p = go->transform().position();
      list.push_back({{"name", go->name()},
                      {"path", go->path()},
                      {"kind", KindName(item->type)},
                      {"active", go->activeInHierarchy()},
                      {"position", {p.x, p.y, p.z}},
                      {"yaw", go->transform().eulerAngles().y},
                      {"id", std::string(1, '#').append(std::to_string(go->GetInstanceID()))}});
      // A box tells what it holds, so a player can pick the one for a level among many.
      if (item->type == Type::box) {
        json& box = list.back();
        box["count"] = item->productPlacedBox.size();
        GameObject* first =
            item->productPlacedBox.empty() ? nullptr : item->productPlacedBox.front().get();
        box["product"] = first ? json(CleanProductName(first->name())) : json(nullptr);
      }
    }
    return ScriptDriver::Value(list);
  });
  driver.Register("goto", [](const ScriptDriver::Args& a, const std::string& rest) {
    if (a.empty()) throw CommandError("usage: goto NAME | goto X Z");
    if (a.size() == 2) {
      bool numbers = true;
      try {
        ParseFloat(a[0], "X");
        ParseFloat(a[1], "Z");
      } catch (const CommandError&) {
        numbers = false;
      }
      if (numbers) {
        PlacePlayer({ParseFloat(a[0], "X"), 0, ParseFloat(a[1], "Z")});
        return ScriptDriver::Ok();
      }
    }
    GameObject& target = FindObject(rest);
    Transform& front = Fitting(target);
    Vector3 forward = front.forward();
    forward.y = 0;
    forward = forward.normalized();
    Vector3 c = Centre(target);
    PlacePlayer(Vector3{c.x, 0, c.z} + forward * 1.3f);
    Physics::SyncTransforms();
    AimAt(target);
    // What turned with the camera (a carried box) is where the next aim ray expects it.
    Physics::SyncTransforms();
    return ScriptDriver::Ok();
  });
  driver.Register("aim", [](const ScriptDriver::Args& a, const std::string& rest) {
    if (a.empty()) throw CommandError("usage: aim NAME");
    AimAt(FindObject(rest));
    Physics::SyncTransforms();
    return ScriptDriver::Ok();
  });
  driver.Register("walk", [runFrame](const ScriptDriver::Args& a, const std::string&) {
    if (a.size() < 3) throw CommandError("usage: walk H V SECONDS");
    float h = ParseFloat(a[0], "H"), v = ParseFloat(a[1], "V"), s = ParseFloat(a[2], "SECONDS");
    if (std::fabs(h) > 1 || std::fabs(v) > 1) throw CommandError("H and V must be within -1 and 1");
    if (s < 0 || s > 600) throw CommandError("SECONDS must be between 0 and 600");
    auto& axes = InputState::Get().virtualAxes;
    axes["Horizontal"] = h;
    axes["Vertical"] = v;
    for (long i = 0, n = std::lround(s * 60); i < n; ++i) runFrame();
    axes.erase("Horizontal");
    axes.erase("Vertical");
    return ScriptDriver::Ok();
  });
  driver.Register("drag", [runFrame](const ScriptDriver::Args& a, const std::string&) {
    if (a.size() < 2 || a.size() > 3) throw CommandError("usage: drag DX DY [SECONDS]");
    if (a.size() == 3) {
      // A look drag held for that long, as the right mouse button held down while the mouse
      // moves DX, DY pixels in all, evenly over the frames.
      float dx = ParseFloat(a[0], "DX"), dy = ParseFloat(a[1], "DY"),
            s = ParseFloat(a[2], "SECONDS");
      if (s <= 0 || s > 600) throw CommandError("SECONDS must be above 0 and at most 600");
      long n = std::max(1L, std::lround(s * 60));
      InputState& in = InputState::Get();
      for (long i = 0; i < n; ++i) {
        in.mouseHeld[1] = true;
        in.mouseDelta = {dx / static_cast<float>(n), dy / static_cast<float>(n)};
        runFrame();
      }
      in.mouseHeld[1] = false;
      in.mouseDelta = {};
      return ScriptDriver::Ok();
    }
    PointerEventData e;
    e.delta = {ParseFloat(a[0], "DX"), ParseFloat(a[1], "DY")};
    UI_Drag_New* surface = nullptr;
    for (GameObject* go : Runtime::Current().objects())
      if (auto* d = go->GetComponent<UI_Drag_New>(); d && go->activeInHierarchy()) surface = d;
    if (!surface) throw CommandError("the look surface is off");
    surface->OnDrag(e);
    surface->OnEndDrag(e);
    return ScriptDriver::Ok();
  });
  driver.Register("tap", [](const ScriptDriver::Args& a, const std::string& rest) {
    if (a.empty()) throw CommandError("usage: tap NAME");
    GameObject& go = FindObject(rest);
    if (!go.activeInHierarchy()) throw CommandError("object '" + rest + "' is not active");
    std::vector<Component*> comps;
    for (auto& c : go.components()) comps.push_back(c.get());
    Ref<GameObject> tapped(go);
    for (Component* c : comps)
      if (c->isAlive()) go.runtime().Guard(*c, "OnTap", [&] { c->OnTap(); });
    return ScriptDriver::IntentAnswer(TapAnswer(tapped));
  });
  // What a shelf level holds: its product line and how many stand on it. A query only: stocking
  // goes through the presses a player makes.
  driver.Register("shelf", [](const ScriptDriver::Args& a, const std::string& rest) {
    if (a.empty()) throw CommandError("usage: shelf LEVEL");
    auto* level = FindObject(rest).GetComponent<InteractableObjects>();
    if (!level || level->type != Type::Shelf)
      throw CommandError("'" + rest + "' is not a shelf level");
    json product = nullptr;
    if (!level->productPlacedShelf.empty() && level->productPlacedShelf.front())
      product = level->productPlacedShelf.front()->name();
    return ScriptDriver::Value(
        {{"product", product}, {"count", static_cast<int>(level->productPlacedShelf.size())}});
  });
  // A paid delivery arriving now, through the store's own delivery dock.
  driver.Register("spawn", [](const ScriptDriver::Args& a, const std::string&) {
    if (a.size() < 2 || (a[0] != "box" && a[0] != "furniture"))
      throw CommandError("usage: spawn box PRODUCT | spawn furniture NAME");
    DeliveryDock* dock = ControllerFeature(&GameManager::deliveries);
    if (!dock) throw CommandError("this scene takes no deliveries");
    Result<GameObject*> made =
        a[0] == "box" ? dock->DeliverBox(a[1]) : dock->DeliverFurniture(a[1]);
    if (!made) throw CommandError(made.reason());
    return ScriptDriver::Value(made.value()->name());
  });
}

}  // namespace cs
