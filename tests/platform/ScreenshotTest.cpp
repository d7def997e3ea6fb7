// The real window under a virtual display: the test scene is drawn, clicked and photographed,
// and the picture must show the sky at the top, the sunlit floor at the bottom and the HUD's
// title label where the HUD puts it, so a black, empty or half-drawn frame fails. The click on
// the HUD button goes through the whole path (SDL event, router, button) and turns it green.
// The game itself is photographed too, at the start of play in front of the store: sky, walls,
// pavement and the HUD's top bar must each be where they belong, so a frame the scene builders
// or the renderer left blank or half-drawn fails. And a rack level stocked by hand shows its
// price tag to a player standing in front of it, and the rack hides the tags from behind.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "GameProcess.h"
#include "TempDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace cs::test {
namespace {

struct Pixel {
  float r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& file) {
    unsigned char* data = stbi_load(file.c_str(), &w_, &h_, &n_, 3);
    if (data) px_.assign(data, data + static_cast<size_t>(w_) * static_cast<size_t>(h_) * 3);
    stbi_image_free(data);
  }
  bool ok() const { return !px_.empty(); }
  int width() const { return w_; }
  int height() const { return h_; }
  // Share of the pixels in a region (fractions of the picture, measured from its top-left)
  // that pass a test.
  float Share(float x0, float y0, float x1, float y1,
              const std::function<bool(Pixel)>& test) const {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(y0 * static_cast<float>(h_));
         y < static_cast<int>(y1 * static_cast<float>(h_)); ++y)
      for (int x = static_cast<int>(x0 * static_cast<float>(w_));
           x < static_cast<int>(x1 * static_cast<float>(w_)); ++x) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 3;
        hits += test({px_[i] / 255.f, px_[i + 1] / 255.f, px_[i + 2] / 255.f});
        ++all;
      }
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
  }

 private:
  int w_ = 0, h_ = 0, n_ = 0;
  std::vector<unsigned char> px_;
};

struct DemoRun {
  int status = -1;
  std::string out;
};

// Runs `command` (already quoted for the shell) in a fresh virtual display and collects its
// standard output and error.
DemoRun RunOnVirtualDisplay(const std::string& command) {
  // The sanitizers' leak check would blame the system's GL driver at exit, not our code.
  std::string cmd =
      "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " + command + " 2>&1";
  DemoRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  r.status = pclose(p);
  return r;
}

DemoRun RunDemo(const std::string& args) {
  return RunOnVirtualDisplay("'" + std::string(CS_TOOLS_DIR) + "/render_demo' " + args);
}

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed (package xvfb); the window cannot be tested";
  }
  TempDir dir;
};

// Regions of the 16:9 test scene, as fractions of the picture from its top-left corner.
constexpr float kSky[] = {0.55f, 0.03f, 0.95f, 0.20f};
constexpr float kFloor[] = {0.40f, 0.86f, 0.70f, 0.97f};
constexpr float kTitle[] = {0.03f, 0.05f, 0.40f, 0.16f};
constexpr float kButtonEdge[] = {0.757f, 0.82f, 0.775f, 0.92f};

float Share(const Picture& p, const float (&r)[4], const std::function<bool(Pixel)>& test) {
  return p.Share(r[0], r[1], r[2], r[3], test);
}

TEST_F(Screenshot, TheWindowShowsSkyLitFloorAndTheHudAndTheButtonAnswersAClick) {
  auto file = (dir / "day.png").string();
  // The button's middle at 640x360: 60 px from the right and bottom edges at 1920x1080, 420 x 160.
  DemoRun run = RunDemo("--frames 30 --size 640 360 --click 550 46 --screenshot '" + file + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::HasSubstr("clicks 1"));
  Picture pic(file);
  ASSERT_TRUE(pic.ok()) << "no PNG at " << file << "\n" << run.out;
  EXPECT_EQ(pic.width(), 640);
  EXPECT_EQ(pic.height(), 360);

  EXPECT_GT(Share(pic, kSky, [](Pixel p) { return p.b > 0.55f && p.b > p.r + 0.1f; }), 0.9f)
      << "a blue sky at the top";
  // Lit: the floor's colour times sunlight, well above what the ambient light alone gives.
  EXPECT_GT(Share(pic, kFloor, [](Pixel p) { return p.r > 0.55f && p.r > p.b + 0.1f; }), 0.9f)
      << "a sunlit floor at the bottom";
  auto panel = [](Pixel p) { return p.r < 0.25f && p.b < 0.35f && p.b > p.r; };
  auto white = [](Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; };
  auto amber = [](Pixel p) { return p.r > 0.8f && p.g > 0.6f && p.b < 0.45f; };
  EXPECT_GT(Share(pic, kTitle, panel), 0.4f) << "the title panel";
  EXPECT_GT(Share(pic, kTitle, white), 0.03f) << "white title letters";
  EXPECT_GT(Share(pic, kTitle, amber), 0.02f) << "the rich-text coloured word";
  EXPECT_GT(Share(pic, kButtonEdge, [](Pixel p) { return p.g > p.r + 0.2f; }), 0.9f)
      << "the clicked button turned green";
}

