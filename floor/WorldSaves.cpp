// The saved world: the loose boxes and bought furniture, their rebuilding at start, and the
// clearing of saved data when a tutorial run begins.
#include "floor/WorldSaves.h"

#include <algorithm>
#include <cmath>

#include "catalog/ProductName.h"
#include "core/RunState.h"
#include "core/StoredKeys.h"
#include "core/WorldStorage.h"
#include "floor/DeliveryDock.h"
#include "floor/DeliveryQueue.h"
#include "floor/FreeOffers.h"
#include "floor/InteractableObjects.h"
#include "floor/LentStock.h"
#include "floor/PieceRoom.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tween.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {

// The pieces and spots that take floor, as this feature was wired.
piece_room::Room RoomOf(const WorldSaves& feature) {
  return {feature.shelves.get(), feature.dock.get(), feature.offers.get()};
}

constexpr std::string_view kGameDataFile = "gamedata.json";
// A product's box: the object itself when it is a box, else the nearest box above it.
InteractableObjects* OwningBox(GameObject& obj) {
  for (Transform* t = &obj.transform(); t; t = t->parent())
    if (auto* item = t->gameObject().GetComponent<InteractableObjects>();
        item && item->type == Type::box)
      return item;
  return nullptr;
}

using Entries = std::vector<InstantiatedObjectData>;

// The newest entry equal to the one an object remembers, or -1 when it has gone already.
int NewestEqual(const GameData& data, const InstantiatedObjectData& remembered) {
  for (int i = static_cast<int>(data.instantiatedObjects.size()) - 1; i >= 0; --i)
    if (data.instantiatedObjects[i] == remembered) return i;
  return -1;
}

// The newest entry that matches and is nobody else's: entries remembered by other objects in the
// world (or still to be rebuilt by the load task) are passed over, one per claim, so that a box
// that does not know its own entry cannot take another box's.
template <class Match>
int NewestUnclaimed(const GameData& data, Match matches, Entries claims) {
  for (int i = static_cast<int>(data.instantiatedObjects.size()) - 1; i >= 0; --i) {
    const InstantiatedObjectData& e = data.instantiatedObjects[i];
    if (!matches(e)) continue;
    auto claim = std::find(claims.begin(), claims.end(), e);
    if (claim == claims.end()) return i;
    claims.erase(claim);
  }
  return -1;
}

}  // namespace

Task WorldSaves::LoadInstantiatedObjects() {
  // A save the last run did not finish is finished first, in any run.
  if (!settled_) SettleInterruptedWrites();
  // A tutorial run starts from an empty world: nothing saved is rebuilt.
  if (RunState::Tutorial()) {
    rebuilt_ = true;
    co_return;
  }
  GameData data = LoadGameData();
  restoringEntries = data.instantiatedObjects;
  for (const InstantiatedObjectData& entry : data.instantiatedObjects) {
    restoringEntries.erase(restoringEntries.begin());
    // A registry lookup, never a file path: a name from the file reaches nothing else.
    const Template* found = Resources::Load(std::string(Resources::kFolder) + entry.prefabName);
    if (!found) {
      Debug::Log(entry.prefabName + " is unable to find");
      continue;
    }
    // Only a built copy tells whether the template is a rack or fridge.
    GameObject& made = Instantiate(*found, entry.position, entry.rotation);
    if (made.GetComponentInChildren<ShelfManager>(true)) {
      if (auto* piece = made.GetComponent<InteractableObjects>()) {
        piece->savedRecord = entry;
        // It has an entry already, so its first move must forget it.
        piece->toRemove = true;
      }
      if (!StandsClear(made, *found, entry)) continue;
      if (shelves) shelves->AddtoShelves(&made);
      continue;
    }
    made.SetActive(false);
    Destroy(&made);
    GameObject* box = dock ? dock->GenerateBoxHelper(*found, entry.position) : nullptr;
    if (box) {
      if (auto* item = box->GetComponent<InteractableObjects>()) {
        item->savedRecord = entry;
        // A paid box's record says 9, yet a box is delivered with 8: it comes back as delivered.
        item->fillQuantity = std::min(entry.quantity, DeliveryDock::kBoxQuantity);
      }
    }
    co_await Wait(1);
  }
  restoringEntries.clear();
  rebuilt_ = true;
}

