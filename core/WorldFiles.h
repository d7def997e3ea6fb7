#pragma once
// The records of the saved store floor and their JSON text: the clock ("playerFile.json"), the
// loose boxes and bought furniture ("gamedata.json"), the pose of a moved built-in piece
// ("selfdata.json") and the one-shelf snapshot ("shelfSaveData.json").
//
// Readers and writers are pure functions from text to records and back, so the files a player's
// device wrote earlier can be checked without a running game. A writer's text always reads back
// as the same record. A reader accepts exactly the shape its writer produces (members it does not
// know are ignored) and gives nothing, with a reason, for anything else; the caller decides what
// happens to such a file.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace cs {

// "playerFile.json". Only the clock is read back; the position and the day are kept for a
// player's bug report (the day number lives in the settings store).
struct PlayerData {
  Vector3 position;
  float hours = 0;
  float minutes = 0;  // seconds into the game hour, despite the name
  int days = 1;
  bool operator==(const PlayerData&) const = default;
};

// One loose box (prefabName = its product) or bought furniture piece (its template).
struct InstantiatedObjectData {
  std::string prefabName;
  Vector3 position;
  Quaternion rotation;
  int quantity = 0;  // products in a box; 0 for furniture
  bool operator==(const InstantiatedObjectData&) const = default;
};

// "gamedata.json": the entries in the order they were added.
struct GameData {
  std::vector<InstantiatedObjectData> instantiatedObjects;
  bool operator==(const GameData&) const = default;
};

struct InstantiatedSelfData {
  Vector3 position;
  Quaternion rotation;
  bool operator==(const InstantiatedSelfData&) const = default;
};

// "selfdata.json": one pose, shared by every built-in piece that saves its pose.
struct SelfData {
  std::optional<InstantiatedSelfData> instantiatedObject;
  bool operator==(const SelfData&) const = default;
};

struct ProductData {
  std::string productName;
  Vector3 position;
  Vector3 scale;
  Quaternion rotation;
  bool operator==(const ProductData&) const = default;
};

// "shelfSaveData.json": the shelf level saved last, product by product in slot order.
struct ShelfData {
  std::string shelfName;
  Vector3 position;
  std::vector<ProductData> products;
  bool operator==(const ShelfData&) const = default;
};

// The settings value "heldStock": shoppers' unpaid products that no level counts in its saved
// count, by product name, each to come back in a box at the first delivery point. One line a
// product, "COUNT NAME", counts above 0, names in order.
struct HeldStock {
  std::map<std::string, int> products;
  bool operator==(const HeldStock&) const = default;
};
std::string WriteHeldStock(const HeldStock& held);
std::optional<HeldStock> ReadHeldStock(std::string_view text, std::string* error = nullptr);

// Compact JSON, members in the order above. A value that is not finite (a box flung out of the
// world by physics) is written as 0, so the file stays readable: a box at 0,0,0 comes back at the
// first delivery point.
std::string WritePlayerData(const PlayerData& data);
std::string WriteGameData(const GameData& data);
std::string WriteSelfData(const SelfData& data);
// The snapshot alone is pretty-printed (four-space indent, one member per line).
std::string WriteShelfData(const ShelfData& data);

// The record as its writer would read it back: every value that is not finite becomes 0.
InstantiatedObjectData AsWritten(InstantiatedObjectData entry);

std::optional<PlayerData> ReadPlayerData(std::string_view text, std::string* error = nullptr);
std::optional<GameData> ReadGameData(std::string_view text, std::string* error = nullptr);
std::optional<SelfData> ReadSelfData(std::string_view text, std::string* error = nullptr);
std::optional<ShelfData> ReadShelfData(std::string_view text, std::string* error = nullptr);

}  // namespace cs
