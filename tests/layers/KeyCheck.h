#pragma once
// Settings keys spelled outside the key table (core/StoredKeys.h). Game code reaches the store
// only through the table's keys, so a key written out by hand is either a direct call of the
// store's key operations or a text given where a call takes a key's name. The check reads the
// calls, not every string: "energy" as a widget's or a JSON field's name is no key. Comments and
// the insides of string literals are skipped, as the compiler skips them. tests/ (which spell
// the stored names on purpose, to pin them) and platform/ (the store itself) are not scanned.
#include <filesystem>
#include <vector>

#include "LayerCheck.h"

namespace cs::keycheck {

// Every loose key in the game's folders and bench/ under `root`, by file and line.
std::vector<layers::Problem> FindLooseKeys(const std::filesystem::path& root);

}  // namespace cs::keycheck
