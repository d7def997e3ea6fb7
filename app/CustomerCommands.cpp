/*
 * Answers read-only script queries about the store's customers by walking the customer pool and
 * turning what it finds into JSON. The handlers reach the pool through one accessor that throws
 * CommandError when the scene has none, so they use the reference without checks. For `customers`,
 * each pooled object that is a customer is looked up in the checkout queue, then rendered, and a
 * queued one also gets the spot it should stand on.
 */
#include "app/CustomerCommands.h"

#include <string>

#include "catalog/ProductName.h"
#include "customers/NpcCustomer.h"
#include "floor/InteractableObjects.h"
#include "game/GameManager.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

CustomerPool& Pool() {
  if (!GameManager::instance || !GameManager::instance->customerPool)
    throw CommandError("there are no customers in this scene");
  return *GameManager::instance->customerPool;
}

const char* StateName(CustomerState s) {
  switch (s) {
    case CustomerState::Shoping:
      return "shopping";
    case CustomerState::Leave:
      return "leaving";
    case CustomerState::CheckOut:
      return "checkout";
    case CustomerState::Pay:
      return "paying";
  }
  // Reached for a value that matches no case above; an empty string still gives the JSON a valid
  // state.
  return "";
}

std::string PathOf(const Transform* t) {
  std::string path;
  // Climbs from the object to the root and puts each parent's name in front, so level L under rack
  // R gives "R/L"; a null transform gives an empty path.
  for (; t; t = t->parent())
    path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
  return path;
}

json CustomerJson(const NpcCustomer& c, int queuePlace) {
  json held = json::array();
  for (const auto& t : c.boughtProducts)
    held.push_back(t.product ? json(CleanProductName(t.product->name())) : json(nullptr));
  // Stays null unless the target shelf has a first product; emptiness is tested before front(),
  // which is undefined on an empty container.
  json wanted = json(nullptr);
  if (c.targetShelf && !c.targetShelf->productPlacedShelf.empty() &&
      c.targetShelf->productPlacedShelf.front())
    wanted = CleanProductName(c.targetShelf->productPlacedShelf.front()->name());
  Vector3 p = c.transform().position();
  return {
      {"id", c.gameObject().name()},
      {"state", StateName(c.customerState)},
      {"arrival", c.productValue},
      {"wants", c.numberProductToBuy},
      {"wanted", wanted},
      {"held", std::move(held)},
      {"targetShelf", c.targetShelf ? json(PathOf(&c.targetShelf->transform())) : json(nullptr)},
      {"x", p.x},
      {"z", p.z},
      {"targetX", c.target.x},
      {"targetZ", c.target.z},
      {"arrived", c.IsArrived()},
      {"entered", c.enter},
      {"inStore", c.timeEnable},
      {"queuePlace", queuePlace >= 0 ? json(queuePlace) : json(nullptr)}};
}

}  // namespace

void RegisterCustomerCommands(ScriptDriver& driver) {
  driver.Register("customers", [](const ScriptDriver::Args&, const std::string&) {
    CustomerPool& pool = Pool();
    json out = json::array();
    for (const Ref<GameObject>& o : pool.customers) {
      auto* c = o ? o->GetComponent<NpcCustomer>() : nullptr;
      if (!c) continue;
      // -1 marks a customer who is not in the desk's queue; CustomerJson reports it as null and no
      // place is added.
      int place = -1;
      if (pool.checkout)
        for (size_t i = 0; i < pool.checkout->customersDesk.size(); ++i)
          if (pool.checkout->customersDesk[i].get() == c) place = static_cast<int>(i);
      json entry = CustomerJson(*c, place);
      if (place >= 0 && pool.checkout) {
        Vector3 q = pool.checkout->PlaceFor(static_cast<size_t>(place));
        entry["placeX"] = q.x;
        entry["placeZ"] = q.z;
      }
      out.push_back(std::move(entry));
    }
    return ScriptDriver::Value(std::move(out));
  });
  driver.Register("refusals", [](const ScriptDriver::Args&, const std::string&) {
    json out = json::array();
    // Tallies are keyed by product and reason together, so one product refused for two reasons
    // gives two entries.
    for (const auto& [key, n] : Pool().refusals())
      out.push_back({{"product", key.first}, {"reason", TextOf(key.second).name}, {"count", n}});
    return ScriptDriver::Value(std::move(out));
  });
}

}  // namespace cs
