// The game's HUD stays inside the screen's safe area, refitted when the window changes size; the
// command line's insets stand in for a notch and are checked before the game starts.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/Scenes.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DataDir.h"
#include "platform/ui/RectTransform.h"

namespace cs::test {
namespace {

class SafeAreaFit : public RuntimeFixture {
 protected:
  SafeAreaFit() { DataDir::Set(dataDir.path()); }
  ~SafeAreaFit() override {
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    Screen::SetSize(1280, 720);
    DataDir::Reset();
  }
  TempDir dataDir;
};

// To a hundredth of a pixel: the HUD's scale on a screen this small is not a round number.
void ExpectNear(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_F(SafeAreaFit, TheHudKeepsClearOfTheInsetsAndRefitsOnResize) {
  Screen::SetSize(1280, 720);
  Screen::SetSafeAreaInsets(100, 0, 0, 40);  // a notch on the left, a bar along the top
  rt.ReplaceScene(content::BuildGamePlayScene);
  Frames(1);
  GameObject* hud = GameObject::Find("HUDCanvas/HUD");
  ASSERT_NE(hud, nullptr);
  auto* rect = hud->GetComponent<RectTransform>();
  ExpectNear(rect->screenRect(), {100, 0, 1180, 680});
  Screen::SetSize(1600, 900);
  Frames(1);
  ExpectNear(rect->screenRect(), {100, 0, 1500, 860});
}

TEST(SafeAreaOption, BadInsetsStopTheStartWithTheirForm) {
  for (const char* bad : {"10,20,30", "10,20,30,40,50", "a,0,0,0", "-5,0,0,0", "10,,0,0"}) {
    TempDir dir;
    GameRun run = RunGameScript(dir.path(), "state\n", {"--safe-area", bad});
    EXPECT_EQ(run.exitCode, 2) << bad;
    EXPECT_THAT(run.stderrText, ::testing::HasSubstr("--safe-area needs L,T,R,B")) << bad;
  }
  TempDir dir;
  GameRun ok = RunGameScript(dir.path(), "state\n", {"--safe-area", "44,0,44,21"});
  EXPECT_EQ(ok.exitCode, 0) << ok.stderrText;
}

}  // namespace
}  // namespace cs::test
