// Cards standing in the scene as world triangles: a card covers its size where its object stands
// and reads the right way round from its printed side; hidden cards and widgets draw nothing;
// cards out of view are culled and the rest come furthest first; letters are rasterised at the
// size they cover on screen; and a card is never part of the HUD.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

#include "RuntimeFixture.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/WorldCanvasBatch.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/HudOrder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs::test {
namespace {

// Each test places cards and a camera, has the batcher build triangles from the scene, and checks
// the vertices in world space or projected back to the screen. Nothing is actually drawn.
class Cards : public RuntimeFixture {
 protected:
  Cards() {
    Screen::SetSize(1280, 720);
    auto& go = GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    camera = &go.AddComponent<Camera>();
  }
  void Look(Vector3 from, float yaw) {
    camera->transform().SetPosition(from);
    camera->transform().SetEulerAngles({0, yaw, 0});
  }
  WorldCanvasView View(int mask = -1) const {
    // The projection's [1][1] entry times half the screen height gives the pixels one metre covers
    // at a distance of one metre. With a 90 degree vertical field of view the entry is 1, which
    // makes 360 pixels.
    Matrix4x4 p = camera->projectionMatrix();
    return {p * camera->viewMatrix(), camera->transform().position(), camera->transform().forward(),
            p.m[1][1] * 720 / 2, mask};
  }
  // A price tag's shape: 300 x 100 canvas units at a millimetre each, white, with an icon at
  // its left end.
  GameObject& Card(const char* name, Vector3 at, float yaw, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.transform().SetPosition(at);
    go.transform().SetEulerAngles({0, yaw, 0});
    // Turns canvas units into metres, so 300 x 100 units become a card 0.3 m wide and 0.1 m tall.
    go.transform().SetLocalScale({0.001f, 0.001f, 0.001f});
    auto& canvas = go.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.referenceResolution = {300, 100};
    go.AddComponent<RectTransform>().Stretch();
    // The order of these two children matters: the background is quad 0 and child 0, the icon quad
    // 1 and child 1, and the tests pick them out by those numbers.
    Widget("background", go.transform(), {0, 0}, {1, 1}, {}, {}).AddComponent<Image>();
    Widget("icon", go.transform(), {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80})
        .AddComponent<Image>()
        .color = Color{0.2f, 0.8f, 0.2f};
    return go;
  }
  static GameObject& Widget(const char* name, Transform& parent, Vector2 min, Vector2 max,
                            Vector2 position, Vector2 size) {
    auto& go = GameObject::Create(name, &parent);
    auto& r = go.AddComponent<RectTransform>();
    r.SetAnchors(min, max);
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return go;
  }
  WorldCanvasGeometry Build(GlyphCache* glyphs = nullptr, int mask = -1) {
    WorldCanvasGeometry g;
    WorldCanvasBatcher(atlas, glyphs).Build(rt, View(mask), g);
    return g;
  }
  // The quads' vertices, six a quad, in drawing order.
  static std::vector<WorldCanvasVertex> Quad(const WorldCanvasGeometry& g, size_t index) {
    // The index must be below g.quads. Quad 2, for example, is made of vertices 12 to 17.
    return {g.vertices.begin() + static_cast<long>(index * 6),
            g.vertices.begin() + static_cast<long>(index * 6 + 6)};
  }
  static Bounds Extent(const std::vector<WorldCanvasVertex>& vs) {
    Bounds b;
    for (const WorldCanvasVertex& v : vs) b.Encapsulate(Vector3{v.x, v.y, v.z});
    return b;
  }
  float ScreenX(const std::vector<WorldCanvasVertex>& vs) const {
    return camera->WorldToScreenPoint(Extent(vs).center()).x;
  }

