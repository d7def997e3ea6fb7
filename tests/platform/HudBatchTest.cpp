// The HUD as triangles: fill amounts crop images, buttons look pressed or unusable, inactive
// widgets draw nothing, children draw over parents and canvases stack by sorting order.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/render/HudBatch.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs::test {
namespace {

// Builds small widget trees, turns them into triangles and checks those triangles, with no window
// or GPU. A test makes a canvas, hangs images under it and calls Build, which batches whatever the
// runtime holds at that moment, so a widget can be changed and built again to compare. The checks
// read plain vertices: the colour of a quad tells which widget it came from, and the extent tells
// where it landed. The screen is set to 1920 by 1080 for each test and to 1280 by 720 after it.
class Hud : public RuntimeFixture {
 protected:
  Hud() { Screen::SetSize(1920, 1080); }
  ~Hud() override { Screen::SetSize(1280, 720); }
  GameObject& MakeCanvas(const char* name, int order = 0) {
    auto& go = GameObject::Create(name);
    go.AddComponent<Canvas>().sortingOrder = order;
    go.AddComponent<RectTransform>().Stretch();
    return go;
  }
  Image& MakeImage(const char* name, Transform& parent, Rect r, Color c) {
    auto& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    // With both anchors and the pivot on the parent's minimum corner, r is measured from that
    // corner and sizeDelta is the plain width and height.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    auto& img = go.AddComponent<Image>();
    img.color = c;
    return img;
  }
  HudGeometry Build() {
    HudGeometry g;
    HudBatcher(atlas, nullptr).Build(rt, g);
    return g;
  }
  // The quads' colours, in drawing order (six vertices a quad).
  static std::vector<Color> QuadColors(const HudGeometry& g) {
    std::vector<Color> out;
    // The first of a quad's six vertices speaks for the whole quad. Geometry without vertices
    // gives an empty list, so a test can expect "nothing drawn" by comparing lists.
    for (size_t i = 0; i + 5 < g.vertices.size(); i += 6) {
      const HudVertex& v = g.vertices[i];
      out.push_back({v.r, v.g, v.b, v.a});
    }
    return out;
  }
  static Rect Extent(const HudGeometry& g) {
    // The bounds start inside out so that the first vertex replaces all four. Without vertices the
    // width and height come out negative, so only call this on geometry that has some.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const HudVertex& v : g.vertices)
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
      y1 = std::max(y1, v.y);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  SpriteAtlas atlas{256};
};

TEST_F(Hud, FillAmountCropsTheImageTheWayItFills) {
  auto& canvas = MakeCanvas("HUD");
  auto icon = atlas.Add("bar", 100, 20, nullptr);
  Image& bar = MakeImage("bar", canvas.transform(), {100, 100, 400, 40}, Color::white());
  bar.sprite = icon;
  bar.type = ImageType::Filled;
  struct Case {
    FillMethod method;
    float amount;
    Rect extent;
  };
  // A quarter of 400 is 100 wide when filling sideways. A quarter of a radial fill covers one
  // quadrant around the image's centre (300, 120), hence 200 by 20 from the minimum corner.
  const Case cases[] = {{FillMethod::Horizontal, 0.25f, {100, 100, 100, 40}},
                        {FillMethod::Vertical, 0.5f, {100, 100, 400, 20}},
                        {FillMethod::Horizontal, 1.f, {100, 100, 400, 40}},
                        {FillMethod::Radial360, 1.f, {100, 100, 400, 40}},
                        {FillMethod::Radial360, 0.25f, {100, 100, 200, 20}}};
  for (const Case& c : cases) {
    bar.fillMethod = c.method;
    bar.SetFillAmount(c.amount);
    HudGeometry g = Build();
    Rect e = Extent(g);
    // No amount exceeds 1, so method times ten plus amount names each case without two of them
    // colliding.
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.amount);
    EXPECT_NEAR(e.x, c.extent.x, 0.01f);
    EXPECT_NEAR(e.y, c.extent.y, 0.01f);
    EXPECT_NEAR(e.width, c.extent.width, 0.01f);
    EXPECT_NEAR(e.height, c.extent.height, 0.01f);
  }
  // The texture is cropped with the quad, so the icon is not squashed.
  bar.fillMethod = FillMethod::Horizontal;
  bar.SetFillAmount(0.5f);
  HudGeometry g = Build();
  // Vertices 0 and 1 are the two ends of a horizontal edge. Half of the 100-pixel icon is 50
  // pixels of atlas width.
  float uWidth = g.vertices[1].u - g.vertices[0].u;
  EXPECT_NEAR(uWidth, 0.5f * 100 / atlas.width(), 1e-6f);
  bar.SetFillAmount(0);
  EXPECT_EQ(Build().quads, 0);
}

TEST_F(Hud, ButtonsLookPressedAndUnusable) {
  auto& canvas = MakeCanvas("HUD");
  Image& img = MakeImage("okButton", canvas.transform(), {0, 0, 100, 50}, Color{1, 0.8f, 0.2f});
  auto& button = img.gameObject().AddComponent<Button>();
  Color normal = QuadColors(Build()).at(0);
  EXPECT_EQ(normal, (Color{1, 0.8f, 0.2f}));
  button.OnPointerDown({});
  Color pressed = QuadColors(Build()).at(0);
  EXPECT_LT(pressed.r, normal.r);
  EXPECT_FLOAT_EQ(pressed.a, 1);
  // Released first, so that the next colour shows only the unusable look and not a leftover press.
  button.OnPointerUp({});
  button.interactable = false;
  Color unusable = QuadColors(Build()).at(0);
  EXPECT_LT(unusable.a, 0.75f);
  // A press on an unusable button does not show it pressed.
  button.OnPointerDown({});
  EXPECT_EQ(QuadColors(Build()).at(0), unusable);
}

TEST_F(Hud, InactiveWidgetsDrawNothingAndChildrenDrawOverParents) {
  auto& back = MakeCanvas("back", 0);
  auto& front = MakeCanvas("front", 5);
  // Each widget has its own colour, which serves as its name in the results. Grey and black belong
  // to the two that must not appear.
  const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, grey{0.5f, 0.5f, 0.5f},
      black = Color::black();
  // Made in this order on purpose: the front canvas's widgets exist before the back ones.
  MakeImage("popup", front.transform(), {0, 0, 10, 10}, blue);
  Image& panel = MakeImage("panel", back.transform(), {0, 0, 50, 50}, red);
  MakeImage("label", panel.transform(), {0, 0, 10, 10}, green);
  MakeImage("hidden", panel.transform(), {0, 0, 10, 10}, grey).gameObject().SetActive(false);
  Image& off = MakeImage("disabledImage", back.transform(), {0, 0, 10, 10}, black);
  off.SetEnabled(false);
  EXPECT_THAT(QuadColors(Build()), ::testing::ElementsAre(red, green, blue));

  // -1 sorts below the back canvas's 0, so blue moves from last to first while red and green keep
  // their parent-then-child order.
  front.GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_THAT(QuadColors(Build()), ::testing::ElementsAre(blue, red, green));
  // The label is still active itself, but goes with its parent.
  panel.gameObject().SetActive(false);
  EXPECT_THAT(QuadColors(Build()), ::testing::ElementsAre(blue));
}

TEST_F(Hud, ASliderWithoutPartsGetsAFillAndHandleAtItsValue) {
  auto& canvas = MakeCanvas("HUD");
  Image& track =
      MakeImage("volume", canvas.transform(), {100, 100, 400, 40}, Color{0.2f, 0.2f, 0.2f});
  auto& slider = track.gameObject().AddComponent<Slider>();
  slider.SetValue(0.25f);
  HudGeometry g = Build();
  ASSERT_EQ(g.quads, 3);  // track, fill, handle
  // Vertices 6 to 11 are the fill's quad. Its first three form a triangle that touches both the
  // left and the right edge, so their largest x is the right edge: 200 here.
  float fillRight = std::max({g.vertices[6].x, g.vertices[7].x, g.vertices[8].x});
  EXPECT_NEAR(fillRight, 100 + 400 * 0.25f, 0.01f);

  // A slider given its own fill and handle moves them and draws nothing extra.
  auto& fillGo = GameObject::Create("fill", &track.transform());
  // The fill has no Image, so it draws nothing itself and the one quad left is the track.
  auto& fill = fillGo.AddComponent<RectTransform>();
  slider.fillRect = Ref<RectTransform>(fill);
  slider.SetValue(0.75f);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.75f);
  EXPECT_EQ(Build().quads, 1);
}

}  // namespace
}  // namespace cs::test
