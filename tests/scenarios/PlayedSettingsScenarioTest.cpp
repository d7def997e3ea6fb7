// The game started on a settings store an earlier game wrote after some play
// (tests/core/data/played_settings.db): it carries on from where that game stopped.
#include <gmock/gmock.h>

#include <filesystem>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

TEST(PlayedSettingsScenario, AStoreAnEarlierGameWroteIsPlayedOn) {
  TempDir data;
  std::filesystem::copy_file(
      std::filesystem::path(CS_SOURCE_DIR) / "tests/core/data/played_settings.db",
      data / "settings.db");
  auto r = PlayLabelled(data.path(), "scene GamePlay\nframes 2\nstate => start\n");
  const nlohmann::json& s = r["start"]["state"];
  EXPECT_EQ(s["money"], 1716);
  EXPECT_EQ(s["level"], 7) << "the stored level plus one";
  EXPECT_EQ(s["day"], 2);
  EXPECT_EQ(s["energy"], 100);
  EXPECT_EQ(s["isTutorial"], false);
  EXPECT_EQ(s["timeScale"], 1) << "every start is at normal speed";
  EXPECT_EQ(s["hudScale"], 105);
  EXPECT_EQ(s["player"]["fov"], 65.0);
  EXPECT_EQ(s["cashier"]["onDuty"], true) << s["cashier"].dump();
  EXPECT_NEAR(s["cashier"]["remaining"].get<double>(), 691.65, 0.5);
  EXPECT_EQ(s["switches"]["music"], "musicOff");
  EXPECT_EQ(s["switches"]["sound"], "soundOn");
}

}  // namespace
}  // namespace cs::test
