#include "app/FloorCommands.h"

#include "app/ObjectLookup.h"

#include <cmath>

#include "catalog/ProductLIst.h"
#include "core/Enums.h"
#include "core/IntentReply.h"
#include "floor/DeliveryDock.h"
#include "floor/FirstPersonLook.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfManager.h"
#include "floor/UI_Drag_New.h"
#include "platform/input/Input.h"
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

// The middle of what is drawn of an object, or its position.
Vector3 Centre(GameObject& go) {
  Bounds all;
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

void PlacePlayer(Vector3 at) {
  Transform& body = Player().transform();
  at.y = body.position().y;
  body.SetPosition(at);
  if (auto* rb = body.gameObject().GetComponent<Rigidbody>()) {
    rb->SetVelocity({});
    rb->MovePosition(at);
  }
  Physics::SyncTransforms();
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
                      {"position", {p.x, p.y, p.z}}});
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
    Face(c);
    return ScriptDriver::Ok();
  });
  driver.Register("aim", [](const ScriptDriver::Args& a, const std::string& rest) {
    if (a.empty()) throw CommandError("usage: aim NAME");
    Face(Centre(FindObject(rest)));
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
  driver.Register("drag", [](const ScriptDriver::Args& a, const std::string&) {
    if (a.size() < 2) throw CommandError("usage: drag DX DY");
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
    IntentReply::Clear();
    for (Component* c : comps)
      if (c->isAlive()) go.runtime().Guard(*c, "OnTap", [&] { c->OnTap(); });
    return ScriptDriver::IntentAnswer();
  });
  // A paid delivery arriving now, through the store's own delivery dock.
  driver.Register("spawn", [](const ScriptDriver::Args& a, const std::string&) {
    if (a.size() < 2 || (a[0] != "box" && a[0] != "furniture"))
      throw CommandError("usage: spawn box PRODUCT | spawn furniture NAME");
    DeliveryDock* dock = DeliveryDock::instance.get();
    if (!dock) throw CommandError("this scene takes no deliveries");
    Result<GameObject*> made =
        a[0] == "box" ? dock->DeliverBox(a[1]) : dock->DeliverFurniture(a[1]);
    if (!made) throw CommandError(made.reason());
    return ScriptDriver::Value(made.value()->name());
  });
}

}  // namespace cs
