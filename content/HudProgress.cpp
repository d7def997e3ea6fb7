/*
 * Builds the HUD's money, level, energy and double-speed displays with their notices and pop-ups.
 * Each builder creates widgets under the top bar or the root and stores references in the
 * controller that drives them (Progression, EnergyMeter or DoubleSpeed) or in the UIManager, which
 * takes the gain and loss notices and the list of upper buttons. Notices and pop-ups start hidden.
 * The money and energy panels become buttons in a last pass that looks them up by name, so it has
 * to follow their builders.
 */
#include "content/HudProgress.h"
#include "content/HudPalette.h"

#include "content/HudBuilder.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"

namespace cs::content {

namespace {

const Color kPanel = palette::kPanel;
const Color kButton = palette::kButton;
const Color kBar = palette::kGo;
const Color kGain = Color::FromBytes(90, 200, 110);
const Color kSpend = Color::FromBytes(230, 90, 80);
const Color kEnergy = palette::kEnergy;

// A notice: a small panel whose child 0 is its text; hidden until shown.
Ref<GameObject> Notice(const char* name, Transform& root, const Layout& at, Color color) {
  auto& panel = MakeImage(name, root, at, color);
  // Made before anything else is added to the panel, which is what keeps it child 0. It starts
  // empty, to be filled when the notice is shown.
  MakeText(std::string(name) + "Text", panel.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 36);
  panel.gameObject().SetActive(false);
  return Ref<GameObject>(panel.gameObject());
}

// A centred panel with a message and a button that closes it (or runs `onClose`).
GameObject& Popup(const char* name, Transform& root, Vector2 at, Vector2 size,
                  const std::string& message, const char* buttonName,
                  std::function<void()> onClose) {
  auto& panel = MakeImage(name, root, {{0.5f, 0.5f}, {0.5f, 0.5f}, at, size}, kPanel);
  MakeText(std::string(name) + "Message", panel.transform(), {{0, 0.35f}, {1, 1}, {}, {-40, -20}},
           message, 44);
  auto& close = MakeButton(buttonName, panel.transform(),
                           {{0.5f, 0}, {0.5f, 0}, {0, 80}, {260, 120}}, "OK", kButton);
  GameObject& go = panel.gameObject();
  // With `onClose` set, the click does not hide the panel itself; that is left to the callback. A
  // null one, as for the low energy pop-up, makes the click hide the panel. `go` is held by
  // reference, which works because the button is a child of that object.
  close.onClick += [&go, onClose = std::move(onClose)] {
    if (onClose)
      onClose();
    else
      go.SetActive(false);
  };
  go.SetActive(false);
  return go;
}

void BuildMoneyAndLevel(Transform& root, Transform& topBar, UIManager& ui, Progression& p) {
  auto& money =
      MakeImage("moneyPanel", topBar, {{1, 0.5f}, {1, 0.5f}, {-570, 0}, {240, 120}}, kPanel);
  p.canvasTextMoney =
      Ref<Text>(MakeText("canvasTextMoney", money.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 42));
  // Both notices share the money panel's offset of -570 from the right. At 70 high, centred at
  // -165 and -245, they leave a gap of 10, so a gain and a spend can show together.
  ui.cashIn = Notice("cashIn", root, {{1, 1}, {1, 1}, {-570, -165}, {220, 70}}, kGain);
  ui.cashOut = Notice("cashOut", root, {{1, 1}, {1, 1}, {-570, -245}, {220, 70}}, kSpend);

  // The level bar under the top bar's buttons, its level number at its left end.
  auto& bar = MakeImage("levelBar", root, {{0, 1}, {0, 1}, {250, -165}, {380, 44}}, kPanel);
  // The size of -8 insets the fill by 4 on each side, 372 by 36 inside the 380 by 44 bar. It
  // starts at 0, an empty bar.
  auto& fill = MakeImage("levelImage", bar.transform(), {{0, 0}, {1, 1}, {}, {-8, -8}}, kBar);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.SetFillAmount(0);
  p.levelImage = Ref<Image>(fill);
  // Repeats the width in the bar's layout above; change the two together.
  p.barWidth = 380;
  auto& marker = MakeImage("childObject", bar.transform(),
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {14, 56}}, Color::white());
  p.childObject = Ref<RectTransform>(marker.GetComponent<RectTransform>());
  // The badge hangs on the root, not on the bar. It spans 5 to 75 while the bar begins at 250 -
  // 190 = 60, so it covers the bar's left end, and being built later it is drawn on top.
  auto& badge = MakeImage("levelBadge", root, {{0, 1}, {0, 1}, {40, -165}, {70, 70}}, kButton);
  p.levelText = Ref<Text>(
      MakeText("levelText", badge.transform(), {{0, 0}, {1, 1}, {}, {}}, "1", 38, Color::black()));

