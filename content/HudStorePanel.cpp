/*
 * Builds the computer store: four tabs on the left, the cart on the right and two popups over
 * them. The builder makes the widgets and binds their buttons, while the behaviour stays with
 * StoreHandling, StoreLicences, TopUpTab and the ProductsBuying component on each row. Rows come
 * from the catalog and the licence data, and the licensed ones are also registered with
 * StoreLicences. The order in which tabs, rows and cards are added matters, because the owners
 * receive them as plain lists and address them by position.
 */
#include "content/HudStorePanel.h"
#include "content/HudPalette.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "catalog/ProductLIst.h"
#include "catalog/ProductsBuying.h"
#include "content/CatalogData.h"
#include "content/HudBuilder.h"
#include "content/LicenceData.h"
#include "content/StoreContent.h"
#include "floor/StoreExpansion.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/text/Format.h"

namespace cs::content {

namespace {

// Opaque: nothing behind the computer store shows through its rows.
const Color kPanel = palette::kCard;
const Color kRow = Color::FromBytes(50, 66, 84);
const Color kButton = palette::kButton;
const Color kAdd = palette::kGo;
const Color kEnergy = palette::kEnergy;
const Color kRemove = Color::FromBytes(230, 110, 90);
const Color kLock = Color::FromBytes(20, 24, 30, 225);
const Color kTabOn = palette::kButton;
const Color kTabOff = Color::FromBytes(90, 104, 120);

// The step from one row to the next; the rows themselves are 86 high, which leaves a gap of 10.
constexpr float kRowHeight = 96;
constexpr int kRowsPerPage = 6;

// Caption and number put together piece by piece (a literal added to a temporary string trips a
// false overlap warning of the release build's compiler).
std::string Join(std::string_view head, const std::string& tail) {
  std::string out;
  out.reserve(head.size() + tail.size());
  out.append(head);
  out.append(tail);
  return out;
}

// A product's row reads its display name; a piece of furniture its name with spaces.
std::string DisplayName(const std::string& name) {
  return GameCatalog().DisplayName(name);
}

// Enlarges the sign on a small square button. It takes the button's first child to be its label,
// so it must run before anything else is put in front of that child.
IntentButton& Small(const char* name, Transform& parent, float x, const char* label, Color color) {
  auto& b = MakeButton(name, parent, {{0, 0.5f}, {0, 0.5f}, {x, 0}, {70, 70}}, label, color);
  b.transform().GetChild(0).gameObject().GetComponent<Text>()->fontSize = 48;
  return b;
}

// One row: the icon, name and box price, minus / quantity / plus, and the add button. The lock
// over the row says which licence it needs.
ProductsBuying& Row(Transform& list, int index, const std::string& name,
                    std::shared_ptr<const Sprite> icon, Color look, float unitPrice, bool furniture,
                    int licence) {
  // The place is counted within the page, so rows of different pages share the same six places:
  // index 8 is the third row of the second page, 8 % 6 = 2, at -96 * 2 - 75 = -267 from the top.
  auto& bg =
      MakeImage(name, list,
                {{0, 1}, {1, 1}, {0, -kRowHeight * (index % kRowsPerPage) - 75}, {-20, 86}}, kRow);
  Transform& t = bg.transform();
  auto& row = bg.gameObject().AddComponent<ProductsBuying>();
  // White leaves a sprite's own colours unchanged; a row without a sprite shows a plain block in
  // its look colour instead.
  auto& image =
      MakeImage("icon", t, {{0, 0.5f}, {0, 0.5f}, {50, 0}, {76, 76}}, icon ? Color::white() : look);
  image.sprite = icon;
  image.preserveAspect = true;
  image.raycastTarget = false;
  auto& label = MakeText("productName", t, {{0, 0.5f}, {0, 0.5f}, {260, 0}, {300, 80}},
                         DisplayName(name), 32);
  label.alignment = TextAnchor::MiddleLeft;
  label.shrinkToFit = true;
  // The row's own fields are filled before the price text is made, since that text asks the row
  // for its box price. The price comes in cents: 1250 is shown as 12.5 dollars.
  row.productName = name;
  row.product = Templates::Find(name);
  row.icon = icon;
  row.buyingPrice = unitPrice;
  row.isFurniture = furniture;
  auto& price = MakeText("boxPrice", t, {{0, 0.5f}, {0, 0.5f}, {480, 0}, {130, 80}},
                         Join("$", FormatGeneral(double(row.boxCents()) / 100.0)), 34,
                         Color::FromBytes(255, 220, 90));
  price.bold = true;
  Ref<ProductsBuying> self(row);
  auto& minus = Small("MinusFunctionality", t, 600, "-", kButton);
  BindIntent(minus, self, &ProductsBuying::MinusFunctionality);
  row.quantityText =
      Ref<Text>(MakeText("quantityText", t, {{0, 0.5f}, {0, 0.5f}, {670, 0}, {70, 70}}, "1", 38));
  auto& plus = Small("PlusFunctionality", t, 740, "+", kButton);
  BindIntent(plus, self, &ProductsBuying::PlusFunctionality);
  auto& add = MakeButton("buyButton", t, {{1, 0.5f}, {1, 0.5f}, {-90, 0}, {150, 70}}, "Add", kAdd);
  BindIntent(add, self, &ProductsBuying::Buy);
  row.buyButton = Ref<Button>(add);
  // Licence 0 means the row is free from the start: it gets no lock and licenceLock stays unset.
  // Otherwise the lock is made after the row's controls so that it lies over them.
  if (licence > 0) {
    auto& lock = MakeImage("licenceLock", t, {{0, 0}, {1, 1}, {}, {}}, kLock);
    MakeText("licenceLockText", lock.transform(), {{0, 0}, {1, 1}, {}, {}},
             Join("Needs licence ", std::to_string(licence)), 34, Color::FromBytes(255, 200, 120));
    row.licenceLock = Ref<GameObject>(lock.gameObject());
  }
  // Shows the first page's rows and hides the others, which matches the page 0 that Pager starts
  // from.
  bg.gameObject().SetActive(index < kRowsPerPage);
  return row;
}

// Pages through a tab's rows: the rows that do not fit are behind the page buttons.
void Pager(Transform& tab, std::vector<Ref<GameObject>> rows) {
  // A single page needs no buttons. The rows were already shown or hidden by Row, so there is
  // nothing else to do.
  if (int(rows.size()) <= kRowsPerPage) return;
  // The turn function is copied into both page buttons. Sharing the number through a pointer keeps
  // the copies on the same page; a plain captured int would give each button its own count.
  auto page = std::make_shared<int>(0);
  // Rounds up, so a part-filled last page counts: 14 rows give (14 + 5) / 6 = 3 pages.
  int pages = (int(rows.size()) + kRowsPerPage - 1) / kRowsPerPage;
  auto& label = MakeText("pageText", tab, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 60}},
                         Join("1/", std::to_string(pages)), 32);
  Ref<Text> shown(label);
  auto turn = [rows, page, pages, shown](int step) -> Outcome {
    // Clamping makes a step past either end land on the current page, which is then refused. From
    // page 0 a step of -1 gives 0 again, so the rows stay as they are.
    int next = std::clamp(*page + step, 0, pages - 1);
    if (next == *page) return Refused("there is no page there");
    *page = next;
    // Goes over the rows of all pages, so one pass hides the old page and shows the new one. A row
    // whose reference no longer holds is passed over.
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i]) rows[i]->SetActive(int(i) / kRowsPerPage == next);
    if (shown) shown->text = Join(std::to_string(next + 1), Join("/", std::to_string(pages)));
    return Outcome::Done();
  };
  BindIntent(
      MakeButton("previousPage", tab, {{0.5f, 0}, {0.5f, 0}, {-200, 40}, {160, 64}}, "<", kButton),
      [turn] { return turn(-1); });
  BindIntent(
      MakeButton("nextPage", tab, {{0.5f, 0}, {0.5f, 0}, {200, 40}, {160, 64}}, ">", kButton),
      [turn] { return turn(1); });
}

