/*
 * Checks the float helpers that keep money in the settings store, above all how they treat a key
 * that is absent and one that holds 0. Each balance case empties the store, runs its steps through
 * Pref, then reads back the value and whether the key exists. A second test makes sure that two
 * keys do not affect each other and keep their stored names. The store is shared by the whole
 * process, so the fixture resets it before and after each test.
 */
#include "core/Pref.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/SettingsStore.h"

namespace {

using Prefs::Pref;

class PrefTest : public ::testing::Test {
 protected:
  void SetUp() override { cs::SettingsStore::ResetForTests(); }
  void TearDown() override { cs::SettingsStore::ResetForTests(); }
};

TEST_F(PrefTest, BalanceChangesFromEachStartingPoint) {
  const std::string& key = Pref::PREF_MONEY_COUNT;
  const struct {
    const char* name;
    std::function<void()> steps;
    float expected;
    // Only the case that merely reads expects no key; the others all write one.
    bool written = true;
  } cases[] = {
      // Reading must not create the key, or a later initialize would be skipped.
      {"never written reads 0", [&] { Pref::GetPrefsFloat(key); }, 0.f, false},
      {"initialize sets a new key", [&] { Pref::InisializePrefFloat(key, 100.f); }, 100.f},
      {"initialize keeps an existing value",
       [&] {
         Pref::InisializePrefFloat(key, 100.f);
         Pref::DecreaseFloatPref(key, 30.f);
         // The second initialize must change nothing: 100 - 30 leaves 70, not a fresh 100.
         Pref::InisializePrefFloat(key, 100.f);
       },
       70.f},
      // A balance spent down to exactly 0 is a real value, not "absent".
      {"initialize keeps a balance of 0",
       [&] {
         cs::SettingsStore::SetFloat(key, 0.f);
         Pref::InisializePrefFloat(key, 100.f);
       },
       0.f},
      {"increase from absent", [&] { Pref::IncreaseFloatPref(key, 12.5f); }, 12.5f},
      {"decrease from absent goes negative", [&] { Pref::DecreaseFloatPref(key, 4.f); }, -4.f},
      {"decrease below zero is not clamped",
       [&] {
         Pref::InisializePrefFloat(key, 10.f);
         Pref::DecreaseFloatPref(key, 25.5f);
       },
       -15.5f},
      {"increase then decrease",
       [&] {
         Pref::IncreaseFloatPref(key, 2.25f);
         Pref::IncreaseFloatPref(key, 2.25f);
         Pref::DecreaseFloatPref(key, 1.f);
       },
       3.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test, not once per case, so each case has to clear what the one before
    // it stored.
    cs::SettingsStore::DeleteAll();
    c.steps();
    // Exact comparison works because amounts such as 2.25 and 25.5 have exact float values. This
    // read comes before the key check, so it too must not create the key.
    EXPECT_EQ(Pref::GetPrefsFloat(key), c.expected);
    EXPECT_EQ(cs::SettingsStore::HasKey(key), c.written);
  }
}

TEST_F(PrefTest, KeysAreIndependent) {
  Pref::IncreaseFloatPref(Pref::PREF_MONEY_COUNT, 50.f);
  Pref::IncreaseFloatPref(Pref::PREF_PICKED_PRICE, 1.99f);
  EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_MONEY_COUNT), 50.f);
  EXPECT_EQ(Pref::GetPrefsFloat(Pref::PREF_PICKED_PRICE), 1.99f);
  // Saved games hold these exact key names; renaming one would lose the player's money.
  EXPECT_EQ(cs::SettingsStore::GetFloat("PREF_MONEY_COUNT"), 50.f);
  EXPECT_EQ(cs::SettingsStore::GetFloat("PREF_PICKED_PRICE"), 1.99f);
}

}  // namespace
