#include "app/StockCommands.h"
#include "app/ControllerFeature.h"

#include <string>

#include "catalog/ProductName.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfKeys.h"
#include "floor/WorldSaves.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

// The product line of what stands in `products` (null when nothing does) and how many stand.
json Holding(const std::vector<Ref<GameObject>>& products, const Template* line) {
  json product = line ? json(CleanProductName(line->name)) : json(nullptr);
  int count = 0;
  for (const Ref<GameObject>& p : products) {
    if (!p) continue;
    if (count++ == 0) product = CleanProductName(p->name());
  }
  return {{"product", product}, {"count", count}};
}

}  // namespace

void RegisterStockCommands(ScriptDriver& driver) {
  // Every active shelf level, box and rack or fridge of the scene at once, each with its
  // instance id, so a count of the stock needs no path that two bought pieces might share, and
  // whether the start has finished making the saved boxes and pieces, filling the boxes and
  // restoring the levels ("settled"): a count before that misses what is still to come. A query
  // only: it changes nothing.
  driver.Register("stock", [](const ScriptDriver::Args&, const std::string&) {
    json levels = json::array(), boxes = json::array(), pieces = json::array();
    const WorldSaves* saves = ControllerFeature(&GameManager::world);
    bool settled = !saves || saves->rebuilt();
    PlayerInteract* player = PlayerInteract::instance.get();
    const GameObject* held = player ? player->pickedObject.get() : nullptr;
    for (GameObject* go : Runtime::Current().objects()) {
      auto* item = go->GetComponent<InteractableObjects>();
      if (!item || !go->activeInHierarchy()) continue;
      std::string id = std::to_string(go->GetInstanceID());
      id.insert(id.begin(), '#');
      if (item->type == Type::Shelf) {
        json level = Holding(item->productPlacedShelf, nullptr);
        settled = settled && item->restored;
        // Taken by shoppers and not yet paid for: still the player's stock.
        json lent = json::array();
        for (const Ref<GameObject>& p : item->lentProducts)
          if (p) lent.push_back(CleanProductName(p->name()));
        levels.push_back({{"id", id},
                          {"path", go->path()},
                          {"key", ShelfKeyBase(go->name(), go->transform().position())},
                          {"product", level["product"]},
                          {"count", level["count"]},
                          {"lent", std::move(lent)}});
      } else if (item->type == Type::box) {
        json box = Holding(item->productPlacedBox, item->_mainProduct);
        // Before its fill a box counts the order it brings, as its record does.
        if (saves && !item->filled && !item->isAdBox) box["count"] = saves->BoxQuantity(*item);
        settled = settled && (item->filled || item->isAdBox);
        Vector3 p = go->transform().position();
        boxes.push_back({{"id", id},
                         {"product", box["product"]},
                         {"count", box["count"]},
                         {"ad", item->isAdBox},
                         {"carried", go == held},
                         {"x", p.x},
                         {"z", p.z}});
      } else if (item->type == Type::Furniture) {
        Vector3 p = go->transform().position();
        pieces.push_back({{"id", id},
                          {"name", go->name()},
                          {"ad", item->isAdFurniture},
                          {"x", p.x},
                          {"z", p.z},
                          {"yaw", go->transform().eulerAngles().y}});
      }
    }
    return ScriptDriver::Value({{"levels", std::move(levels)},
                                {"boxes", std::move(boxes)},
                                {"pieces", std::move(pieces)},
                                {"settled", settled}});
  });
}

}  // namespace cs