// An empty tab area over the left 62 percent of the panel, shortened by 160 in height to clear the
// title and the tab buttons. Cart starts at the same 0.62, so the two must be changed together.
GameObject& Tab(const char* name, Transform& panel) {
  return MakeWidget(name, panel, {{0, 0}, {0.62f, 1}, {0, -60}, {-30, -160}, {0, 0.5f}});
}

// Fills the first two tabs. Their places in store.panels must follow the captions in
// BuildStorePanel, whose buttons open a panel by index: products is 0 and furniture is 1.
void ProductTabs(Transform& panel, GameManager& gm, StoreHandling& store) {
  auto& products = Tab("productsTab", panel);
  std::vector<Ref<GameObject>> rows;
  for (const ItemList& p : GameCatalog().products) {
    ProductsBuying& row = Row(products.transform(), int(rows.size()), p.name(), p.productSprite,
                              p.look.primary, p.productOriginalPrice, false, p.licence);
    rows.emplace_back(row.gameObject());
    // Keeps the licensed rows in catalog order, the same order in which LoadLicences checks them:
    // three rows to a licence, and two more for the last. Sorting or skipping rows here would
    // break that match.
    if (p.licence > 0) gm.licences->licenseProducts.emplace_back(row);
  }
  Pager(products.transform(), rows);
  store.panels.emplace_back(products);

  auto& furniture = Tab("furnitureTab", panel);
  int i = 0;
  for (const FurnitureOffer& f : GameLicences().furniture) {
    // Furniture has no icon, so this colour is what tells a fridge from a rack in the list.
    Color look = f.fridge ? Color::FromBytes(190, 215, 240) : Color::FromBytes(140, 115, 90);
    ProductsBuying& row =
        Row(furniture.transform(), i++, f.name, nullptr, look, f.buyingPrice, true, f.licence);
    // These follow the order of the data file, where the licensed pieces are checked to belong to
    // licences 3, 5, 6 and 6.
    if (f.licence > 0) gm.licences->furniture.emplace_back(row);
  }
  store.panels.emplace_back(furniture);
}

