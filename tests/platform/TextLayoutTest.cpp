// Labels laid out with the system font: the nine alignments put the text where asked, long text
// wraps at spaces inside its rectangle, rich-text colours reach the glyphs, and a glyph cache that
// fills up in the middle of a label still gives a complete label. A missing font is an error that
// names the file.
#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

#include "TempDir.h"
#include "platform/render/TextLayout.h"

namespace cs::test {
namespace {

class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    fonts = FontSet::Load(&error);
    if (!fonts) GTEST_SKIP() << "no system font: " << error;
    glyphs = std::make_unique<GlyphCache>(*fonts);
  }
  TextLayoutResult Lay(const std::string& text, Rect rect, TextAnchor a = TextAnchor::MiddleCenter,
                       int size = 24) {
    TextStyle st;
    st.pixelSize = size;
    st.alignment = a;
    return LayoutText(text, st, rect, *glyphs);
  }
  static Rect Ink(const TextLayoutResult& r) {
    Rect out{1e9f, 1e9f, 0, 0};
    float x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& q : r.quads) {
      out.x = std::min(out.x, q.screen.x), out.y = std::min(out.y, q.screen.y);
      x1 = std::max(x1, q.screen.xMax()), y1 = std::max(y1, q.screen.yMax());
    }
    out.width = x1 - out.x, out.height = y1 - out.y;
    return out;
  }
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<GlyphCache> glyphs;
};

TEST_F(Layout, TheNineAlignmentsPlaceTheTextInItsRectangle) {
  const Rect box{100, 200, 400, 120};
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 1, 0},
                        {TextAnchor::UpperRight, 2, 0},   {TextAnchor::MiddleLeft, 0, 1},
                        {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
                        {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::LowerCenter, 1, 2},
                        {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    Rect ink = Ink(Lay("Hello", box, c.anchor));
    SCOPED_TRACE(static_cast<int>(c.anchor));
    ASSERT_GT(ink.width, 30);
    const float x[] = {ink.x - box.x, ink.center().x - box.center().x, ink.xMax() - box.xMax()};
    const float y[] = {ink.yMax() - box.yMax(), ink.center().y - box.center().y, ink.y - box.y};
    EXPECT_NEAR(x[c.column], 0, 4);
    EXPECT_NEAR(y[c.row], 0, 8);
  }
}

TEST_F(Layout, LongTextWrapsAtSpacesAndKeepsInsideItsWidth) {
  const Rect narrow{0, 0, 150, 400};
  TextLayoutResult r = Lay("Milk Bread Cheese Apples Coffee", narrow, TextAnchor::UpperLeft);
  EXPECT_GE(r.lines, 3);
  Rect ink = Ink(r);
  EXPECT_LE(ink.xMax(), narrow.xMax() + 1);
  // Five words, no letters lost to wrapping.
  EXPECT_EQ(r.quads.size(), std::string("MilkBreadCheeseApplesCoffee").size());

  TextStyle noWrap;
  noWrap.pixelSize = 24;
  noWrap.wrap = false;
  EXPECT_EQ(LayoutText("Milk Bread Cheese Apples Coffee", noWrap, narrow, *glyphs).lines, 1);
  EXPECT_EQ(Lay("one\ntwo\nthree", {0, 0, 500, 400}).lines, 3);
}

// A product's name on a narrow row stays whole on one line and is drawn smaller to fit, rather
// than broken in two; a name that fits keeps its size.
TEST_F(Layout, AShrinkingLabelStaysOnOneLineInsideItsRectangle) {
  TextStyle st;
  st.pixelSize = 40;
  st.shrinkToFit = true;
  st.alignment = TextAnchor::MiddleLeft;
  struct Case {
    const char* text;
    Rect rect;
  };
  const Case cases[] = {
      {"Chocolate Bar", {0, 0, 120, 60}},
      {"Hulk_Head", {0, 0, 90, 60}},
      {"Spring Water Six Pack Large", {0, 0, 200, 80}},
      {"Chocolate Bar", {0, 0, 600, 20}},  // too short for the size: shrinks to the height
  };
  for (const Case& c : cases) {
    TextLayoutResult r = LayoutText(c.text, st, c.rect, *glyphs);
    EXPECT_EQ(r.lines, 1) << c.text;
    EXPECT_LE(r.bounds.width, c.rect.width + 0.5f) << c.text;
    EXPECT_LE(r.bounds.height, c.rect.height + 0.5f) << c.text;
    size_t letters = 0;
    for (char ch : std::string(c.text)) letters += ch != ' ';
    EXPECT_EQ(r.quads.size(), letters) << c.text << ": no letter lost";
  }
  TextLayoutResult roomy = LayoutText("Chocolate Bar", st, {0, 0, 800, 100}, *glyphs);
  st.shrinkToFit = false;
  TextLayoutResult plain = LayoutText("Chocolate Bar", st, {0, 0, 800, 100}, *glyphs);
  EXPECT_EQ(roomy.bounds.width, plain.bounds.width) << "a name that fits keeps its size";
}

