#pragma once
// The settings keys under which a shelf level keeps its product line and count: the level's
// object name followed by its world position rounded to whole numbers, as "(X.00, Y.00, Z.00)".
// The position is part of the key, so a rack moved elsewhere starts empty there; the rounding
// lets a level that settled a little after being placed still find its keys.
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

namespace cs {

// Nearest whole number; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). A result of zero is always +0, so -0.4 and 0.4 share their keys.
double RoundHalfToEven(double value);

// "Shelf3" at (4.62, 1.5, -7.2) -> "Shelf3(5.00, 2.00, -7.00)".
std::string ShelfKeyBase(std::string_view shelfName, Vector3 worldPosition);

// Whether a settings key is a shelf level's product line or count: a name, the rounded position
// in the form above, then "product" or "Count".
bool IsShelfKey(std::string_view key);

// A level's saved product line and count under the keys starting with `base` (ShelfKeyBase).
// Only the level's save writes them; a rack moved away, and a new guided run, forget them.
std::string SavedShelfLine(const std::string& base);
int SavedShelfCount(const std::string& base);
void SaveShelfLine(const std::string& base, std::string line);
void SaveShelfCount(const std::string& base, int count);
void ForgetShelfLevel(const std::string& base);
void ForgetAllShelfLevels();

}  // namespace cs
