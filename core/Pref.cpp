/*
 * Both changes are summed in double and rounded to whole cents before they are stored, so 2.00
 * plus 0.02 is kept as the float nearest 2.02 and repeated small steps do not add up their errors.
 */
#include "core/Pref.h"

#include "core/Money.h"
#include "platform/storage/SettingsStore.h"

namespace Prefs {

void Pref::InisializePrefFloat(const std::string& hash, float value) {
  if (!cs::SettingsStore::HasKey(hash)) cs::SettingsStore::SetFloat(hash, value);
}

float Pref::GetPrefsFloat(const std::string& hash) {
  return cs::SettingsStore::GetFloat(hash, 0);
}

void Pref::IncreaseFloatPref(const std::string& hash, float amount) {
  cs::SettingsStore::SetFloat(hash, cs::money::ToCents(double(GetPrefsFloat(hash)) + amount));
}

void Pref::DecreaseFloatPref(const std::string& hash, float amount) {
  cs::SettingsStore::SetFloat(hash, cs::money::ToCents(double(GetPrefsFloat(hash)) - amount));
}

}  // namespace Prefs