TEST_F(Screenshot, TheSkyTextureChangesTheSkyAndAnUnclickedButtonStaysYellow) {
  auto file = (dir / "night.png").string();
  DemoRun run = RunDemo("--frames 5 --size 480 270 --sky 3 --screenshot '" + file + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::HasSubstr("clicks 0"));
  Picture pic(file);
  ASSERT_TRUE(pic.ok()) << run.out;
  EXPECT_GT(Share(pic, kSky, [](Pixel p) { return p.r + p.g + p.b < 0.5f; }), 0.9f)
      << "a night sky";
  EXPECT_GT(Share(pic, kButtonEdge, [](Pixel p) { return p.r > 0.8f && p.g > 0.6f && p.b < 0.4f; }),
            0.9f);
}

// The game's first view of the store at 640x360, looking at the front from the pavement.
constexpr float kStoreSky[] = {0.30f, 0.113f, 0.90f, 0.127f};  // under the top bar
constexpr float kStoreWall[] = {0.00f, 0.23f, 0.30f, 0.32f};   // the front wall, left of the door
constexpr float kPavement[] = {0.30f, 0.76f, 0.95f, 0.97f};    // right of the joystick
// The double-speed offer's face, left of its icon.
constexpr float kTopButtons[] = {0.016f, 0.035f, 0.03f, 0.075f};
constexpr float kClockPanel[] = {0.71f, 0.02f, 0.84f, 0.09f};

struct Mean {
  float r = 0, g = 0, b = 0;
};