// Makes one licence or service card and returns the parts whose visibility changes with its state:
// the buy control, the dark cover and the level text. Nothing is hidden here, so a new card shows
// all of them until its owner decides.
StoreCard Card(const std::string& name, Transform& parent, int index, const std::string& title,
               int level, int price, std::function<Outcome()> buy,
               const std::string& note = std::string()) {
  float x = 20 + 205 * float(index % 5), y = -20 - 330 * float(index / 5);
  auto& card = MakeImage(name, parent, {{0, 1}, {0, 1}, {x, y}, {190, 310}, {0, 1}}, kRow);
  Transform& t = card.transform();
  MakeText("cardTitle", t, {{0, 1}, {1, 1}, {0, -45}, {0, 80}}, title, 30).bold = true;
  MakeText("cardPrice", t, {{0, 0.5f}, {1, 0.5f}, {0, 10}, {0, 60}},
           Join("$", FormatGeneral(double(price))), 36, Color::FromBytes(255, 220, 90));
  // Under the buy control, so it reads once the control is gone.
  MakeText("owned", t, {{0.5f, 0}, {0.5f, 0}, {0, 55}, {160, 70}}, "Owned", 34,
           Color::FromBytes(140, 230, 140));
  StoreCard parts;
  auto& b = MakeButton("buy", t, {{0.5f, 0}, {0.5f, 0}, {0, 55}, {160, 70}}, "Buy", kAdd);
  BindIntent(b, buy);
  parts.buy = Ref<GameObject>(b.gameObject());
  auto& cover = MakeImage("cover", t, {{0, 0}, {1, 1}, {}, {}}, kLock);
  // The cover darkens the card but takes no taps, so a press still reaches the buy control and the
  // bound function gives the answer.
  cover.raycastTarget = false;
  parts.cover = Ref<GameObject>(cover.gameObject());
  // Stored levels count from 0 and shown ones from 1, so a stored level of 4 reads "Level 5".
  auto& lock =
      MakeText("levelLock", t, {{0, 0}, {1, 0.4f}, {}, {}},
               Join("Level ", std::to_string(level + 1)), 34, Color::FromBytes(255, 200, 120));
  parts.levelLock = Ref<GameObject>(lock.gameObject());
  // Over the cover, so that it reads before the card is owned too.
  if (!note.empty())
    MakeText("opensAt", t, {{0, 1}, {1, 1}, {0, -100}, {-10, 44}}, note, 24,
             Color::FromBytes(200, 220, 255));
  return parts;
}

