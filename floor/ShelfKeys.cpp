/*
 * Names and stores the contents of shelf levels, a product line and a count for each. ShelfKeyBase
 * builds the base from a level's name and rounded position, and the save and read functions derive
 * both entries from it, so a level that moves to another whole metre gets different entries.
 */
#include "floor/ShelfKeys.h"

#include <cctype>
#include <cmath>

#include "core/StoredKeys.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -1.5 gives -2.
double RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return value;
  double below = std::floor(value);
  double rest = value - below;
  double rounded = below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
  return rounded + 0.0;  // -0 + 0 is +0
}

// "Shelf" at (2.5, 1, -3.4) is keyed with 2, 1 and -3.
std::string ShelfKeyBase(std::string_view shelfName, Vector3 p) {
  std::string base(shelfName);
  const char* separator = "(";
  for (float v : {p.x, p.y, p.z}) {
    base += separator;
    base += FormatF2(RoundHalfToEven(v));
    separator = ", ";
  }
  base += ')';
  return base;
}

bool IsShelfKey(std::string_view key) {
  const stored::Row* row = stored::RowOf(key);
  return row && row->part == stored::Part::shelfLevel;
}

std::string SavedShelfLine(const std::string& base) {
  return stored::Get(stored::kShelfProduct.For(base));
}

int SavedShelfCount(const std::string& base) {
  return stored::Get(stored::kShelfCount.For(base));
}

void SaveShelfLine(const std::string& base, std::string line) {
  stored::Set(stored::kShelfProduct.For(base), std::move(line));
}

void SaveShelfCount(const std::string& base, int count) {
  stored::Set(stored::kShelfCount.For(base), count);
}

// Both entries go together, so no count outlives its product line.
void ForgetShelfLevel(const std::string& base) {
  stored::Erase(stored::kShelfProduct.For(base));
  stored::Erase(stored::kShelfCount.For(base));
}

void ForgetAllShelfLevels() {
  for (const std::string& key : SettingsStore::Keys())
    if (IsShelfKey(key)) stored::EraseName(key);
}

}  // namespace cs
