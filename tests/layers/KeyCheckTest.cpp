// Settings keys spelled by hand outside the key table: small trees with one source each, then the
// game's own tree.
#include "KeyCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"

namespace cs::keycheck {
namespace {

using ::testing::HasSubstr;

// Writes one source into an otherwise empty tree and scans that tree. The path matters as much as
// the text, since it decides whether the file is scanned and which exemptions it gets. The
// problems own their strings, so they outlive the directory object.
std::vector<layers::Problem> CheckOne(const std::string& file, const std::string& text) {
  test::TempDir dir;
  std::filesystem::create_directories((dir.path() / file).parent_path());
  test::WriteBytes(dir.path() / file, text);
  return FindLooseKeys(dir.path());
}

TEST(KeyCheck, AKeyGivenByHandIsFoundOnTheLineOfItsCall) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"a literal in a store call", "hud/Energy.cpp",
       "int E() {\n  return SettingsStore::GetInt(\"energy\");\n}\n", 2, "SettingsStore::GetInt"},
      {"a key in a constant of its own", "services/Rate.cpp",
       "constexpr const char* kRate = \"RATE_KEY\";\nvoid R() { cs::SettingsStore::SetInt(kRate, "
       "0); }\n",
       2, "SettingsStore::SetInt"},
      {"a misspelt name through Pref", "customers/Desk.cpp",
       "void D() { Prefs::Pref::IncreaseFloatPref(\"Xp\", 2); }\n", 1, "IncreaseFloatPref"},
      {"a name split over lines and joined", "catalog/Cart.cpp",
       "void C(float p) {\n  Pref::IncreaseFloatPref(\n      \"amount\"\n      \"used\", p);\n}\n",
       2, "IncreaseFloatPref"},
      {"a family member named by text", "floor/Expansion.cpp",
       "bool O() { return stored::Get(stored::kService.For(\"2\")) == 1; }\n", 1, "For"},
      {"a key made outside the table", "floor/Tutorial.cpp",
       "void T() { stored::Set(stored::BuiltKey<int32_t>{\"tuts\", 0}, 1); }\n", 1,
       "BuiltKey named by text"},
      {"a benchmark's set-up", "bench/day_bench.cpp",
       "void S() { SettingsStore::SetInt(\"tutsDone\", 1); }\n", 1, "SettingsStore::SetInt"},
  };
  for (const Case& c : cases) {
    std::vector<layers::Problem> found = CheckOne(c.file, c.text);
    // Has to be an ASSERT: found[0] is read next and must exist. A failure here also ends the
    // loop, leaving the later cases untried.
    ASSERT_EQ(found.size(), 1u) << c.what << "\n" << layers::Describe(found);
    EXPECT_EQ(found[0].file, c.file) << c.what;
    EXPECT_EQ(found[0].line, c.line) << c.what;
    EXPECT_THAT(found[0].message, HasSubstr(c.message)) << c.what;
  }
}

// The cases pass for different reasons. MakeText is in none of the name sets, Key without template
// arguments is not taken for a settings key, and a comment or a quoted call leaves no word tokens
// to match. The table's own file is skipped by its path, and the script driver may call the store.
// The sources under tests/ and platform/ are never opened, because those folders are not in the
// scanned list.
TEST(KeyCheck, TextThatIsNoKeyIsLeftAlone) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
  };
  const Case cases[] = {
      {"a key of the table beside a field named like it", "app/Snapshot.cpp",
       "void S(json& s) { s[\"energy\"] = stored::Get(stored::kEnergy); }\n"},
      {"a widget's name", "content/Hud.cpp", "auto& e = MakeText(\"energy\", panel, 42);\n"},
      {"another kind of key", "app/Keys.cpp", "Binding b{Key{\"e\"}, Interact};\n"},
      {"a call in a comment", "hud/Level.cpp",
       "// SettingsStore::GetInt(\"XP\") was read here\n/* Pref::GetPrefsFloat(\"XP\") */\n"},
      {"a call inside a message", "core/Log.cpp",
       "void L() { Debug::Log(\"SettingsStore::GetInt(\\\"XP\\\") failed\"); }\n"},
      {"a call inside a raw string", "core/Raw.cpp",
       "auto s = R\"x(SettingsStore::SetInt(\"tuts\", 1))x\";\n"},
      {"a literal after the key", "catalog/Price.cpp",
       "void P() { Pref::IncreaseFloatPref(stored::kMoney.name, Cost(\"Hulk_Head\")); }\n"},
      {"the store's other operations", "hud/DayEnd.cpp",
       "void E() { SettingsStore::Flush(); SettingsStore::Open(\"settings.db\"); }\n"},
      {"a family member by number", "catalog/Licences.cpp",
       "bool O(int n) { return stored::Get(stored::kLicence.For(n)) == 1; }\n"},
      {"the key table itself", "core/StoredKeys.h",
       "inline constexpr Key<int32_t> kEnergy{\"energy\", 0, \"hud/EnergyMeter\"};\n"},
      {"the script driver's keys", "app/ScriptDriver.cpp",
       "void P(const std::string& key) { SettingsStore::SetInt(key, 1); }\n"},
      {"a test pinning a stored name", "tests/hud/EnergyTest.cpp",
       "TEST(E, F) { EXPECT_EQ(SettingsStore::GetInt(\"energy\"), 100); }\n"},
      {"the store itself", "platform/storage/SettingsStore.cpp",
       "bool H() { return SettingsStore::HasKey(\"x\"); }\n"},
  };
  for (const Case& c : cases) {
    std::vector<layers::Problem> found = CheckOne(c.file, c.text);
    EXPECT_TRUE(found.empty()) << c.what << "\n" << layers::Describe(found);
  }
}

// The game's own tree: every key it stores is one of the table's.
TEST(KeyCheck, RealTreeSpellsNoKeyOutsideTheTable) {
  // A root without the scanned folders gives an empty result too, so CS_SOURCE_DIR has to name the
  // folder that directly holds core/, hud/ and the rest.
  std::vector<layers::Problem> found = FindLooseKeys(CS_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << found.size() << " keys spelled outside core/StoredKeys.h:\n"
                             << layers::Describe(found);
}

}  // namespace
}  // namespace cs::keycheck