// Counted from 1, like the n passed to OwnService: the second entry of the services list.
constexpr int kExpansionService = 2;

// Lists the licences and then the services on one grid of cards, and fills the matching price and
// level lists of StoreLicences. It appends to those lists, so it must run once per StoreLicences.
// If the licence file could not be loaded both data lists are empty, and the tab is made without
// cards.
void LicenceTab(Transform& panel, GameManager& gm, StoreHandling& store) {
  auto& tab = Tab("licencesTab", panel);
  StoreLicences& lic = *gm.licences;
  const LicenceData& data = GameLicences();
  // A filler for index 0, so that licence n finds its price at licensePrice[n]. The level and card
  // lists have no such filler, and there licence n stands at n - 1.
  lic.licensePrice.push_back(0);
  Ref<StoreLicences> owner = gm.licences;
  for (size_t i = 0; i < data.licences.size(); ++i) {
    int n = int(i) + 1;
    lic.licenseValue.push_back(data.licences[i].level);
    lic.licensePrice.push_back(data.licences[i].price);
    lic.licenses.push_back(Card(Join("license", std::to_string(n)), tab.transform(), int(i),
                                Join("Licence ", std::to_string(n)), data.licences[i].level,
                                data.licences[i].price,
                                [owner, n] { return owner->OwnLicense(n); }));
  }
  // The data loader accepts exactly two services, which keeps this table as long as the loop
  // below. A third service needs a caption here as well.
  const char* services[] = {"Cashier", "Expansion"};
  for (size_t i = 0; i < data.services.size(); ++i) {
    int n = int(i) + 1;
    lic.unlockServiceValue.push_back(data.services[i].level);
    lic.servicePrice.push_back(data.services[i].price);
    // The expansion is sold before its floor opens: its card says when it does (levels shown
    // are one above the stored ones).
    std::string note =
        n == kExpansionService
            ? Join("Opens at level ", std::to_string(StoreExpansion::kExpansionLevel + 1))
            : std::string();
    // The services go on counting where the licences stop: after six licences they take places 6
    // and 7, in the second line of the grid.
    lic.serviceButtons.push_back(Card(
        Join("service", std::to_string(n)), tab.transform(), int(data.licences.size() + i),
        services[i], data.services[i].level, data.services[i].price,
        [owner, n] { return owner->OwnService(n); }, note));
  }
  store.panels.emplace_back(tab);
}

// The last tab, index 3 in store.panels. Its two buttons stand 230 to either side of the middle
// and are bound to the TopUpTab, which handles the reward.
void TopUp(Transform& panel, TopUpTab& topUp, StoreHandling& store) {
  auto& tab = Tab("topUpTab", panel);
  Transform& t = tab.transform();
  auto& cash = MakeButton("CashReward", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {-230, 0}, {400, 160}},
                          "+50$ for a video", kButton);
  BindIntent(cash, Ref<TopUpTab>(topUp), &TopUpTab::CashReward);
  auto& energy = MakeButton("EnergyReward", t, {{0.5f, 0.5f}, {0.5f, 0.5f}, {230, 0}, {400, 160}},
                            "+50 energy for a video", kEnergy);
  BindIntent(energy, Ref<TopUpTab>(topUp), &TopUpTab::EnergyReward);
  store.panels.emplace_back(tab);
}