  // The two level pop-ups can be open at once: this one reaches down to 120 - 150 = -30, and the
  // next starts at -230 + 130 = -100. Their button names end in "Close", which lets Escape find
  // them.
  p.levelComplete = Ref<GameObject>(Popup("levelComplete", root, {0, 120}, {760, 300}, "Level up!",
                                          "levelCompleteClose", [&p] { p.CloseLevelComplete(); }));
  p.levelCompleteCredentials = Ref<GameObject>(
      Popup("levelCompleteCredentials", root, {0, -230}, {760, 260},
            "More customers, licences and staff come with every level",
            "levelCompleteCredentialsClose", [&p] { p.CloseLevelCompleteCredentials(); }));
}

void BuildEnergy(Transform& root, Transform& topBar, UIManager& ui, EnergyMeter& e) {
  auto& panel =
      MakeImage("energyPanel", topBar, {{1, 0.5f}, {1, 0.5f}, {-805, 0}, {200, 120}}, kPanel);
  MakeText("energyIcon", panel.transform(), {{0, 0}, {0.4f, 1}, {}, {}}, "E", 40, kEnergy);
  e.energy = Ref<Text>(MakeText("energy", panel.transform(), {{0.35f, 0}, {1, 1}, {}, {}}, "", 42));
  ui.energyIn = Notice("energyIn", root, {{1, 1}, {1, 1}, {-805, -165}, {200, 70}}, kEnergy);
  ui.energyOut = Notice("energyOut", root, {{1, 1}, {1, 1}, {-805, -245}, {200, 70}}, kSpend);
  e.lowEnergyPopUp = Ref<GameObject>(Popup("lowEnergyPopUp", root, {0, 0}, {760, 300},
                                           "Not enough energy", "lowEnergyClose", nullptr));
}

void BuildDoubleSpeed(Transform& topBar, float x, UIManager& ui, DoubleSpeed& d) {
  auto& area = MakeWidget("x2Product", topBar, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {150, 120}});
  d.x2Product = Ref<GameObject>(area);
  auto& offer = MakeButton("x2Button", area.transform(), {{0, 0}, {1, 1}, {}, {}}, "x2", kButton);
  BindIntent(offer, Ref<DoubleSpeed>(d), &DoubleSpeed::X2AdsTiming);
  d.x2Button = Ref<GameObject>(offer.gameObject());
  ui.upperButtons.emplace_back(offer);
  // Fills the same area as the offer and is built after it, so it covers the offer while active.
  auto& running = MakeImage("x2Image", area.transform(), {{0, 0}, {1, 1}, {}, {}}, kGain);
  d.ads2xTimer =
      Ref<Text>(MakeText("ads2xTimer", running.transform(), {{0, 0}, {1, 1}, {}, {}}, "05:00", 36));
  running.gameObject().SetActive(false);
  d.x2Image = Ref<GameObject>(running.gameObject());
}

// The top bar's money and energy are buttons too: they open the computer store on its top-up
// tab, where a video pays for either. Like every top button they wait for the guided run's end.
void OpensTopUp(const char* panelName, Transform& topBar, UIManager& ui, GameManager& gm) {
  // Looks at direct children only. A name that is not found leaves the bar unchanged, without any
  // error.
  for (int i = 0; i < topBar.childCount(); ++i) {
    GameObject& panel = topBar.GetChild(i).gameObject();
    if (panel.name() != panelName) continue;
    auto& button = panel.AddComponent<IntentButton>();
    BindIntent(button, gm.store, &StoreHandling::OpenFromUpper);
    ui.upperButtons.emplace_back(button);
  }
}

}  // namespace

// `x` places only the double-speed button; the other positions are fixed. The progression, energy
// meter and double speed are dereferenced at once, so the GameManager must already hold them.
void BuildProgressHud(Transform& root, Transform& topBar, float x, UIManager& ui, GameManager& gm) {
  BuildMoneyAndLevel(root, topBar, ui, *gm.progression);
  BuildEnergy(root, topBar, ui, *gm.energyMeter);
  BuildDoubleSpeed(topBar, x, ui, *gm.doubleSpeed);
  OpensTopUp("moneyPanel", topBar, ui, gm);
  OpensTopUp("energyPanel", topBar, ui, gm);
}

}  // namespace cs::content
