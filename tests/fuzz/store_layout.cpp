// Fuzzes the reader of the store layout ("store.json"). Whatever the bytes, the reader either
// returns a layout the store can be built from (finite numbers, the racks, fridge and points the
// scene builder relies on) or throws the data-file error naming the file; no other exception
// and no crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/DataReader.h"
#include "content/StoreLayout.h"

namespace {

using cs::Vector2;
using cs::Vector3;

bool Finite(float v) {
  return std::isfinite(v);
}
bool Finite(Vector2 v) {
  return Finite(v.x) && Finite(v.y);
}
bool Finite(Vector3 v) {
  return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
template <class T>
bool AllFinite(const std::vector<T>& list) {
  for (const T& v : list)
    if (!Finite(v)) return false;
  return true;
}

bool Buildable(const cs::content::StoreLayout& s) {
  if (!Finite(s.floorMin) || !Finite(s.floorMax) || !Finite(s.wallHeight) || !Finite(s.entranceX) ||
      !Finite(s.entranceWidth) || !AllFinite(s.windows) || !Finite(s.expansionMin) ||
      !Finite(s.expansionMax) || !Finite(s.expansionOpening) || !AllFinite(s.barricades) ||
      !Finite(s.player.position) || !Finite(s.player.yaw) || !Finite(s.desk.position) ||
      !Finite(s.desk.yaw) || !Finite(s.computer.position) || !Finite(s.computer.yaw) ||
      !Finite(s.board.position) || !Finite(s.board.yaw) || !Finite(s.trashBin) ||
      !AllFinite(s.deliveryPoints) || !Finite(s.freeBoxOffer) || !Finite(s.freeFurnitureOffer) ||
      !Finite(s.sidewalk) || !Finite(s.road) || !Finite(s.farSidewalk) || !Finite(s.streetLength) ||
      !AllFinite(s.customerSpawns) || !AllFinite(s.customerExits))
    return false;
  for (const auto& b : s.buildings)
    if (!Finite(b.position) || !Finite(b.size)) return false;
  size_t racks = 0, fridges = 0;
  for (const auto& u : s.shelfUnits) {
    if (!Finite(u.position) || !Finite(u.yaw) || u.name.empty()) return false;
    if (u.levels < 1 || u.slots < 1 || u.clothingLevel < -1 || u.clothingLevel >= u.levels)
      return false;
    // Racks come first, then fridges.
    if (u.fridge) {
      ++fridges;
    } else {
      if (fridges) return false;
      ++racks;
    }
  }
  return racks >= 2 && fridges >= 1 && s.deliveryPoints.size() >= 4 && !s.customerSpawns.empty() &&
         !s.customerExits.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    cs::content::StoreLayout layout = cs::content::ParseStoreLayout(text, "store.json");
    if (!Buildable(layout)) __builtin_trap();
  } catch (const cs::content::DataError& e) {
    if (!std::string_view(e.what()).starts_with("store.json")) __builtin_trap();
  }
  // Any other exception escapes, and libFuzzer reports it as the crash it would be at start-up.
  return 0;
}