// Builds the cart beside the tabs and hands StoreHandling the parts it updates: the line area, the
// page text, the pager and the total. The buttons are bound through a reference to StoreHandling,
// so this function keeps no cart state of its own.
void Cart(Transform& panel, StoreHandling& store) {
  auto& cart = MakeImage("cart", panel, {{0.62f, 0}, {1, 1}, {0, -20}, {-30, -200}}, kRow);
  Transform& t = cart.transform();
  MakeText("cartTitle", t, {{0, 1}, {1, 1}, {0, -35}, {0, 60}}, "Cart", 38).bold = true;
  auto& lines = MakeWidget("infoPanel", t, {{0, 0}, {1, 1}, {0, 40}, {0, -250}});
  store.infoPanel = Ref<Transform>(lines.transform());
  Ref<StoreHandling> owner(store);
  // Gives StoreHandling a way to make a cart line without knowing its layout. The amount and count
  // texts are created empty, and the finished line is returned to the caller.
  store.lineView = [owner](Transform& parent, const ProductsBuying& row) -> GameObject& {
    // Each page of the cart starts again at its top.
    size_t place = owner ? owner->instantiated.size() % StoreHandling::kCartLinesPerPage : 0;
    float y = -40 - 70 * float(place);
    auto& line = MakeWidget(row.productName, parent, {{0, 1}, {1, 1}, {0, y}, {0, 64}});
    auto& icon = MakeImage("icon", line.transform(), {{0, 0.5f}, {0, 0.5f}, {40, 0}, {56, 56}},
                           Color::white());
    icon.sprite = row.icon;
    icon.preserveAspect = true;
    if (!row.icon) {  // furniture has no catalog icon: its name stands in
      icon.color = Color::FromBytes(90, 104, 120);
      Text& short_ = MakeText("iconName", icon.transform(), {{0, 0}, {1, 1}, {}, {}},
                              DisplayName(row.productName), 18);
      short_.shrinkToFit = true;
    }
    // The price of the line and how many pieces it brings, after the product's name.
    MakeText("amount", line.transform(), {{0.5f, 0}, {0.76f, 1}, {}, {}}, "", 30).alignment =
        TextAnchor::MiddleRight;
    MakeText("count", line.transform(), {{0.76f, 0}, {1, 1}, {}, {-10, 0}}, "", 28).alignment =
        TextAnchor::MiddleRight;
    Text& name = MakeText("lineName", line.transform(), {{0.14f, 0}, {0.5f, 1}, {}, {}},
                          DisplayName(row.productName), 28);
    name.alignment = TextAnchor::MiddleLeft;
    name.shrinkToFit = true;
    return line;
  };
  // Under the lines, above the total: the cart's pages, once there is more than one.
  auto& pager = MakeWidget("cartPager", t, {{0, 0}, {1, 0}, {0, 235}, {0, 60}});
  BindIntent(MakeButton("cartPreviousPage", pager.transform(),
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-130, 0}, {110, 56}}, "<", kButton),
             owner, &StoreHandling::TurnCartPage, -1);
  BindIntent(MakeButton("cartNextPage", pager.transform(),
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {130, 0}, {110, 56}}, ">", kButton),
             owner, &StoreHandling::TurnCartPage, 1);
  store.cartPageText = Ref<Text>(MakeText("cartPageText", pager.transform(),
                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {140, 56}}, "1/1", 30));
  store.cartPager = Ref<GameObject>(pager);
  // Starts hidden, as an empty cart has no second page to turn to.
  pager.SetActive(false);
  MakeText("totalCaption", t, {{0, 0}, {0.5f, 0}, {0, 170}, {0, 60}}, "Total", 36);
  auto& total = MakeText("totalValue", t, {{0.5f, 0}, {1, 0}, {0, 170}, {0, 60}}, "0$", 40,
                         Color::FromBytes(255, 220, 90));
  total.bold = true;
  store.totalValue = Ref<Text>(total);
  BindIntent(
      MakeButton("SubtractLast", t, {{0, 0}, {0, 0}, {95, 114}, {170, 64}}, "Remove", kRemove),
      owner, &StoreHandling::SubtractLast);
  BindIntent(MakeButton("DeleteAll", t, {{1, 0}, {1, 0}, {-95, 114}, {170, 64}}, "Clear", kRemove),
             owner, &StoreHandling::DeleteAll);
  BindIntent(
      MakeButton("BuyAllProducts", t, {{0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 70}}, "Pay", kAdd),
      owner, &StoreHandling::BuyProducts);
}

