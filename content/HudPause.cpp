/*
 * Builds the pause button and the full-screen panel behind it, and collects the close buttons that
 * Escape can use. PauseMenu sits on the root rather than on the panel, which starts hidden, and
 * the button handlers keep references to it and to the UIManager, so both must outlive the
 * buttons. The returned PauseMenu is then passed to GiveEscapeTheCloseButtons, after the other
 * panels exist.
 */
#include "content/HudPause.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "content/MenuArt.h"
#include "floor/PauseMenu.h"
#include "hud/UIManager.h"

namespace cs::content {

namespace {

// The buttons that close a panel: the settings' cross, the store's, the hiring card's, the
// price panel's OK and every pop-up's "...Close".
bool ClosesAPanel(std::string_view name) {
  static constexpr std::string_view kNamed[] = {"CloseSettings", "OnClose", "closeButton",
                                                "OKButton"};
  // The length test leaves out a button called just "Close". "lowEnergyClose" passes by its
  // ending, "closeButton" only through the list.
  return std::find(std::begin(kNamed), std::end(kNamed), name) != std::end(kNamed) ||
         (name.size() > 5 && name.ends_with("Close"));
}

// Walks depth first, a parent before its children and siblings in order. It does not ask whether
// an object is active, because panels are hidden as soon as they are built.
void Gather(Transform& t, std::vector<Ref<Button>>& out) {
  if (auto* b = t.gameObject().GetComponent<Button>(); b && ClosesAPanel(t.gameObject().name()))
    out.emplace_back(*b);
  for (int i = 0; i < t.childCount(); ++i) Gather(t.GetChild(i), out);
}

}  // namespace

PauseMenu& BuildPauseHud(Transform& root, Transform& topBar, float x, UIManager& ui) {
  auto& pause = root.gameObject().AddComponent<PauseMenu>();
  auto& button = MakeButton("pauseButton", topBar, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {120, 120}}, "II",
                            palette::kPanel);
  button.GetComponent<Image>()->sprite = RoundedFace();
  if (auto* face = button.GetComponentInChildren<Text>()) {
    face->bold = true;
    face->fontSize = 44;
    // GiveIcon later uses the label's colour as the ink of the pause icon, so this colour outlasts
    // the "II".
    face->color = palette::kButton;
  }
  button.onClick += [&pause] { pause.Escape(); };

  auto& shade = MakeImage("pausePanel", root, {{0, 0}, {1, 1}, {}, {}}, palette::kCard);
  pause.panel = Ref<GameObject>(shade.gameObject());
  constexpr int kWidth = 640, kHeight = 820;
  auto& card = MakeImage("pauseCard", shade.transform(),
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kWidth, kHeight}}, palette::kCard);
  card.sprite = RoundedFace(kWidth, kHeight);
  MakeText("pauseTitle", card.transform(), {{0, 1}, {1, 1}, {0, -80}, {0, 100}}, "Paused", 64,
           palette::kButton)
      .bold = true;
  struct Choice {
    const char* name;
    const char* label;
    Color color;
    std::function<void()> act;
  };
  const Choice choices[] = {
      {"pauseResume", "Resume", palette::kGo, [&pause] { pause.Resume(); }},
      {"pauseSettings", "Settings", palette::kButton, [&ui] { ui.OpenSettings(); }},
      {"pauseMainMenu", "Main menu", palette::kButton, [&pause] { pause.MainMenu(); }},
      {"pauseQuit", "Quit", palette::kWarning, [&pause] { pause.Quit(); }},
  };
  // Centres fall at 170, 10, -150 and -310. At 130 high the buttons stand 30 apart, and the last
  // ends at -375, inside the card's lower edge at -410; a fifth would need a taller card.
  float y = 170;
  for (const Choice& c : choices) {
    auto& b = MakeButton(c.name, card.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {440, 130}},
                         c.label, c.color);
    if (auto* face = b.GetComponentInChildren<Text>()) {
      face->bold = true;
      face->fontSize = 44;
      face->color = Color::black();
    }
    b.onClick += c.act;
    y -= 160;
  }
  shade.gameObject().SetActive(false);
  return pause;
}

void GiveEscapeTheCloseButtons(PauseMenu& pause, Transform& root) {
  std::vector<Ref<Button>> found;
  // Reversed below, the walk puts the hiring pop-up's "notEnoughMoneyClose" ahead of the card's
  // own "closeButton". The assignment replaces any earlier list.
  Gather(root, found);
  // Built later is drawn on top.
  pause.closers.assign(found.rbegin(), found.rend());
}

}  // namespace cs::content
