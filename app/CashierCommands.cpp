/*
 * Registers a script command that lists the cashier candidates as JSON, reading them through the
 * game manager's duty object without changing them. A candidate that is not set is left out, so
 * the list can hold fewer than two.
 */
#include "app/CashierCommands.h"

#include "customers/Cashier.h"
#include "game/GameManager.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

// The order of the tests matters: an inactive cashier is "gone" whatever its flags say, and reject
// outranks firstPos.
const char* Heading(const Cashier& c) {
  if (!c.gameObject().activeSelf()) return "gone";
  if (c.reject) return "away";
  return c.firstPos ? "spot" : "desk";
}

json CandidateJson(const Cashier& c) {
  Vector3 p = c.transform().position();
  return {{"name", c.gameObject().name()},
          {"onAd", c.onAd},
          {"active", c.gameObject().activeSelf()},
          {"heading", Heading(c)},
          {"offerOpen", c.OfferOpen()},
          {"moving", c.isMoving},
          {"cost", c.cost},
          {"x", p.x},
          {"z", p.z}};
}

}  // namespace

void RegisterCashierCommands(ScriptDriver& driver) {
  driver.Register("cashiers", [](const ScriptDriver::Args&, const std::string&) {
    if (!GameManager::instance) throw CommandError("there are no cashiers in this scene");
    json list = json::array();
    const CashierDuty& duty = *GameManager::instance->cashier;
    for (const Ref<Cashier>& c : {duty.cashier, duty.cashierOnAd})
      if (c) list.push_back(CandidateJson(*c));
    return ScriptDriver::Value(list);
  });
}

}  // namespace cs
