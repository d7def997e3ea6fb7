// The real window under a virtual display: the test scene is drawn, clicked and photographed,
// and the picture must show the sky at the top, the sunlit floor at the bottom and the HUD's
// title label where the HUD puts it, so a black, empty or half-drawn frame fails. The click on
// the HUD button goes through the whole path (SDL event, router, button) and turns it green.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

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

DemoRun RunDemo(const std::string& args) {
  // The sanitizers' leak check would blame the system's GL driver at exit, not our code.
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' '" +
                    std::string(CS_TOOLS_DIR) + "/render_demo' " + args + " 2>&1";
  DemoRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  r.status = pclose(p);
  return r;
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

}  // namespace
}  // namespace cs::test
