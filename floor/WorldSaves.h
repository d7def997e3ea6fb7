#pragma once
// The saved world: the loose boxes and bought furniture in "gamedata.json", rebuilt at start-up,
// and the one-record-per-claim bookkeeping that keeps each box's entry its own.
//
// The file and the settings store commit apart, so every replace of the file first commits the
// settings with the file's new text under "pendingGameData", and start-up writes that text over
// the file when it is there. Whatever a step changed in the settings before it wrote the file
// (the money an order took, a level's count as a product leaves the carried box) is then kept
// together with the file, both or neither, wherever the run is stopped.
#include <functional>
#include <string>
#include <vector>

#include "core/WorldFiles.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace cs {

class DeliveryDock;
class DeliveryQueue;
class FreeOffers;
class StoreShelves;

class InteractableObjects;

class WorldSaves : public Component {
 public:
  static inline Ref<WorldSaves> instance;
  // The features it works with, wired by the game controller.
  Ref<StoreShelves> shelves;
  Ref<DeliveryDock> dock;
  Ref<FreeOffers> offers;
  Ref<DeliveryQueue> orders;

  // Saved entries the load task has yet to rebuild; no other box may take them over meanwhile.
  std::vector<InstantiatedObjectData> restoringEntries;

  void Awake() override { instance = Ref<WorldSaves>(this); }

  // Rebuilds the saved boxes (one a second) and furniture; nothing in the guided run.
  Task LoadInstantiatedObjects();
  // Every saved box and piece has been made again (the boxes may still be filling).
  bool rebuilt() const { return rebuilt_; }
  GameData LoadGameData();
  void SaveGameData(const GameData& gameData);
  // Appends the entry and returns it as written; `box` (the box or furniture piece whose pose is
  // stored) remembers it, so that picking it up or moving it forgets this entry and no other.
  InstantiatedObjectData SaveInstantiatedObject(GameObject* obj, const std::string& prefName,
                                                int number, GameObject* box);
  // Appends all the entries with one replace of the file (a payment's records) and returns them
  // as written.
  std::vector<InstantiatedObjectData> SaveRecords(std::vector<InstantiatedObjectData> entries);
  // How many times this store has replaced "gamedata.json" since the scene began.
  int fileWrites() const { return fileWrites_; }
  // obj: a product in the box (or the box); the box's own entry, else the newest entry of that
  // product that no other box remembers.
  void RemoveSavedObject(GameObject* obj);
  // The piece's own entry, else the newest of its name at the same whole x that no other piece
  // remembers.
  void RemoveSavedFurniture(GameObject* obj);
  // A moved piece: its own entry (else the newest of its name at `oldPosition` that no other
  // piece remembers) replaced by one at its present pose, with one write of the file, so a quit
  // at any moment leaves it saved exactly once.
  void ReplaceSavedFurniture(GameObject* piece, const std::string& prefabName, Vector3 oldPosition);
  static bool ComparePositions(Vector3 pos1, Vector3 pos2);
  // A box's record, from payment to bin: brought up to date with what the box holds (or, before
  // its fill, what it will hold) and, with `atPose`, where it is now; a box with nothing coming
  // loses its record, a box without one gets one. Carried, thrown or put back, a box has one
  // record at most.
  void SaveBoxRecord(InteractableObjects& box, bool atPose);
  // What a box counts: what it holds, and before its fill what the fill will add. A box binned
  // in the moment between its arrival and its fill takes its order with it.
  int BoxQuantity(const InteractableObjects& box) const;
  // Products that already exist into a new box of their product at delivery point 0, recorded
  // like a delivered box. False (nothing made) without a delivery box or point.
  bool BoxUp(const std::string& productName, const std::vector<Ref<GameObject>>& products);
  void RemoveAllData();
  Task RigDisable(Ref<GameObject> prod);
  void SaveProductsData();

 private:
  // A rebuilt piece standing in another one: moved to a free delivery point with its record, or
  // (false) taken away to wait in the delivery queue for one.
  bool StandsClear(GameObject& piece, const Template& furniture,
                   const InstantiatedObjectData& entry);
  // Forgets the entry `owner` remembers, else the newest matching entry nobody else claims.
  void ForgetEntry(InteractableObjects* owner,
                   const std::function<bool(const InstantiatedObjectData&)>& matches);

  // The text of an interrupted replace written over the file, once, before it is first read; and
  // the shoppers' unpaid products no level counted turned into box records.
  void SettleInterruptedWrites();

  int fileWrites_ = 0;
  bool settled_ = false;
  bool rebuilt_ = false;
};

}  // namespace cs