// Makes a hidden message box with its own OK button. The button sits inside the box it hides,
// which is why it can hold the box by reference.
GameObject& Popup(const char* name, Transform& panel, const char* message) {
  auto& popup = MakeImage(name, panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {700, 260}}, kPanel);
  MakeText(std::string(name) + "Message", popup.transform(), {{0, 0.4f}, {1, 1}, {}, {-40, 0}},
           message, 40);
  GameObject& go = popup.gameObject();
  MakeButton(std::string(name) + "Close", popup.transform(),
             {{0.5f, 0}, {0.5f, 0}, {0, 60}, {220, 80}}, "OK", kButton)
      .onClick += [&go] { go.SetActive(false); };
  go.SetActive(false);
  return go;
}

}  // namespace

// Builds the whole panel and leaves it closed. The store, licences and top-up objects must already
// be set in the GameManager, because all three are dereferenced on the way.
void BuildStorePanel(Transform& root, UIManager& ui, GameManager& gm) {
  StoreHandling& store = *gm.store;
  auto& panel =
      MakeImage("StoreHandling", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1640, 900}}, kPanel);
  Transform& t = panel.transform();
  store.storePanel = Ref<GameObject>(panel.gameObject());
  MakeText("storeTitle", t, {{0, 1}, {1, 1}, {0, -45}, {0, 80}}, "Computer store", 48).bold = true;
  const char* tabs[] = {"Products", "Furniture", "Licences", "Top up"};
  for (int i = 0; i < 4; ++i) {
    auto& b =
        MakeButton(std::string("tab") + std::to_string(i), t,
                   {{0, 1}, {0, 1}, {130 + 250 * float(i), -125}, {230, 70}}, tabs[i], kTabOff);
    // Takes the index by value, since the loop variable is gone when the button is pressed, and
    // checks that the store still exists before using it.
    BindIntent(b, [owner = gm.store, i] {
      if (owner) owner->PanelOpening(size_t(i));
      return Outcome::Done();
    });
    // Collected in the same order as the tabs, so an index picks the same tab among the button
    // images and among the panels.
    store.onButtons.emplace_back(b.GetComponent<Image>());
    if (i == StoreHandling::kBasketTab) {
      // Points at the licences tab, where the cashier service is sold.
      auto& hint =
          MakeImage("ownButtonHint", b.transform(), {{1, 1}, {1, 1}, {-6, -6}, {36, 36}}, kRemove);
      hint.raycastTarget = false;
      // Puts the mark behind the button's other children. From here on, this button's first child
      // is the mark and no longer the label.
      hint.transform().SetAsFirstSibling();
      hint.gameObject().SetActive(false);
      gm.licences->ownButtonHint = Ref<GameObject>(hint.gameObject());
    }
  }
  store.onColor = kTabOn;
  store.offColor = kTabOff;
  ProductTabs(t, gm, store);
  LicenceTab(t, gm, store);
  TopUp(t, *gm.topUp, store);
  Cart(t, store);
  // Made after the tabs and the cart, so that the popups lie over both.
  store.notEnoughMoney = Ref<GameObject>(Popup("notEnoughMoney", t, "Not enough money"));
  store.emptySlots = Ref<GameObject>(Popup("emptySlots", t, "The cart is empty"));
  auto& close = MakeButton("OnClose", t, {{1, 1}, {1, 1}, {-90, -50}, {150, 70}}, "Close", kButton);
  close.onClick += [owner = gm.store] {
    if (owner) owner->OnClose();
  };
  panel.gameObject().AddComponent<StorePanelShown>();
  panel.gameObject().SetActive(false);
  // The basket shortcut is optional: without the button, or without an IntentButton on it, the
  // store is built all the same. To be bound, it has to be set in the UIManager before this runs.
  if (ui.storeBasketButton)
    if (auto* basket = ui.storeBasketButton->GetComponent<IntentButton>())
      BindIntent(*basket, gm.store, &StoreHandling::OpenFromBasket);
}

}  // namespace cs::content
