// Icons painted into the HUD atlas: each sprite's pixels land in its own rectangle and nowhere
// else, the atlas grows without moving sprites already placed, painting a name again reuses its
// place, a sprite is painted once its pixels are wanted and with its latest paint, and the canvas
// helpers paint what they say (origin lower-left).
#include <gmock/gmock.h>

#include "platform/log/Debug.h"
#include "platform/render/SpriteAtlas.h"

namespace cs::test {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(SpriteAtlas, SpritesGetTheirOwnPlacesAndKeepThemWhileItGrows) {
  SpriteAtlas atlas(64, 1024);
  std::vector<std::shared_ptr<const Sprite>> sprites;
  const int sizes[][2] = {{30, 30}, {10, 50},  {64, 20}, {5, 5},
                          {40, 12}, {100, 90}, {16, 16}, {33, 7}};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 8; ++i) {
      // Each sprite is filled with its own grey level, to find stray pixels.
      int id = round * 8 + i + 1;
      float level = static_cast<float>(id) / 255.f;
      auto s =
          atlas.Add("s" + std::to_string(id), sizes[i][0], sizes[i][1], [level](SpriteCanvas& c) {
            c.Clear(Color{level, level, level, 1});
          });
      ASSERT_TRUE(s) << id;
      sprites.push_back(s);
    }
    // Paint this round now, so the next round's growing moves painted pixels too.
    atlas.pixels();
  }
  EXPECT_GT(atlas.width() * atlas.height(), 64 * 64) << "the atlas had to grow";
  for (size_t a = 0; a < sprites.size(); ++a) {
    Rect ra = sprites[a]->atlasRect;
    EXPECT_FALSE(Overlap(ra, atlas.whiteRect())) << sprites[a]->name;
    for (size_t b = a + 1; b < sprites.size(); ++b)
      EXPECT_FALSE(Overlap(ra, sprites[b]->atlasRect))
          << sprites[a]->name << " and " << sprites[b]->name;
    // After all the growing, every pixel inside still holds the sprite's own level.
    Color want =
        Color::FromBytes(static_cast<int>(a + 1), static_cast<int>(a + 1), static_cast<int>(a + 1));
    for (int y = static_cast<int>(ra.y); y < static_cast<int>(ra.yMax()); ++y)
      for (int x = static_cast<int>(ra.x); x < static_cast<int>(ra.xMax()); ++x)
        ASSERT_EQ(atlas.GetPixel(x, y), want) << sprites[a]->name << " at " << x << "," << y;
  }
  EXPECT_EQ(atlas.GetPixel(1, 1), Color::white());
}

TEST(SpriteAtlas, PaintingANameAgainReusesItsPlace) {
  SpriteAtlas atlas(128);
  auto first = atlas.Add("milk", 20, 20, [](SpriteCanvas& c) { c.Clear(Color{1, 0, 0}); });
  uint64_t revision = atlas.revision();
  auto again = atlas.Add("milk", 20, 20, [](SpriteCanvas& c) { c.Clear(Color{0, 0, 1}); });
  EXPECT_EQ(first, again);
  EXPECT_GT(atlas.revision(), revision);
  EXPECT_EQ(
      atlas.GetPixel(static_cast<int>(first->atlasRect.x), static_cast<int>(first->atlasRect.y)),
      (Color{0, 0, 1}));
  auto resized = atlas.Add("milk", 30, 10, nullptr, 2);
  EXPECT_NE(resized->atlasRect, first->atlasRect);
  EXPECT_EQ(atlas.Find("milk"), resized);
  EXPECT_EQ(resized->size, (Vector2{15, 5}));
  EXPECT_EQ(atlas.spriteCount(), 1u);
  EXPECT_EQ(atlas.Find("bread"), nullptr);
}

TEST(SpriteAtlas, ASpriteIsPaintedWhenThePixelsAreReadWithItsLatestPaint) {
  SpriteAtlas atlas(64);
  int painted = 0;
  auto milk = atlas.Add("milk", 8, 8, [&painted](SpriteCanvas& c) {
    ++painted;
    c.Clear(Color{1, 0, 0});
  });
  ASSERT_TRUE(milk);
  EXPECT_EQ(milk->atlasRect.width, 8.f);
  EXPECT_EQ(painted, 0) << "nothing reads the pixels yet";
  atlas.Add("milk", 8, 8, [&painted](SpriteCanvas& c) {
    painted += 10;
    c.Clear(Color{0, 1, 0});
  });
  int x = static_cast<int>(milk->atlasRect.x), y = static_cast<int>(milk->atlasRect.y);
  EXPECT_EQ(atlas.GetPixel(x, y), (Color{0, 1, 0}));
  EXPECT_EQ(atlas.GetPixel(1, 1), Color::white());
  EXPECT_EQ(painted, 10) << "only the latest paint runs";
  atlas.pixels();
  EXPECT_EQ(painted, 10) << "and only once";
}

TEST(SpriteAtlas, AFullAtlasRefusesWithoutBreakingOthers) {
  SpriteAtlas atlas(32, 64);
  auto fits = atlas.Add("fits", 20, 20, nullptr);
  EXPECT_TRUE(fits);
  LogCapture log;
  EXPECT_EQ(atlas.Add("huge", 100, 100, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("The sprite atlas is full (64x64); sprite 'huge' was not added"));
  EXPECT_EQ(atlas.Find("fits"), fits);
}

TEST(SpriteCanvas, ShapesPaintWhereTheySayWithTheOriginBottomLeft) {
  SpriteCanvas c(40, 20);
  c.FillRect({0, 0, 10, 5}, Color{1, 0, 0});
  EXPECT_EQ(c.GetPixel(2, 2), (Color{1, 0, 0}));
  EXPECT_EQ(c.GetPixel(2, 10), Color::clear());
  c.FillCircle({30, 10}, 6, Color{0, 1, 0});
  EXPECT_EQ(c.GetPixel(30, 10), (Color{0, 1, 0}));
  EXPECT_EQ(c.GetPixel(30, 17).a, 0.f);
  c.FillRoundedRect({12, 2, 10, 16}, 5, Color{0, 0, 1});
  EXPECT_EQ(c.GetPixel(17, 10), (Color{0, 0, 1}));
  EXPECT_LT(c.GetPixel(12, 2).a, 0.5f) << "the corner is rounded off";
  // Half-transparent paint over opaque paint blends.
  c.FillRect({0, 0, 10, 5}, Color{0, 0, 1, 0.5f});
  Color mixed = c.GetPixel(2, 2);
  EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(mixed.a, 1.f);
}

}  // namespace
}  // namespace cs::test
