/*
 * Answers the `deliveries` script command with the state of the delivery queue and the free
 * offers. One pass over the queue fills `lines` and `queued` together, so the same index in both
 * means the same item. The offers come from a separate feature and stay null when the scene lacks
 * it, whereas a missing queue ends the command with an error.
 */
#include "app/DeliveryCommands.h"
#include "app/ControllerFeature.h"

#include <cmath>

#include "floor/DeliveryQueue.h"
#include "floor/FreeOffers.h"
#include "floor/InteractableObjects.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

// Gives null unless the offer stands and its object exists. `furniture` picks which field names
// the contents, `piece` or `product`; the key is left out when there is nothing to name.
json Offer(const Ref<GameObject>& offered, bool onOffer, float age, bool furniture) {
  if (!onOffer || !offered) return nullptr;
  json o = {{"name", offered->name()}};
  if (auto* item = offered->GetComponent<InteractableObjects>();
      item && !furniture && item->_mainProduct)
    o["product"] = item->_mainProduct->name;
  if (auto* item = offered->GetComponent<InteractableObjects>();
      item && furniture && item->InstantiatingFurniture)
    o["piece"] = item->InstantiatingFurniture->name;
  // Rounded up, so 0.2 s left still reads 1, and held at 0 once the window has passed.
  o["secondsLeft"] = std::max(0, static_cast<int>(std::ceil(FreeOffers::kOfferWindow - age)));
  return o;
}

}  // namespace

void RegisterDeliveryCommands(ScriptDriver& driver) {
  driver.Register("deliveries", [](const ScriptDriver::Args&, const std::string&) {
    DeliveryQueue* queue = ControllerFeature(&GameManager::orders);
    if (!queue) throw CommandError("this scene takes no deliveries");
    // One line per queued item, in delivery order: only the first one counts down.
    json lines = json::array(), items = json::array();
    const auto& queued = queue->queued();
    for (size_t i = 0; i < queued.size(); ++i) {
      float left = i == 0 ? queue->WaitingDeliveryTime() : DeliveryQueue::kWaitingTime;
      lines.push_back({{"secondsLeft", static_cast<int>(std::ceil(std::max(left, 0.0f)))},
                       {"energy", DeliveryQueue::EnergyPrice(queued[i])},
                       {"visible", queued[i].line && queued[i].line->activeSelf()}});
      items.push_back(
          {{"item", queued[i].item->name}, {"kind", queued[i].furniture ? "furniture" : "box"}});
    }
    json arriving = json::array();
    // Rewarded items are kept apart from the queue, so they have no waiting time or energy price
    // here.
    for (const QueuedDelivery& d : queue->rewarded()) arriving.push_back(d.item->name);
    json offers = {{"box", nullptr}, {"furniture", nullptr}};
    if (FreeOffers* f = ControllerFeature(&GameManager::offers)) {
      // The `delivered` flags serve as "on offer": while one is false its entry is null.
      offers["box"] =
          Offer(f->adsBoxInstantiated, f->delivered, f->randomlyInstantiatedTime, false);
      offers["furniture"] =
          Offer(f->adsFurnitureInstantiated, f->furDelivered, f->randomlyFurInstantiatedTime, true);
    }
    return ScriptDriver::Value(
        {{"lines", lines}, {"queued", items}, {"arrivingNow", arriving}, {"freeOffers", offers}});
  });
}

}  // namespace cs