bool WorldSaves::StandsClear(GameObject& piece, const Template& furniture,
                             const InstantiatedObjectData& entry) {
  GameObject* in = piece_room::PieceIn(RoomOf(*this), piece_room::FootprintOf(piece), &piece);
  // The free piece on offer gives way to a piece of the player's own (a claimed offer stands
  // where offers are made); the next offer waits for the spot.
  if (FreeOffers* offers = this->offers.get();
      in && offers && in == offers->adsFurnitureInstantiated.get()) {
    offers->WithdrawFurniture();
    in = piece_room::PieceIn(RoomOf(*this), piece_room::FootprintOf(piece), &piece);
  }
  if (!in) return true;
  // Paid while every delivery point was taken, it was recorded at one a piece stands on: it
  // goes to a free point, its record with it, or waits in the queue for one.
  DeliveryDock* dock = this->dock.get();
  if (Transform* point = dock ? dock->FreeFurniturePoint(nullptr) : nullptr) {
    piece.transform().SetPositionAndRotation(point->position(), point->rotation());
    ReplaceSavedFurniture(&piece, entry.prefabName, entry.position);
    Debug::Log(entry.prefabName + " was saved inside " + in->name() +
               "; it stands at a free delivery point now");
    return true;
  }
  piece.SetActive(false);
  Destroy(&piece);
  if (orders) orders->AwaitFreePoint(furniture, entry);
  Debug::Log(entry.prefabName + " was saved inside " + in->name() +
             "; it waits for a free delivery point");
  return false;
}

GameData WorldSaves::LoadGameData() {
  if (!settled_) SettleInterruptedWrites();
  return LoadWorldFile(WorldFilePath(kGameDataFile), ReadGameData).value_or(GameData{});
}

void WorldSaves::SaveGameData(const GameData& gameData) {
  ++fileWrites_;
  std::filesystem::path file = WorldFilePath(kGameDataFile);
  if (file.empty()) return;
  std::string text = WriteGameData(gameData);
  // Both or neither: what the settings hold now commits together with the text the file is
  // about to hold, and a run stopped before the file is replaced finishes the replace at its
  // next start. The key's removal rides on a later commit: until then it holds what the file
  // holds, and the next replace overwrites it first.
  stored::Set(stored::kPendingWorld, text);
  SettingsStore::Commit();
  if (WriteWorldFile(file, text)) stored::Erase(stored::kPendingWorld);
}

void WorldSaves::SettleInterruptedWrites() {
  settled_ = true;
  std::filesystem::path file = WorldFilePath(kGameDataFile);
  if (file.empty()) return;
  if (stored::Has(stored::kPendingWorld)) {
    std::string text = stored::Get(stored::kPendingWorld);
    if (!ReadGameData(text)) {
      Debug::LogWarning(
          "The save of gamedata.json the last run was making cannot be read; the "
          "file stays as it was");
    } else if (ReadWorldText(file) != text) {
      Debug::Log("gamedata.json is written as the last run was saving it when it stopped");
      WriteWorldFile(file, text);
    }
    stored::Erase(stored::kPendingWorld);
  }
  if (!stored::Has(stored::kHeldStock)) return;
  // Shoppers' unpaid products no level could take back: boxes of them at the first delivery
  // point, and the key gone in the same commit.
  std::string why;
  std::optional<HeldStock> read = ReadHeldStock(stored::Get(stored::kHeldStock), &why);
  if (!read)
    Debug::LogWarningf("The shoppers' unpaid products cannot be read ({}); none come back", why);
  std::map<std::string, int> held = read ? read->products : std::map<std::string, int>{};
  ForgetHeldStock();
  GameData data = LoadWorldFile(file, ReadGameData).value_or(GameData{});
  DeliveryDock* dock = this->dock.get();
  Vector3 point = dock && !dock->deliveryPoints.empty() && dock->deliveryPoints.front()
                      ? dock->deliveryPoints.front()->position()
                      : Vector3{};
  for (auto [name, n] : held) {
    Debug::Logf("{} {} held by shoppers come back in a box at the delivery point", n, name);
    for (; n > 0; n -= DeliveryDock::kBoxQuantity) {
      InstantiatedObjectData entry;
      entry.prefabName = name;
      entry.position = point;
      entry.quantity = std::min(n, DeliveryDock::kBoxQuantity);
      data.instantiatedObjects.push_back(AsWritten(entry));
    }
  }
  SaveGameData(data);
}

