/*
 * Lays out the card on which a cashier candidate is hired or turned away, and the hand that points
 * at the store button. The builder makes the widgets and hands out references: the HiringPanel
 * component on the card receives the text, the buttons and the pop-up, while the cashiers receive
 * the card itself. The cashier and store controllers must already be set in the GameManager, and
 * the hand is made only if the store button has been built before.
 */
#include "content/HudHiring.h"

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "customers/Cashier.h"
#include "customers/HiringPanel.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"

namespace cs::content {

void BuildHiringHud(Transform& hud, UIManager& ui, GameManager& gm) {
  auto& panel = MakeImage("hiringPanel", hud, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1100, 520}},
                          palette::kCard);
  Transform& t = panel.transform();
  auto& widgets = panel.gameObject().AddComponent<HiringPanel>();
  MakeText("hiringTitle", t, {{0, 1}, {1, 1}, {0, -60}, {-60, 80}}, "Cashier for hire", 48,
           palette::kButton);
  widgets.objectiveText =
      Ref<Text>(MakeText("objectiveText", t, {{0, 0.3f}, {1, 0.8f}, {}, {-100, 0}}, "", 36));
  widgets.hire = Ref<IntentButton>(
      MakeButton("hire", t, {{0.5f, 0}, {0.5f, 0}, {-260, 90}, {260, 100}}, "Hire", palette::kGo));
  widgets.rejectButton =
      Ref<Button>(MakeButton("rejectButton", t, {{0.5f, 0}, {0.5f, 0}, {260, 90}, {260, 100}},
                             "No thanks", palette::kWarning));
  // ClosesAPanel in HudPause.cpp matches this name exactly, so a renamed button would drop out of
  // Escape's list.
  widgets.closeButton = Ref<Button>(
      MakeButton("closeButton", t, {{1, 1}, {1, 1}, {-80, -55}, {120, 70}}, "X", palette::kButton));
  // As a child of the card, the pop-up can be seen only while the card is active. Its OK hides the
  // pop-up alone and leaves the card open.
  auto& short_ = MakeImage("notEnoughMoney", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {700, 240}},
                           Color::FromBytes(60, 20, 20, 240));
  MakeText("notEnoughMoneyMessage", short_.transform(), {{0, 0.4f}, {1, 1}, {}, {-40, 0}},
           "Not enough money", 40);
  GameObject& shortGo = short_.gameObject();
  MakeButton("notEnoughMoneyClose", short_.transform(), {{0.5f, 0}, {0.5f, 0}, {0, 55}, {220, 80}},
             "OK", palette::kButton)
      .onClick += [&shortGo] { shortGo.SetActive(false); };
  shortGo.SetActive(false);
  widgets.notEnoughMoney = Ref<GameObject>(shortGo);
  panel.gameObject().SetActive(false);
  // Both cashiers share this one card; one that is not set is skipped.
  for (const Ref<Cashier>& c : {gm.cashier->cashier, gm.cashier->cashierOnAd})
    if (c) c->hiringPanel = Ref<GameObject>(panel.gameObject());

  // The store basket button's first child: a hand pointing at it, for the cashier service.
  if (ui.storeBasketButton) {
    Transform& basket = ui.storeBasketButton->transform();
    auto& hand = MakeImage("basketHand", basket, {{0.5f, 0}, {0.5f, 0}, {0, -50}, {70, 70}},
                           palette::kWarning);
    MakeText("basketHandText", hand.transform(), {{0, 0}, {1, 1}, {}, {}}, "^", 48);
    // A new child joins at the end, behind the button's label, so it has to be moved to become
    // child 0.
    hand.transform().SetAsFirstSibling();
    hand.gameObject().SetActive(false);
    gm.cashier->storeBasketHand = Ref<GameObject>(hand.gameObject());
    gm.store->basketHand = Ref<GameObject>(hand.gameObject());
  }
}

}  // namespace cs::content
