#include "core/Pref.h"

#include "core/Money.h"
#include "core/StoredKeys.h"

namespace Prefs {

namespace {

// Pref serves float keys of the table by their stored names; a never-written one reads 0.
cs::stored::BuiltKey<float> FloatKey(std::string_view hash) {
  return {std::string(hash), 0};
}

}  // namespace

void Pref::InisializePrefFloat(std::string_view hash, float value) {
  if (!cs::stored::HasName(hash)) cs::stored::Set(FloatKey(hash), value);
}

float Pref::GetPrefsFloat(std::string_view hash) {
  return cs::stored::Get(FloatKey(hash));
}

void Pref::IncreaseFloatPref(std::string_view hash, float amount) {
  cs::stored::Set(FloatKey(hash), cs::money::ToCents(double(GetPrefsFloat(hash)) + amount));
}

void Pref::DecreaseFloatPref(std::string_view hash, float amount) {
  cs::stored::Set(FloatKey(hash), cs::money::ToCents(double(GetPrefsFloat(hash)) - amount));
}

}  // namespace Prefs
