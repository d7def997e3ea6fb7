#pragma once

#include <string>

namespace Prefs {

// Float progress values (the money balance, the price picked on the pricing gun) kept in the
// settings store under fixed keys.
class Pref {
 public:
  static inline const std::string PREF_MONEY_COUNT = "PREF_MONEY_COUNT";
  static inline const std::string PREF_PICKED_PRICE = "PREF_PICKED_PRICE";

  // Sets the starting value of a new game: only writes when the key was never written, so a
  // balance that was spent down to 0 stays 0.
  static void InisializePrefFloat(const std::string& hash, float value);
  // 0 when the key was never written.
  static float GetPrefsFloat(const std::string& hash);
  // The sum is stored rounded to cents.
  static void IncreaseFloatPref(const std::string& hash, float amount);
  // No lower bound: taking more than the balance leaves it negative.
  static void DecreaseFloatPref(const std::string& hash, float amount);
};

}  // namespace Prefs
