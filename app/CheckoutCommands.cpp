/*
 * Lets a script read the checkout desk and work it through the same buttons a player uses.
 * `checkout` only reports; `give` and `type` turn an amount or a text into presses of named HUD
 * buttons, and `tap payment` finds the held object and passes its id to the `tap` handler
 * registered earlier. A command that cannot go on throws CommandError, while presses the game
 * turned down are collected and returned beside the list of pressed buttons.
 */
#include "app/CheckoutCommands.h"
#include "app/ControllerFeature.h"

#include <algorithm>
#include <string>

#include "app/ObjectLookup.h"
#include "catalog/PriceBook.h"
#include "catalog/ProductName.h"
#include "core/IntentButton.h"
#include "core/Money.h"
#include "customers/CheckoutDesk.h"
#include "customers/CheckoutLine.h"
#include "customers/NpcCustomer.h"
#include "floor/PlayerInteract.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

// Built by appending: gcc 12's -Wrestrict misreads a literal joined to a short string.
std::string Joined(std::string_view head, std::string_view tail) {
  std::string out(head);
  out += tail;
  return out;
}

// Products on the desk can share a name, so the instance id tells them apart; `tap payment` passes
// the same form on.
std::string IdOf(const GameObject& go) {
  return Joined("#", std::to_string(go.GetInstanceID()));
}

CheckoutDesk& Desk() {
  CheckoutDesk* desk = ControllerFeature(&GameManager::checkoutDesk);
  if (!desk) throw CommandError("there is no checkout desk in this scene");
  return *desk;
}

// Passing through whole cents drops the float's tail: 0.1f becomes 10 cents and then 0.1, where
// widening it directly would give 0.10000000149.
double Amount(float value) {
  return static_cast<double>(money::Cents(value)) / 100.0;
}

json PaymentHeld(const CheckoutDesk& desk) {
  NpcCustomer* c = desk.targetCustomer.get();
  GameObject* held = c ? c->HeldPayment() : nullptr;
  if (!held) return nullptr;
  // The first entry of the customer's payment objects counts as cash and whatever else is held as
  // card, so the order of that list matters here.
  return !c->methodPayemet.empty() && held == c->methodPayemet[0].get() ? "cash" : "card";
}

json PanelName(CheckoutDesk::Panel p) {
  switch (p) {
    case CheckoutDesk::Panel::change:
      return "change";
    case CheckoutDesk::Panel::card:
      return "card";
    case CheckoutDesk::Panel::none:
      break;
  }
  return nullptr;
}

json CheckoutJson(const CheckoutDesk& desk) {
  json queue = json::array();
  // `place` is the index in the line itself: an empty slot is skipped without renumbering those
  // behind it.
  if (desk.line)
    for (size_t i = 0; i < desk.line->customersDesk.size(); ++i)
      if (const NpcCustomer* c = desk.line->customersDesk[i].get())
        queue.push_back({{"id", c->gameObject().name()},
                         {"place", static_cast<int>(i)},
                         {"arrived", c->IsArrived()}});
  json products = json::array();
  for (GameObject* p : desk.ProductsOnDesk()) {
    std::string name = CleanProductName(p->name());
    const PriceBook* prices = ControllerFeature(&GameManager::prices);
    // Looked up by the cleaned name, not the object's own; with no price book the product is
    // listed at 0.
    float price = prices ? prices->GetProductPrice(name) : 0.f;
    products.push_back({{"id", IdOf(*p)}, {"name", name}, {"price", Amount(price)}});
  }
  const Till& till = desk.till();
  return {{"queue", std::move(queue)},
          {"targetCustomer",
           desk.targetCustomer ? json(desk.targetCustomer->gameObject().name()) : json(nullptr)},
          {"products", std::move(products)},
          {"total", Amount(till.total())},
          {"received", Amount(till.received())},
          {"change", Amount(till.change())},
          {"given", Amount(till.given())},
          {"typed", desk.keypad().GetCardTotal()},
          {"payment", PaymentHeld(desk)},
          {"panel", PanelName(desk.panel())},
          {"deskOccupied", PlayerInteract::instance && PlayerInteract::instance->deskOccupied}};
}