TEST_F(Layout, RichTextColoursBoldAndSizesReachTheGlyphs) {
  TextLayoutResult r = Lay("<color=#ff0000>AB</color>CD", {0, 0, 400, 100});
  ASSERT_EQ(r.quads.size(), 4u);
  EXPECT_EQ(r.quads[0].color, Color::FromBytes(255, 0, 0));
  EXPECT_EQ(r.quads[1].color, Color::FromBytes(255, 0, 0));
  EXPECT_EQ(r.quads[2].color, Color::white());

  float plain = Ink(Lay("Wide words", {0, 0, 900, 100})).width;
  float bold = Ink(Lay("<b>Wide words</b>", {0, 0, 900, 100})).width;
  EXPECT_GT(bold, plain * 1.03f);
  TextStyle st;
  st.pixelSize = 20;
  st.unitScale = 2;  // a canvas drawn at twice its reference size
  float big = Ink(LayoutText("<size=20>H</size>", st, {0, 0, 300, 300}, *glyphs)).height;
  float normal = Ink(LayoutText("H", st, {0, 0, 300, 300}, *glyphs)).height;
  EXPECT_NEAR(big / normal, 2.f, 0.15f);
}

TEST_F(Layout, AGlyphCacheThatFillsUpMidLabelStillGivesWholeGlyphs) {
  GlyphCache small(*fonts, 96);
  TextStyle st;
  st.pixelSize = 30;
  std::string text = "The quick brown fox jumps over the lazy dog 0123456789";
  TextLayoutResult r = LayoutText(text, st, {0, 0, 2000, 100}, small);
  ASSERT_GT(small.generation(), 0u) << "the test needs the cache to restart";
  // Every glyph of the final layout must point at coverage that is really in the cache now.
  int blank = 0;
  for (const GlyphQuad& q : r.quads) {
    int ink = 0;
    for (int y = static_cast<int>(q.atlas.y); y < static_cast<int>(q.atlas.yMax()); ++y)
      for (int x = static_cast<int>(q.atlas.x); x < static_cast<int>(q.atlas.xMax()); ++x)
        ink += small.pixels()[static_cast<size_t>(y) * static_cast<size_t>(small.width()) +
                              static_cast<size_t>(x)] > 0;
    blank += ink == 0;
  }
  EXPECT_EQ(blank, 0);
}

TEST(Fonts, AMissingOrBrokenFontNamesTheFile) {
  std::string error;
  EXPECT_EQ(FontSet::Load(&error, "/nowhere/DejaVuSans.ttf"), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr("/nowhere/DejaVuSans.ttf"));
  EXPECT_THAT(error, ::testing::HasSubstr("fonts-dejavu-core"));

  TempDir dir;
  auto notAFont = dir.path() / "notes.ttf";
  std::ofstream(notAFont) << "these are not glyphs, just words in a file";
  EXPECT_EQ(FontSet::Load(&error, notAFont), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr(notAFont.string()));
  EXPECT_THAT(error, ::testing::HasSubstr("not a TrueType font"));
}

namespace fs = std::filesystem;

TEST(Fonts, TheFirstFolderHoldingTheFaceWinsAndNoneNamesEveryFolderAndThePackage) {
  TempDir shipped;
  fs::path system = FontSet::kSystemFolder;
  std::string error;
  // A folder beside an installed game that brings no font leaves the system's in charge.
  EXPECT_EQ(FontSet::FindFolder({shipped.path(), system}, &error), system);
  fs::copy_file(system / FontSet::kRegularName, shipped / FontSet::kRegularName);
  EXPECT_EQ(FontSet::FindFolder({shipped.path(), system}, &error), shipped.path());
  // With no bold face beside it the regular one stands in.
  auto fonts = FontSet::LoadFromFolders({shipped.path(), system}, &error);
  ASSERT_NE(fonts, nullptr) << error;
  EXPECT_EQ(fonts->regular->file(), shipped / FontSet::kRegularName);
  EXPECT_EQ(&fonts->Face(true), fonts->regular.get());

  TempDir empty;
  EXPECT_EQ(FontSet::LoadFromFolders({empty / "a", empty / "b"}, &error), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr((empty / "a").string() + ", " + (empty / "b").string()));
  EXPECT_THAT(error, ::testing::HasSubstr("install fonts-dejavu-core"));
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<int>{'a', 0xE9, 0x20AC}));
  EXPECT_EQ(DecodeUtf8("x\xFFy"), (std::vector<int>{'x', 0xFFFD, 'y'}));
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::vector<int>{0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace cs::test