Mean MeanOf(const Picture& p, const float (&r)[4]) {
  Mean m;
  float n = 0;
  p.Share(r[0], r[1], r[2], r[3], [&](Pixel px) {
    m.r += px.r, m.g += px.g, m.b += px.b, n += 1;
    return true;
  });
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

float Difference(Mean a, Mean b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Colours in the whole picture, each channel cut to 16 levels.
size_t DistinctColours(const Picture& p) {
  std::set<int> seen;
  p.Share(0, 0, 1, 1, [&](Pixel px) {
    seen.insert(static_cast<int>(px.r * 15.f + 0.5f) * 256 +
                static_cast<int>(px.g * 15.f + 0.5f) * 16 + static_cast<int>(px.b * 15.f + 0.5f));
    return true;
  });
  return seen.size();
}

TEST_F(Screenshot, TheGameShowsTheStoreFrontUnderTheSkyWithTheHudsTopBar) {
  const auto data = dir / "data";
  const auto file = (dir / "store.png").string();
  const auto script = dir / "shot.txt";
  // Past the tutorial, so the HUD's buttons are live (yellow) and no hint covers the view; at
  // nine, under the blue sky of the day.
  WriteBytes(script,
             "pref set tutsDone int 1\nscene GamePlay\nframes 5\nclock 9 0\nwait 2\nscreenshot " +
                 file + "\nquit\n");
  DemoRun run = RunOnVirtualDisplay("'" + std::string(CS_GAME_BINARY) +
                                    "' --seed 7 --width 640 "
                                    "--height 360 --data-dir '" +
                                    data.string() + "' --script '" + script.string() + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  Picture pic(file);
  ASSERT_TRUE(pic.ok()) << "no PNG at " << file << "\n" << run.out;
  ASSERT_EQ(pic.width(), 640);
  ASSERT_EQ(pic.height(), 360);

  EXPECT_GT(DistinctColours(pic), 40u) << "a drawn scene, not a blank or flat frame";
  EXPECT_GT(Share(pic, kStoreSky, [](Pixel p) { return p.b > 0.8f && p.b > p.r + 0.15f; }), 0.8f)
      << "the sky above the store";
  EXPECT_GT(Share(pic, kStoreWall,
                  [](Pixel p) { return p.r > 0.85f && p.g > 0.8f && p.b > 0.75f && p.r > p.b; }),
            0.9f)
      << "the store's light front wall";
  EXPECT_GT(
      Share(pic, kPavement, [](Pixel p) { return p.r > 0.7f && p.r < 0.95f && p.r > p.b + 0.04f; }),
      0.9f)
      << "the pavement in front of the store";
  const Mean sky = MeanOf(pic, kStoreSky), wall = MeanOf(pic, kStoreWall);
  const Mean pavement = MeanOf(pic, kPavement);
  EXPECT_GT(Difference(sky, wall), 0.3f);
  EXPECT_GT(Difference(sky, pavement), 0.3f);
  EXPECT_GT(Difference(wall, pavement), 0.15f) << "the wall stands out from the pavement";

  EXPECT_GT(
      Share(pic, kTopButtons, [](Pixel p) { return p.r > 0.8f && p.g > 0.6f && p.b < 0.45f; }),
      0.8f)
      << "the top bar's yellow buttons";
  EXPECT_GT(Share(pic, kClockPanel, [](Pixel p) { return p.r < 0.3f && p.b < 0.45f && p.b > p.r; }),
            0.5f)
      << "the clock's dark panel";
  EXPECT_GT(
      Share(pic, kClockPanel, [](Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }),
      0.03f)
      << "the clock's white digits";
}

// The level's tag at 1280x720 from where "goto Rack2/Shelf3" stands the player, as fractions of
// the picture from its top-left corner: the price, and the product's icon left of it.
constexpr float kTagPrice[] = {0.49f, 0.685f, 0.55f, 0.715f};
constexpr float kTagIcon[] = {0.448f, 0.685f, 0.47f, 0.715f};
// Behind the rack, looking at its back where the tags hang on the other side.
constexpr float kRackBack[] = {0.30f, 0.30f, 0.70f, 0.95f};

TEST_F(Screenshot, AStockedLevelsPriceTagReadsDarkOnWhiteInFrontOfTheRackAndIsHiddenBehindIt) {
  const auto data = dir / "data";
  const auto front = (dir / "front.png").string(), back = (dir / "back.png").string();
  const auto script = dir / "tags.txt";
  // Window frames run at the machine's pace, so each step gets frames enough for its animation;
  // one more press than the box holds covers a press that lands while the last product flies.
  WriteBytes(script,
             // The free offers' notices are closed, as a player closes them: one at a time, as
             // they come.
             "pref set tutsDone int 1\nscene GamePlay\nframes 2\npress notificationPopUpClose\n"
             "frames 1\npress furNotificationPopUpClose\nspawn box Hulk_Head\nwait 2\n"
             "goto Box(Clone)\nframes 10\npress _interractButton\nframes 30\n"
             "press _openBoxButton\nframes 30\ngoto Rack2/Shelf3\nframes 10\n" +
                 Repeat("press _interractButton\nframes 12\n", 9) +
                 "frames 60\nshelf Fittings/Rack2/Shelf3\n"
                 // The empty box goes into the bin, so the player's hands are free of it.
                 "goto 8.2 7.7\naim Computer\nframes 10\npress _throwButton\nwait 1.5\nstate\n"
                 "goto Rack2/Shelf3\nframes 10\nscreenshot " +
                 front + "\ngoto -1.5 9.6\naim Fittings/Rack2/Shelf3\nframes 10\nscreenshot " +
                 back + "\nquit\n");
  DemoRun run = RunOnVirtualDisplay("'" + std::string(CS_GAME_BINARY) +
                                    "' --seed 7 --width 1280 --height 720 --data-dir '" +
                                    data.string() + "' --script '" + script.string() + "'");
  ASSERT_EQ(run.status, 0) << run.out;
  Picture pic(front);
  ASSERT_TRUE(pic.ok()) << "no PNG at " << front << "\n" << run.out;
  ASSERT_EQ(pic.width(), 1280);
  ASSERT_EQ(pic.height(), 720);

  auto white = [](Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; };
  auto dark = [](Pixel p) { return p.r < 0.3f && p.g < 0.3f && p.b < 0.3f; };
  EXPECT_GT(Share(pic, kTagPrice, white), 0.4f) << "the tag's white card\n" << run.out;
  EXPECT_GT(Share(pic, kTagPrice, dark), 0.08f) << "the price's dark letters\n" << run.out;
  EXPECT_GT(Share(pic, kTagIcon, [](Pixel p) { return p.g > p.r + 0.15f && p.g > p.b + 0.15f; }),
            0.3f)
      << "the stocked product's green icon on the tag\n"
      << run.out;

  Picture behind(back);
  ASSERT_TRUE(behind.ok()) << "no PNG at " << back << "\n" << run.out;
  EXPECT_LT(Share(behind, kRackBack, white), 0.005f) << "no tag shows through the rack's back";
}

}  // namespace
}  // namespace cs::test