// Presses one HUD button as a player would; a press the button itself refuses (hidden, not
// usable) ends the command.
void PressButton(const std::string& name, json& refusals) {
  auto* b = FindObject(name).GetComponent<Button>();
  if (!b) throw CommandError("'" + name + "' is not a button");
  std::string why;
  Ref<Button> pressed(b);
  if (!b->Press(&why)) throw CommandError(name + ": " + why);
  // A press the button accepted but the game declined does not stop the command. Its reason is
  // noted and the caller still lists the button as pressed, so one name can stand in both lists.
  if (std::optional<Outcome> answer = PressAnswer(pressed); answer && !answer->done())
    refusals.push_back({{"button", name}, {"refused", answer->reason()}});
}

json Pressed(json pressed, json refusals) {
  json value = {{"pressed", std::move(pressed)}};
  if (!refusals.empty()) value["refused"] = std::move(refusals);
  return ScriptDriver::Value(std::move(value));
}

}  // namespace

void RegisterCheckoutCommands(ScriptDriver& driver) {
  driver.Register("checkout", [](const ScriptDriver::Args&, const std::string&) {
    return ScriptDriver::Value(CheckoutJson(Desk()));
  });
  // `tap payment` is the served customer's cash or card, whichever it holds out.
  ScriptDriver::Handler tap = driver.Registered("tap");
  driver.Register("tap", [tap](const ScriptDriver::Args& a, const std::string& rest) {
    if (rest != "payment" || !tap) {
      if (!tap) throw CommandError("this game has no world taps");
      return tap(a, rest);
    }
    CheckoutDesk& desk = Desk();
    NpcCustomer* c = desk.targetCustomer.get();
    GameObject* held = c ? c->HeldPayment() : nullptr;
    if (!held) throw CommandError("no payment is held out at the desk");
    std::string id = IdOf(*held);
    // A handler takes both the split arguments and the text after the command, so the id is given
    // in both forms.
    return tap({id}, id);
  });
  // Counts the amount out of the notes and coins, largest first, one press each.
  driver.Register("give", [](const ScriptDriver::Args& a, const std::string&) {
    if (a.size() != 1) throw CommandError("usage: give AMOUNT");
    std::optional<int64_t> cents = CardKeypad::ParseCents(a[0]);
    if (!cents || a[0].empty()) throw CommandError("'" + a[0] + "' is not an amount");
    const CheckoutHud& hud = Desk().hud;
    // Indices are sorted, not values, because a button is named by its place in the HUD's list.
    // With denominations 1, 5 and 10 the order is 2, 1, 0, and `give 16` presses give2, give1 and
    // give0.
    std::vector<size_t> order(hud.denominations.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t x, size_t y) { return hud.denominations[x] > hud.denominations[y]; });
    json pressed = json::array(), refusals = json::array();
    int64_t left = *cents;
    for (size_t i : order) {
      int64_t worth = money::Cents(hud.denominations[i]);
      // A denomination worth nothing would never lower `left`, so without the first test the loop
      // would not end.
      while (worth > 0 && left >= worth) {
        std::string name = Joined("give", std::to_string(i));
        PressButton(name, refusals);
        pressed.push_back(name);
        left -= worth;
      }
    }
    // Whole cents make this comparison exact. What is left is known only after the presses, and
    // those already made stand.
    if (left != 0) throw CommandError("the notes and coins cannot make that amount");
    return Pressed(std::move(pressed), std::move(refusals));
  });
  // The keypad's keys for each character: digits and the point.
  driver.Register("type", [](const ScriptDriver::Args& a, const std::string& rest) {
    if (a.empty()) throw CommandError("usage: type TEXT");
    json pressed = json::array(), refusals = json::array();
    // One press per character, in order: `type 2.5` presses key2, keyDot and key5.
    for (char ch : rest) {
      std::string name;
      if (ch >= '0' && ch <= '9')
        name = Joined("key", std::string_view(&ch, 1));
      else if (ch == '.')
        name = "keyDot";
      else
        throw CommandError(std::string("the keypad has no key for '") + ch + "'");
      PressButton(name, refusals);
      pressed.push_back(name);
    }
    return Pressed(std::move(pressed), std::move(refusals));
  });
}

}  // namespace cs
