// The game scene's buttons as a player sees them: every button on the play view (the buttons
// that follow the aim, the top bar, a delivery line's) carries an icon, every icon the table
// names is a glyph the icon font has, and a headless run paints none of them.
#include <gmock/gmock.h>

#include <string>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "content/HudIcons.h"
#include "content/Scenes.h"
#include "platform/render/Font.h"
#include "platform/runtime/Presentation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/storage/DataDir.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs::test {
namespace {

class HudIcons : public RuntimeFixture {
 protected:
  HudIcons() { DataDir::Set(dataDir.path()); }
  ~HudIcons() override {
    Presentation::SetDrawn(true);
    DataDir::Reset();
  }
  static bool HasIcon(GameObject& button) {
    for (int i = 0; i < button.transform().childCount(); ++i) {
      GameObject& child = button.transform().GetChild(i).gameObject();
      if (child.name().ends_with("Icon") && child.GetComponent<Image>()) return true;
    }
    return false;
  }
  // The buttons of the play view: on the HUD's root, on the top bar and in a delivery line. A
  // whole notice that closes on a tap (the opening picture, where a product belongs) is a card,
  // not a button.
  static void Collect(Transform& t, std::vector<GameObject*>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
      GameObject& child = t.GetChild(i).gameObject();
      auto* rect = child.GetComponent<RectTransform>();
      bool card = rect && rect->size().x >= 600;
      if (child.GetComponent<Button>() && !card) out.push_back(&child);
      if (child.name() == "upperButtons" || child.name() == "x2Product")
        Collect(child.transform(), out);
    }
  }
  TempDir dataDir;
};

TEST_F(HudIcons, EveryButtonOfThePlayViewShowsAnIcon) {
  rt.ReplaceScene(content::BuildGamePlayScene);
  Frames(1);
  GameObject* hud = GameObject::Find("HUDCanvas/HUD");
  ASSERT_NE(hud, nullptr);
  std::vector<GameObject*> buttons;
  Collect(hud->transform(), buttons);
  GameObject& line = Instantiate(*Templates::Find("ProductWaitingSlider"), &hud->transform());
  Collect(line.transform(), buttons);
  ASSERT_GE(buttons.size(), 18u);
  for (GameObject* b : buttons) EXPECT_TRUE(HasIcon(*b)) << b->path() << " has no icon";
  // The money, the energy and the level show theirs too.
  for (const char* panel : {"moneyPanel", "energyPanel", "levelBadge"})
    EXPECT_TRUE(HasIcon(*GameObject::Find(panel))) << panel;
}

TEST_F(HudIcons, EveryIconIsAGlyphOfTheIconFont) {
  std::string error;
  auto font = FontFace::Load(content::kIconFontPath, &error);
  if (!font) GTEST_SKIP() << error;
  for (const content::HudIcon& icon : content::HudIconTable())
    EXPECT_NE(font->GlyphIndex(icon.codepoint), 0) << icon.button;
}

TEST_F(HudIcons, AHeadlessRunPaintsNone) {
  Presentation::SetDrawn(false);
  rt.ReplaceScene(content::BuildGamePlayScene);
  Frames(5);
  int glyphs = 0;
  for (GameObject* go : rt.objects())
    if (auto* g = go->GetComponent<content::IconGlyph>()) {
      ++glyphs;
      EXPECT_FALSE(g->painted()) << go->path();
      EXPECT_EQ(go->GetComponent<Image>()->sprite, nullptr) << go->path();
    }
  EXPECT_GT(glyphs, 0);
}

}  // namespace
}  // namespace cs::test
