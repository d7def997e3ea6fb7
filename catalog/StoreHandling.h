#pragma once
// The computer store panel: its tabs, the cart with its lines and total, paying, and closing.
// Opened from the store-basket button and the computer in the back.
// Paying hands the order to the deliveries; what they refuse is not paid for.
#include <functional>
#include <vector>

#include "catalog/StoreCart.h"
#include "core/Outcome.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class ProductsBuying;
class StoreLicences;

class StoreHandling : public Component {
 public:
  static inline Ref<StoreHandling> instance;
  static constexpr int kBasketTab = 2;
  static constexpr int kTopUpTab = 3;

  Ref<GameObject> storePanel;
  std::vector<Ref<GameObject>> panels;  // one content panel per tab
  std::vector<Ref<Image>> onButtons;    // the tab buttons, same order
  Color onColor = Color::white();       // the chosen tab button's look, and the others'
  Color offColor = Color::white();
  Ref<Text> totalValue;
  Ref<GameObject> notEnoughMoney;
  Ref<GameObject> emptySlots;
  Ref<Transform> infoPanel;  // where cart lines are shown
  // Makes the shown cart line of a product under `infoPanel`: children 0 the icon, 1 the amount,
  // 2 the count.
  std::function<GameObject&(Transform& parent, const ProductsBuying& row)> lineView;
  std::vector<Ref<GameObject>> instantiated;  // the shown lines, in cart order
  // The cart shows its lines a page at a time; the page buttons and their "1/2" show only once
  // the lines need more than one page. A new line turns to its page.
  static constexpr size_t kCartLinesPerPage = 5;
  Ref<GameObject> cartPager;
  Ref<Text> cartPageText;
  Ref<StoreLicences> licences;
  // The next opening shows the top-up tab (`fromUpper`) or the licences (`fromBasket`, set once
  // by the store-basket button at level 6); each is cleared once used.
  bool fromUpper = false;
  bool fromBasket = false;

  void Awake() override {
    if (!instance) instance = Ref<StoreHandling>(this);
  }

  Outcome OpenStorePanel();
  // The store-basket button: the first time it is pressed at stored level 6, once per
  // installation ("frombasket"), the panel opens on the licences and services, where the cashier
  // service is. Its pointing hand goes once it is pressed.
  static constexpr int kBasketTabLevel = 6;
  Ref<GameObject> basketHand;
  Outcome OpenFromBasket();
  // The top bar's money and energy: the panel opens on the top-up tab.
  Outcome OpenFromUpper();
  // The panel has just been shown: refresh the licences and choose the first tab.
  void Opened();
  void PanelOpening(size_t tab);
  size_t currentTab() const { return currentTab_; }

  Outcome TurnCartPage(int step);
  size_t cartPage() const { return cartPage_; }

  Outcome Add(const ProductsBuying& row, int quantity);
  Outcome SubtractLast();
  Outcome DeleteAll();
  Outcome BuyProducts();
  void OnClose();

  const StoreCart& cart() const { return cart_; }

 private:
  void ShowTotal();
  void DropLines();
  void ShowCartPage();
  size_t cartPage_ = 0;
  StoreCart cart_;
  size_t currentTab_ = 0;
};

// On the panel object: tells the store when the panel is shown, whoever showed it.
class StorePanelShown : public Component {
 public:
  void OnEnable() override;
};

}  // namespace cs