InstantiatedObjectData WorldSaves::SaveInstantiatedObject(GameObject* /*obj*/,
                                                          const std::string& prefName, int number,
                                                          GameObject* box) {
  GameData data = LoadGameData();
  InstantiatedObjectData entry;
  entry.prefabName = CleanProductName(prefName);
  if (box) {
    entry.position = box->transform().position();
    entry.rotation = box->transform().rotation();
  }
  entry.quantity = number;
  // Remembered exactly as it will read back from the file.
  entry = AsWritten(entry);
  data.instantiatedObjects.push_back(entry);
  SaveGameData(data);
  if (auto* keeper = box ? box->GetComponent<InteractableObjects>() : nullptr)
    keeper->savedRecord = entry;
  return entry;
}

std::vector<InstantiatedObjectData> WorldSaves::SaveRecords(
    std::vector<InstantiatedObjectData> entries) {
  GameData data = LoadGameData();
  for (InstantiatedObjectData& entry : entries) {
    entry.prefabName = CleanProductName(entry.prefabName);
    entry = AsWritten(entry);
    data.instantiatedObjects.push_back(entry);
  }
  SaveGameData(data);
  return entries;
}

namespace {

// Entries remembered by every object in the world other than `except`, and those the load task
// has still to rebuild.
Entries Claims(const WorldSaves& gm, const InteractableObjects* except) {
  Entries claims = gm.restoringEntries;
  for (GameObject* go : gm.gameObject().runtime().objects())
    for (auto* item : go->GetComponents<InteractableObjects>())
      if (item != except && item->savedRecord) claims.push_back(*item->savedRecord);
  return claims;
}

}  // namespace

void WorldSaves::RemoveSavedObject(GameObject* obj) {
  if (!obj) return;
  StoreShelves::CleanShelfName(obj);
  const std::string& name = obj->name();
  ForgetEntry(OwningBox(*obj),
              [&](const InstantiatedObjectData& e) { return e.prefabName == name; });
}

void WorldSaves::RemoveSavedFurniture(GameObject* obj) {
  if (!obj) return;
  StoreShelves::CleanShelfName(obj);
  const std::string& name = obj->name();
  Vector3 here = obj->transform().position();
  ForgetEntry(obj->GetComponent<InteractableObjects>(), [&](const InstantiatedObjectData& e) {
    return e.prefabName == name && ComparePositions(here, e.position);
  });
}

void WorldSaves::ForgetEntry(InteractableObjects* owner,
                             const std::function<bool(const InstantiatedObjectData&)>& matches) {
  GameData data = LoadGameData();
  int at = owner && owner->savedRecord ? NewestEqual(data, *owner->savedRecord)
                                       : NewestUnclaimed(data, matches, Claims(*this, owner));
  if (owner) owner->savedRecord.reset();
  if (at < 0) return;
  data.instantiatedObjects.erase(data.instantiatedObjects.begin() + at);
  SaveGameData(data);
}

void WorldSaves::ReplaceSavedFurniture(GameObject* piece, const std::string& prefabName,
                                       Vector3 oldPosition) {
  if (!piece) return;
  auto* owner = piece->GetComponent<InteractableObjects>();
  std::string name = CleanProductName(prefabName);
  GameData data = LoadGameData();
  int at = owner && owner->savedRecord
               ? NewestEqual(data, *owner->savedRecord)
               : NewestUnclaimed(
                     data,
                     [&](const InstantiatedObjectData& e) {
                       return e.prefabName == name && ComparePositions(oldPosition, e.position);
                     },
                     Claims(*this, owner));
  if (at >= 0) data.instantiatedObjects.erase(data.instantiatedObjects.begin() + at);
  InstantiatedObjectData entry;
  entry.prefabName = name;
  entry.position = piece->transform().position();
  entry.rotation = piece->transform().rotation();
  entry = AsWritten(entry);
  data.instantiatedObjects.push_back(entry);
  SaveGameData(data);
  if (owner) owner->savedRecord = entry;
}

