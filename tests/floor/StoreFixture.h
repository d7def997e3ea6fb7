#pragma once
// A tiny store on a temporary data directory: the controller with a delivery box template, two
// products, a rack template with two shelf levels of four slots, one delivery point and the
// player. A test can close the store and open it again on the same data directory, which is what
// a player's restart does (the settings store stays in memory, as it would stay on disk).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "core/WorldFiles.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfManager.h"
#include "game/GameManager.h"
#include "platform/scene/Templates.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {

inline constexpr Vector3 kDeliveryPoint{5, 0, 5};
inline constexpr int kBoxSlots = 8;
inline constexpr int kLevelSlots = 4;

inline GameObject& BuildProduct(const char* name) {
  return GameObject::Create(name);
}

// The box's children as the game lays them out: 0 lid, 1 body (holding the slots), 2 the label
// (1 icon, 2 product name, 3 count).
inline GameObject& BuildBox() {
  auto& box = GameObject::Create("Box");
  auto& item = box.AddComponent<InteractableObjects>();
  item.type = Type::box;
  GameObject::Create("lid", &box.transform());
  auto& body = GameObject::Create("body", &box.transform());
  auto& label = GameObject::Create("label", &box.transform());
  GameObject::Create("frame", &label.transform());
  GameObject::Create("icon", &label.transform()).AddComponent<Image>();
  GameObject::Create("name", &label.transform()).AddComponent<Text>();
  GameObject::Create("count", &label.transform()).AddComponent<Text>();
  for (int i = 0; i < kBoxSlots; ++i) {
    auto& slot = GameObject::Create("slot", &body.transform());
    slot.transform().SetLocalPosition({0.1f * static_cast<float>(i), 0.2f, 0});
    item.productsPlaceHolderBox.emplace_back(slot.transform());
  }
  return box;
}

inline void BuildLevel(GameObject& rack, ShelfManager& manager, const std::string& name,
                       Vector3 local) {
  auto& level = GameObject::Create(name, &rack.transform());
  level.transform().SetLocalPosition(local);
  auto& item = level.AddComponent<InteractableObjects>();
  item.type = Type::Shelf;
  item.furnitureShelf = Ref<GameObject>(rack);
  for (int s = 0; s < kLevelSlots; ++s) {
    auto& slot = GameObject::Create("slot", &level.transform());
    slot.transform().SetLocalPosition({0.25f * static_cast<float>(s) - 0.4f, 0.1f, 0});
    item.productsPlaceHolderShelf.emplace_back(slot.transform());
  }
  manager.shelfList.emplace_back(item);
}

inline GameObject& BuildRack(const char* name = "Rack") {
  auto& rack = GameObject::Create(name);
  auto& body = rack.AddComponent<InteractableObjects>();
  body.type = Type::Furniture;
  body.furnitureShelf = Ref<GameObject>(rack);
  auto& manager = rack.AddComponent<ShelfManager>();
  BuildLevel(rack, manager, "Level0", {0, 0.5f, 0});
  BuildLevel(rack, manager, "Level1", {0, 1.5f, 0});
  return rack;
}

class Store : public RuntimeFixture {
 protected:
  Store() {
    DataDir::Set(dataDir.path());
    Templates::Register("Box", BuildBox);
    Templates::Register("Milk", []() -> GameObject& { return BuildProduct("Milk"); });
    Templates::Register("Soap", []() -> GameObject& { return BuildProduct("Soap"); });
    Templates::Register("Rack", []() -> GameObject& { return BuildRack(); });
  }
  ~Store() override {
    Templates::Clear();
    DataDir::Reset();
  }

  // Normal runs unless a test asks for the tutorial.
  void AfterTheTutorial() {
    SettingsStore::SetInt("tuts", 1);
    SettingsStore::SetInt("tutsDone", 1);
  }

  // The scene, then its first frame (where the controller starts and the load begins).
  GameManager& Open() {
    auto& controller = GameObject::Create("GameManager");
    gm = &GameManager::Install(controller);
    gm->deliveries->boxPrefab = Templates::Find("Box");
    gm->prices->product = {Templates::Find("Milk"), Templates::Find("Soap")};
    auto& point = GameObject::Create("deliveryPoint0");
    point.transform().SetPosition(kDeliveryPoint);
    gm->deliveries->deliveryPoints.emplace_back(point.transform());
    auto& player = GameObject::Create("Player");
    player.SetTag("Player");
    player.transform().SetPosition({0, 0, -6});
    // The aim controller the store's boxes and levels reach their features through.
    player.AddComponent<PlayerInteract>();
    gm->storeClock->dayCounter = Ref<Text>(GameObject::Create("dayCounter").AddComponent<Text>());
    Frames(1);
    return *gm;
  }

  // Quitting without the quit handlers, as a crash or a killed app would.
  GameManager& Restart() {
    rt.DestroyAll();
    return Open();
  }

  // A box standing at `at` with `n` products in its slots (and nothing more to fill).
  InteractableObjects& LooseBox(const char* product, int n, Vector3 at) {
    GameObject& box = Instantiate(*Templates::Find("Box"), at);
    auto& item = *box.GetComponent<InteractableObjects>();
    item._mainProduct = Templates::Find(product);
    item.fillQuantity = 0;
    for (int i = 0; i < n; ++i) {
      GameObject& p = Instantiate(*item._mainProduct, item.productsPlaceHolderBox[i].get());
      p.SetName(product);
      item.productPlacedBox.emplace_back(p);
    }
    return item;
  }
  // Products on a shelf level, named as stocked products are.
  static void Stock(InteractableObjects& level, const char* product, int n) {
    for (int i = 0; i < n; ++i) {
      GameObject& p = Instantiate(*Templates::Find(product), &level.transform());
      p.SetName(product);
      level.productPlacedShelf.emplace_back(p);
    }
  }

  // What the carrying code does with a box that has products in it.
  void Throw(InteractableObjects& box) {
    GameObject& first = *box.productPlacedBox.front();
    gm->SaveInstantiatedObject(&first, first.name(), static_cast<int>(box.productPlacedBox.size()),
                               &box.gameObject());
  }
  void PickUp(InteractableObjects& box) {
    gm->RemoveSavedObject(box.productPlacedBox.front().get());
  }

  // Every box standing in the world.
  std::vector<InteractableObjects*> Boxes() const {
    std::vector<InteractableObjects*> out;
    for (GameObject* go : rt.objects())
      if (auto* item = go->GetComponent<InteractableObjects>();
          item && item->type == Type::box && go->activeInHierarchy())
        out.push_back(item);
    return out;
  }
  InteractableObjects* BoxAt(Vector3 at) const {
    for (InteractableObjects* b : Boxes())
      if (Vector3::Distance(b->transform().position(), at) < 1e-4f) return b;
    return nullptr;
  }

  std::optional<GameData> SavedWorld() const {
    return ReadGameData(ReadBytes(dataDir / "gamedata.json"));
  }
  void WriteWorld(const GameData& data) const {
    WriteBytes(dataDir / "gamedata.json", WriteGameData(data));
  }

  TempDir dataDir;
  GameManager* gm = nullptr;
};

inline InstantiatedObjectData Entry(std::string name, Vector3 at, int quantity,
                                    Quaternion rotation = Quaternion::identity()) {
  return {std::move(name), at, rotation, quantity};
}

}  // namespace cs::test