  Camera* camera = nullptr;
  SpriteAtlas atlas{256};
};

TEST_F(Cards, ACardCoversItsSizeWhereItStandsAndReadsLeftToRightFromItsPrintedSide) {
  struct Case {
    const char* view;
    Vector3 card;
    float cardYaw;
    Vector3 eye;
    float eyeYaw;
  };
  for (const Case& c : {Case{"looking north", {0, 1, 2}, 0, {0, 1, 0}, 0},
                        Case{"a shelf's tag, turned to face south", {0, 1, 2}, 180, {0, 1, 4}, 180},
                        Case{"looking east", {3, 1, 0}, 90, {0, 1, 0}, 90}}) {
    SCOPED_TRACE(c.view);
    auto& card = Card("tag", c.card, c.cardYaw);
    Look(c.eye, c.eyeYaw);
    WorldCanvasGeometry g = Build();
    ASSERT_EQ(g.quads, 2);
    ASSERT_EQ(g.vertices.size(), 12u);
    Bounds back = Extent(Quad(g, 0));
    EXPECT_NEAR(back.center().x, c.card.x, 1e-4f);
    EXPECT_NEAR(back.center().y, c.card.y, 1e-4f);
    EXPECT_NEAR(back.center().z, c.card.z, 1e-4f);
    EXPECT_NEAR(back.size().y, 0.1f, 1e-4f);
    // The width lies along x for a card turned by 0 or 180 degrees and along z for one turned by
    // 90, so the larger side is compared with 0.3 and the smaller with 0.
    EXPECT_NEAR(std::max(back.size().x, back.size().z), 0.3f, 1e-4f);
    EXPECT_NEAR(std::min(back.size().x, back.size().z), 0.f, 1e-4f) << "flat in its plane";
    // The icon is at the card's left end as the viewer sees it, not mirrored to the right.
    EXPECT_LT(ScreenX(Quad(g, 1)), ScreenX(Quad(g, 0)) - 20);
    // Hides this card before the next case, whose Build would otherwise find the quads of both.
    card.SetActive(false);
  }
}

TEST_F(Cards, HiddenCardsAndWidgetsDrawNothing) {
  Look({0, 1, 0}, 0);
  auto& box = GameObject::Create("box");
  auto& label = Card("label", {0, 1, 2}, 0, &box.transform());
  ASSERT_EQ(Build().canvases, 1);

  // hide takes true to hide and false to show again, so the cases can share one card and leave it
  // as they found it. quads is what remains while hidden: 1 when just the icon is gone, since the
  // background still draws.
  struct Case {
    const char* what;
    std::function<void(bool)> hide;
    int quads;
  };
  GameObject& icon = label.transform().GetChild(1).gameObject();
  for (const Case& c : {
           Case{"the label switched off", [&](bool h) { label.SetActive(!h); }, 0},
           Case{"the box it is on switched off", [&](bool h) { box.SetActive(!h); }, 0},
           Case{"its canvas disabled",
                [&](bool h) { label.GetComponent<Canvas>()->SetEnabled(!h); }, 0},
           Case{"its icon switched off", [&](bool h) { icon.SetActive(!h); }, 1},
           Case{"its icon's image disabled",
                [&](bool h) { icon.GetComponent<Image>()->SetEnabled(!h); }, 1},
       }) {
    SCOPED_TRACE(c.what);
    c.hide(true);
    EXPECT_EQ(Build().quads, c.quads);
    c.hide(false);
    EXPECT_EQ(Build().quads, 2) << "shown again";
  }
  label.SetLayer(5);
  // The mask has one bit for each layer: ~(1 << 5) takes them all but layer 5, and 1 << 5 takes
  // that one alone.
  EXPECT_EQ(Build(nullptr, ~(1 << 5)).quads, 0) << "on a layer the camera leaves out";
  EXPECT_EQ(Build(nullptr, 1 << 5).quads, 2);
}

// The cards are made in an order that is neither near to far nor far to near, so a sorted result
// cannot come from the order of creation.
TEST_F(Cards, CardsOutOfViewAreCulledAndTheRestComeFurthestFirst) {
  Look({0, 1, 0}, 0);
  Card("near", {0, 1, 2}, 0);
  Card("behind the camera", {0, 1, -3}, 0);
  Card("far", {0.5f, 1, 6}, 0);
  Card("off to the side", {40, 1, 5}, 0);
  Card("middle", {-0.5f, 1, 4}, 0);
  WorldCanvasGeometry g = Build();
  EXPECT_EQ(g.canvases, 3);
  EXPECT_EQ(g.culled, 2);
  ASSERT_EQ(g.quads, 6);
  // Each card adds two quads, so quads 0, 2 and 4 are the backgrounds of the three cards left, at
  // 6, 4 and 2 m.
  EXPECT_NEAR(Extent(Quad(g, 0)).center().z, 6, 1e-4f);
  EXPECT_NEAR(Extent(Quad(g, 2)).center().z, 4, 1e-4f);
  EXPECT_NEAR(Extent(Quad(g, 4)).center().z, 2, 1e-4f);
}

// Steps are powers of 2^(1/4), rounded up: 1.05 goes to 1.18921, while 0.9 goes to 1 because the
// step below is about 0.84. Results stay between 1/32 and 4, and 0, which has no logarithm, gives
// the lower bound.
TEST(CardGlyphScale, IsAtLeastTheScreenSizeInQuarterOctaveStepsWithinBounds) {
  struct Case {
    float screenPixelsPerUnit, scale;
  };
  for (const Case& c :
       {Case{1, 1}, Case{0.9f, 1}, Case{1.05f, 1.18921f}, Case{0.5f, 0.5f}, Case{0.3f, 0.35355f},
        Case{100, 4}, Case{0.001f, 1.f / 32}, Case{0, 1.f / 32}}) {
    SCOPED_TRACE(c.screenPixelsPerUnit);
    EXPECT_NEAR(WorldCanvasBatcher::GlyphScale(c.screenPixelsPerUnit), c.scale, 1e-4f);
  }
}

TEST_F(Cards, LettersAreRasterisedAtTheSizeTheyCoverOnScreen) {
  std::string error;
  auto fonts = FontSet::Load(&error);
  if (!fonts) GTEST_SKIP() << "no font: " << error;
  GlyphCache glyphs(*fonts);
  Look({0, 1, 0}, 0);
  auto& card = Card("tag", {0, 1, 1}, 0);
  auto& price = Widget("price", card.transform(), {0.33f, 0}, {1, 1}, {}, {}).AddComponent<Text>();
  price.text = "1.80$";
  price.fontSize = 54;
  price.color = Color::black();
  for (float distance : {0.7f, 1.5f, 3.f, 6.f}) {
    SCOPED_TRACE(distance);
    card.transform().SetPosition({0, 1, distance});
    WorldCanvasGeometry g = Build(&glyphs);
    int letters = 0;
    for (size_t q = 0; q < static_cast<size_t>(g.quads); ++q) {
      std::vector<WorldCanvasVertex> quad = Quad(g, q);
      // The glyph value marks letters; the background and the icon have none and are passed over.
      if (quad[0].glyph < 0.5f) continue;
      ++letters;
      Bounds world = Extent(quad);
      // Projects the letter's top and bottom at the same x and z, so the difference is its height
      // in screen pixels.
      float onScreen = camera->WorldToScreenPoint(world.max).y -
                       camera->WorldToScreenPoint({world.max.x, world.min.y, world.max.z}).y;
      float v0 = 1, v1 = 0;
      for (const WorldCanvasVertex& v : quad) v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
      // The share of the glyph texture's height that the quad covers, times that height, is the
      // number of bitmap rows behind the letter.
      float raster = (v1 - v0) * static_cast<float>(glyphs.height());
      EXPECT_GE(raster, onScreen * 0.95f) << "a bitmap smaller than the letter on screen blurs";
      // Rounding the scale up by a quarter octave can enlarge a letter by at most about 1.19, and
      // the rest is room for whole pixel rows.
      EXPECT_LE(raster, onScreen * 1.25f + 1) << "a bitmap much bigger than it shimmers";
    }
    EXPECT_EQ(letters, 5);
  }
}

TEST_F(Cards, ACardIsNotPartOfTheHud) {
  Look({0, 1, 0}, 0);
  auto& card = Card("tag", {0, 1, 2}, 0);
  auto& hud = GameObject::Create("HUD");
  hud.AddComponent<Canvas>();
  hud.AddComponent<RectTransform>().Stretch();
  Widget("button", hud.transform(), {0, 0}, {0, 0}, {100, 100}, {100, 100}).AddComponent<Image>();

  std::vector<HudEntry> order = HudDrawOrder(rt);
  // Without an entry for the HUD's own widgets the loop below would pass without checking
  // anything.
  ASSERT_FALSE(order.empty());
  for (const HudEntry& e : order)
    EXPECT_FALSE(e.object == &card || e.object->transform().parent() == &card.transform())
        << e.object->name() << " is drawn flat on the screen and takes pointer presses";
  HudGeometry flat;
  HudBatcher(atlas, nullptr).Build(rt, flat);
  EXPECT_EQ(flat.quads, 1) << "only the HUD's own button";
  // The same card must still be drawn in the world, so it was left out of the HUD and not lost.
  EXPECT_EQ(Build().quads, 2);
}

}  // namespace
}  // namespace cs::test