namespace {

std::string BoxProduct(const InteractableObjects& box) {
  if (!box.productPlacedBox.empty() && box.productPlacedBox.front())
    return CleanProductName(box.productPlacedBox.front()->name());
  return box._mainProduct ? CleanProductName(box._mainProduct->name) : std::string();
}

}  // namespace

int WorldSaves::BoxQuantity(const InteractableObjects& box) const {
  size_t held = box.productPlacedBox.size();
  if (box.filled || !box._mainProduct) return static_cast<int>(held);
  return static_cast<int>(held + box.FillCount(dock ? dock->generateQuantity : 0));
}

void WorldSaves::SaveBoxRecord(InteractableObjects& box, bool atPose) {
  int quantity = BoxQuantity(box);
  std::string product = BoxProduct(box);
  if ((quantity <= 0 || product.empty()) && !box.savedRecord) return;
  GameData data = LoadGameData();
  auto& entries = data.instantiatedObjects;
  int at = box.savedRecord ? NewestEqual(data, *box.savedRecord) : -1;
  if (quantity <= 0 || product.empty()) {
    box.savedRecord.reset();
    if (at < 0) return;
    entries.erase(entries.begin() + at);
    SaveGameData(data);
    return;
  }
  InstantiatedObjectData entry =
      at >= 0 ? entries[static_cast<size_t>(at)] : InstantiatedObjectData{};
  entry.prefabName = product;
  entry.quantity = quantity;
  if (atPose || at < 0) {
    entry.position = box.transform().position();
    entry.rotation = box.transform().rotation();
  }
  entry = AsWritten(entry);
  if (at >= 0 && entries[static_cast<size_t>(at)] == entry) return;
  if (at >= 0)
    entries[static_cast<size_t>(at)] = entry;
  else
    entries.push_back(entry);
  SaveGameData(data);
  box.savedRecord = entry;
}

bool WorldSaves::BoxUp(const std::string& productName,
                       const std::vector<Ref<GameObject>>& products) {
  DeliveryDock* dock = this->dock.get();
  const Template* product = Resources::Load(std::string(Resources::kFolder) + productName);
  if (!dock || !product || dock->deliveryPoints.empty() || !dock->deliveryPoints.front())
    return false;
  GameObject* made = dock->GenerateBoxHelper(*product, dock->deliveryPoints.front()->position());
  auto* box = made ? made->GetComponent<InteractableObjects>() : nullptr;
  if (!box) return false;
  // It holds what it was given, no more: its fill adds nothing.
  box->fillQuantity = 0;
  std::vector<Ref<GameObject>> rest;
  for (const Ref<GameObject>& p : products) {
    if (!p) continue;
    Tweens::KillAll(p->transform());
    p->SetActive(true);
    // More than a box holds: the rest go into another one.
    if (!rest.empty() || !box->PlaceTheProductOnTheBox(p)) {
      rest.push_back(p);
      continue;
    }
    p->transform().SetLocalScale(Vector3::one() / 1.15f);
  }
  SaveBoxRecord(*box, true);
  if (rest.empty()) return true;
  if (box->productPlacedBox.empty()) return false;
  return BoxUp(productName, rest);
}

bool WorldSaves::ComparePositions(Vector3 pos1, Vector3 pos2) {
  return std::floor(pos1.x) == std::floor(pos2.x);
}

void WorldSaves::RemoveAllData() {
  GameData data = LoadGameData();
  data.instantiatedObjects.clear();
  SaveGameData(data);
}

Task WorldSaves::RigDisable(Ref<GameObject> prod) {
  // The piece first settles under physics, then stays put.
  co_await Wait(0.75);
  if (!prod) co_return;
  if (auto* body = prod->GetComponent<Rigidbody>()) Destroy(body);
}

void WorldSaves::SaveProductsData() {
  SaveGameData(LoadGameData());
}

}  // namespace cs
