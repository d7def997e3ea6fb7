// The price panel: what it shows when it opens, the steps kept to the cent and within the
// slider's range, the slider itself, OK, the product it keeps while the aim wanders, the guided
// run's one allowed step, and the customers' two questions.
#include <gmock/gmock.h>

#include "PriceScene.h"
#include "platform/runtime/Screen.h"
#include "platform/text/Format.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRouter.h"

namespace cs::test {
namespace {

using PricePanelTest = PriceScene;

TEST_F(PricePanelTest, OpeningShowsTheAimedProductsPricesAndStoresNothing) {
  EXPECT_EQ(Open("Hulk_Head"), "");
  EXPECT_TRUE(panel->pricePanel->activeSelf());
  EXPECT_EQ(Shown(panel->textCost), "1.50$");
  EXPECT_EQ(Shown(panel->textMarketPrice), "2.10$");
  EXPECT_EQ(Shown(panel->textPrice), "1.80$");
  EXPECT_EQ(Shown(panel->textProfit), "0.30$");
  ASSERT_TRUE(panel->icon->sprite);
  EXPECT_EQ(panel->icon->sprite->name, "Hulk_Head");
  // From a cent to three times the market price.
  EXPECT_FLOAT_EQ(panel->sliderPrice->minValue, 0.01f);
  EXPECT_FLOAT_EQ(panel->sliderPrice->maxValue, 6.30f);
  EXPECT_FLOAT_EQ(panel->sliderPrice->value(), 1.80f);
  for (const Selectable* s : {static_cast<const Selectable*>(panel->plus.get()),
                              static_cast<const Selectable*>(panel->minus.get()),
                              static_cast<const Selectable*>(panel->sliderPrice.get()),
                              static_cast<const Selectable*>(panel->OKButton.get())})
    EXPECT_TRUE(Usable(s)) << s->gameObject().name();
  EXPECT_FALSE(ui->_joyStick->activeSelf()) << "the player walks off while pricing";
  EXPECT_EQ(speaker.count("click"), 1);
  EXPECT_FALSE(HasStored("Hulk_Head")) << "looking at a price stored it";

  // The label shows the price just stored, not the one before it.
  EXPECT_EQ(Plus(), "");
  EXPECT_EQ(Stored("Hulk_Head"), 1.82f);
  EXPECT_EQ(Shown(panel->textPrice), "1.82$");
  EXPECT_EQ(Shown(panel->textProfit), "0.32$");
  EXPECT_FLOAT_EQ(panel->sliderPrice->value(), 1.82f);
  EXPECT_EQ(speaker.count("click"), 2);
}

TEST_F(PricePanelTest, APriceOutsideTheSlidersRangeIsShownAsItIsAndNotPulledIn) {
  struct Case {
    float stored;
    const char* shown;
  };
  for (Case c : {Case{9.99f, "9.99$"}, Case{0.f, "0.00$"}, Case{-0.5f, "-0.50$"}}) {
    SCOPED_TRACE(c.shown);
    SettingsStore::SetFloat("Hulk_HeadPREF_PICKED_PRICE", c.stored);
    ASSERT_EQ(Open(), "");
    EXPECT_EQ(Shown(panel->textPrice), c.shown);
    EXPECT_EQ(Ok(), "");
    EXPECT_EQ(SettingsStore::GetFloat("Hulk_HeadPREF_PICKED_PRICE"), c.stored);
  }
}

TEST_F(PricePanelTest, OpeningWithNoKnownProductIsRefusedAndChangesNothing) {
  for (const char* aimed : {"", "Unknown_Thing", "hulk_head"}) {
    SCOPED_TRACE(std::string("'") + aimed + "'");
    std::string reason = Open(aimed);
    EXPECT_THAT(reason, ::testing::Not(::testing::IsEmpty()));
    EXPECT_FALSE(panel->pricePanel->activeSelf());
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(ui->_joyStick->activeSelf());
  }
  EXPECT_EQ(Open(""), "no shelf product is chosen");
  EXPECT_FALSE(HasStored("Hulk_Head"));
  EXPECT_FALSE(HasStored("Oat_Flakes"));
  EXPECT_EQ(speaker.count("click"), 0);
  // The copy suffix of a shelf's product is no obstacle.
  EXPECT_EQ(Open("Hulk_Head(Clone)"), "");
  EXPECT_EQ(panel->editedProduct(), "Hulk_Head");
}

// Presses from a stored price: every result is exact to the cent (float steps would drift to
// 2.1999998), and the steps stop at the slider's ends, a cent at the bottom, 6.30 at the top.
TEST_F(PricePanelTest, StepsAreExactCentsAndStopAtTheSlidersEnds) {
  struct Case {
    float from;
    int presses;  // plus when positive, minus when negative
    float to;
    const char* lastAnswer;
  };
  const Case cases[] = {
      {2.00f, 10, 2.20f, ""},
      {2.00f, -10, 1.80f, ""},
      {1.80f, 1, 1.82f, ""},
      {0.07f, -3, 0.01f, ""},
      {0.07f, -4, 0.01f, "the price is at its lowest"},
      {0.02f, -1, 0.01f, ""},
      {1.80f, -500, 0.01f, "the price is at its lowest"},
      {6.27f, 1, 6.29f, ""},
      {6.29f, 1, 6.30f, ""},
      {6.30f, 1, 6.30f, "the price is at the top of the slider"},
      // A price stored off the cent (an older save) steps from its nearest cent.
      {2.1999998f, 1, 2.22f, ""},
      // Below a cent (an older save): minus leaves it, plus lifts it into the range.
      {-0.40f, -1, -0.40f, "the price is at its lowest"},
      {-0.40f, 1, 0.01f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " by " << c.presses);
    SettingsStore::SetFloat("Hulk_HeadPREF_PICKED_PRICE", c.from);
    ASSERT_EQ(Open(), "");
    std::string last;
    for (int i = 0; i < std::abs(c.presses); ++i) last = c.presses > 0 ? Plus() : Minus();
    EXPECT_EQ(last, c.lastAnswer);
    EXPECT_EQ(Stored("Hulk_Head"), c.to);
    EXPECT_EQ(SettingsStore::GetFloat("Hulk_HeadPREF_PICKED_PRICE"), c.to);
    EXPECT_EQ(Shown(panel->textPrice), FormatMoney(c.to));
    EXPECT_EQ(Ok(), "");
  }
}

TEST_F(PricePanelTest, TheSliderStoresItsValueToTheCentWithinItsRange) {
  ASSERT_EQ(Open(), "");
  struct Case {
    float slid;
    float stored;
  };
  for (Case c : {Case{2.345f, 2.35f}, Case{2.0049f, 2.f}, Case{0.f, 0.01f}, Case{-3.f, 0.01f},
                 Case{100.f, 6.30f}, Case{4.4f, 4.4f}}) {
    SCOPED_TRACE(c.slid);
    panel->sliderPrice->SetValue(c.slid);
    EXPECT_EQ(Stored("Hulk_Head"), c.stored);
    EXPECT_EQ(Shown(panel->textPrice), FormatMoney(c.stored));
    EXPECT_FLOAT_EQ(panel->sliderPrice->value(), c.stored);
  }
  // Plus and minus go on from where the slider left the price.
  EXPECT_EQ(Minus(), "");
  EXPECT_EQ(Stored("Hulk_Head"), 4.38f);
}

TEST_F(PricePanelTest, ThePanelKeepsItsProductWhileTheAimMovesOn) {
  ASSERT_EQ(Open("Hulk_Head"), "");
  // The aim turns to an Oat_Flakes shelf, then to nothing at all.
  ui->productName = "Oat_Flakes";
  EXPECT_EQ(Plus(), "");
  ui->productName.clear();
  EXPECT_EQ(Plus(), "");
  panel->sliderPrice->SetValue(2.5f);
  EXPECT_EQ(Minus(), "");
  EXPECT_EQ(Stored("Hulk_Head"), 2.48f);
  EXPECT_FALSE(HasStored("Oat_Flakes"));
  EXPECT_EQ(Shown(panel->textMarketPrice), "2.10$");
  // The price button cannot swap the product under the open panel either.
  EXPECT_EQ(Open("Oat_Flakes"), "the price panel is open");
  EXPECT_EQ(panel->editedProduct(), "Hulk_Head");
  EXPECT_FALSE(HasStored("Oat_Flakes"));
}

TEST_F(PricePanelTest, OkTellsTheShelvesOnceAndClosesThePanel) {
  int notices = 0;
  prices->UpdatePrice += [&notices] { ++notices; };
  ASSERT_EQ(Open(), "");
  ASSERT_EQ(Plus(), "");
  EXPECT_EQ(Ok(), "");
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(panel->pricePanel->activeSelf());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(ui->_joyStick->activeSelf());
  EXPECT_EQ(ui->productName, "");
  EXPECT_EQ(speaker.count("click"), 3);
  // Outside the guided run the sign board is not the panel's business.
  EXPECT_FALSE(signBoard->enabled());
  EXPECT_FALSE(ui->information->activeSelf());
  // Closed, its buttons cannot be pressed and its steps are refused.
  EXPECT_THAT(Plus(), ::testing::StartsWith("not pressable"));
  EXPECT_EQ(panel->onPlusPressed().reason(), "the price panel is not open");
  EXPECT_EQ(panel->ConfermEnterPrice().reason(), "the price panel is not open");
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Stored("Hulk_Head"), 1.82f);
}

TEST_F(PricePanelTest, TheGuidedRunRaisesHulkHeadToItsMarketPriceThenOpensTheShop) {
  run->isTutorial = true;
  priceButton->transform().GetChild(0).gameObject().SetActive(true);
  // The player stands at whatever shelf; the guided run prices Hulk_Head.
  ASSERT_EQ(Open("Oat_Flakes"), "");
  EXPECT_EQ(panel->editedProduct(), "Hulk_Head");
  EXPECT_EQ(panel->icon->sprite->name, "Hulk_Head");
  EXPECT_EQ(Shown(panel->textPrice), "1.80$");
  EXPECT_FALSE(HintShown(priceButton));
  EXPECT_TRUE(HintShown(panel->plus.get()));
  EXPECT_TRUE(Usable(panel->plus.get()));
  EXPECT_FALSE(Usable(panel->minus.get()));
  EXPECT_FALSE(Usable(panel->sliderPrice.get()));
  EXPECT_FALSE(Usable(panel->OKButton.get()));
  EXPECT_FALSE(HasStored("Hulk_Head"));
  EXPECT_FALSE(HasStored("Oat_Flakes"));

  EXPECT_EQ(Plus(), "");
  EXPECT_EQ(Stored("Hulk_Head"), 2.10f);
  EXPECT_EQ(Shown(panel->textPrice), "2.10$");
  EXPECT_EQ(Shown(panel->textProfit), "0.60$");
  EXPECT_FLOAT_EQ(panel->sliderPrice->value(), 2.10f);
  EXPECT_FALSE(HintShown(panel->plus.get()));
  EXPECT_FALSE(Usable(panel->plus.get()));
  EXPECT_FALSE(Usable(panel->minus.get()));
  EXPECT_FALSE(Usable(panel->sliderPrice.get()));
  EXPECT_TRUE(Usable(panel->OKButton.get()));
  EXPECT_FALSE(HasStored("Oat_Flakes")) << "the guided price went to the aimed product";

  EXPECT_EQ(Ok(), "");
  EXPECT_TRUE(signBoard->enabled());
  ASSERT_NE(ui->visibleInformation(), nullptr);
  EXPECT_EQ(*ui->visibleInformation(), "open the shop");
  EXPECT_FALSE(panel->pricePanel->activeSelf());
}

TEST_F(PricePanelTest, CustomersAskTheMarketPriceAndTheStoresPriceOfWhatTheyHold) {
  auto& held = GameObject::Create("Hulk_Head");
  auto& copy = GameObject::Create("Hulk_Head(Clone)");
  auto& rock = GameObject::Create("Rock");
  EXPECT_FLOAT_EQ(PricePanel::GetMarketePrice(held), 2.10f);
  EXPECT_FLOAT_EQ(PricePanel::GetMarkedPrice(held), 1.80f);
  EXPECT_FLOAT_EQ(PricePanel::GetMarketePrice(copy), 2.10f);
  EXPECT_EQ(PricePanel::GetMarketePrice(rock), 0.f);
  EXPECT_EQ(PricePanel::GetMarkedPrice(rock), 0.f);
  ASSERT_EQ(Open(), "");
  ASSERT_EQ(Plus(), "");
  EXPECT_EQ(PricePanel::GetMarkedPrice(held), 1.82f);
  EXPECT_EQ(PricePanel::GetMarkedPrice(copy), 1.82f);
}

// The panel under a finger or the mouse, as the window routes them: taps on plus, minus and OK,
// the slider dragged past both of its ends, and nothing of it reaching the store behind.
TEST_F(PricePanelTest, AFingerOrTheMouseWorksThePanel) {
  Screen::SetSize(1920, 1080);
  UiRouter router;
  std::vector<Vector2> worldTaps;
  router.SetWorldTapHandler([&](Vector2 p) { worldTaps.push_back(p); });
  rt.AddModule(router);
  auto rect = [](const Component* widget) {
    return widget->GetComponent<RectTransform>()->screenRect();
  };
  auto tap = [&](Vector2 at) {
    router.Feed({1, PointerPhase::Down, at});
    router.Feed({1, PointerPhase::Up, at});
    Frames(1);
  };
  auto drag = [&](Vector2 from, Vector2 to) {
    router.Feed({2, PointerPhase::Down, from});
    router.Feed({2, PointerPhase::Move, to});
    router.Feed({2, PointerPhase::Up, to});
    Frames(1);
  };

  ASSERT_EQ(Open(), "");
  tap(rect(panel->plus.get()).center());
  EXPECT_EQ(Stored("Hulk_Head"), 1.82f);
  tap(rect(panel->minus.get()).center());
  tap(rect(panel->minus.get()).center());
  EXPECT_EQ(Stored("Hulk_Head"), 1.78f);
  // The panel's own background and its labels take a tap without passing it on.
  tap(rect(panel->textProfit.get()).center());
  Rect background = panel->pricePanel->GetComponent<RectTransform>()->screenRect();
  tap({background.x + 5, background.center().y});
  EXPECT_EQ(Stored("Hulk_Head"), 1.78f);

  Rect slider = rect(panel->sliderPrice.get());
  drag(slider.center(), {slider.xMax() + 80, slider.center().y});
  EXPECT_EQ(Stored("Hulk_Head"), 6.30f);
  drag(slider.center(), {slider.x - 80, slider.center().y});
  EXPECT_EQ(Stored("Hulk_Head"), 0.01f);

  tap(rect(panel->OKButton.get()).center());
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(worldTaps.empty());
  rt.RemoveModule(router);
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace cs::test
