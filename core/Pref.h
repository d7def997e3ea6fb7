#pragma once

#include <string>
#include <string_view>

#include "core/StoredKeys.h"

namespace Prefs {

// Float progress values (the money balance, the price picked on the pricing gun) kept in the
// settings store under fixed keys.
class Pref {
 public:
  static inline const std::string PREF_MONEY_COUNT{cs::stored::kMoney.name};
  static inline const std::string PREF_PICKED_PRICE{cs::stored::kPickedPrice.after};

  // Sets the starting value of a new game: only writes when the key was never written, so a
  // balance that was spent down to 0 stays 0.
  static void InisializePrefFloat(std::string_view hash, float value);
  // 0 when the key was never written.
  static float GetPrefsFloat(std::string_view hash);
  // The sum is stored rounded to cents.
  static void IncreaseFloatPref(std::string_view hash, float amount);
  // No lower bound: taking more than the balance leaves it negative.
  static void DecreaseFloatPref(std::string_view hash, float amount);
};

}  // namespace Prefs
