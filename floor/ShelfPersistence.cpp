// Saved shelf contents and the filling of delivered boxes.
#include <algorithm>
#include <cstdint>

#include "catalog/PriceBook.h"
#include "catalog/ProductLIst.h"
#include "core/StoredKeys.h"
#include "core/WorldStorage.h"
#include "floor/DeliveryDock.h"
#include "floor/InteractableObjects.h"
#include "floor/LentStock.h"
#include "floor/ShelfKeys.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/log/Debug.h"

namespace cs {

namespace {

// The first of the price book's product templates with this name.
const Template* ProductTemplate(const std::string& name) {
  return PriceBook::instance ? PriceBook::instance->ProductTemplate(name) : nullptr;
}

// The list must not be empty, since front() has nothing to return then. A lost first product gives
// an empty name.
std::string FirstName(const std::vector<Ref<GameObject>>& products) {
  return products.front() ? products.front()->name() : std::string();
}

// Capped before the cast, so a size beyond int's range can't turn into a negative count.
int Count(size_t n) {
  return static_cast<int>(std::min<size_t>(n, INT32_MAX));
}

// The index must be below slots.size(); just a lost slot, not a missing one, falls back to the
// parent's position.
Vector3 SlotPosition(const std::vector<Ref<Transform>>& slots, size_t i, Transform& fallback) {
  return slots[i] ? slots[i]->position() : fallback.position();
}

// The label on the box's side: its product's icon, name and how many are inside.
void ShowBoxLabel(InteractableObjects& box) {
  Transform& t = box.transform();
  // The label is the third child, and its own children 1, 2 and 3 are the icon, the name and the
  // count. Each is looked for separately, so a label that lacks one still gets the others.
  if (!box._mainProduct || t.childCount() <= 2) return;
  Transform& label = t.GetChild(2);
  const std::string& name = box._mainProduct->name;
  if (label.childCount() > 1)
    if (auto* image = label.GetChild(1).gameObject().GetComponent<Image>()) {
      if (ProductLIst* catalog = PriceBook::Catalog())
        image->sprite = catalog->GetProductSprite(name);
      image->SetNativeSize();
    }
  if (label.childCount() > 2)
    if (auto* text = label.GetChild(2).gameObject().GetComponent<Text>()) text->text = name;
  if (label.childCount() > 3)
    if (auto* text = label.GetChild(3).gameObject().GetComponent<Text>())
      text->text = std::to_string(box.productPlacedBox.size());
}

void FillBox(InteractableObjects& box) {
  DeliveryDock* dock = DeliveryDock::instance.get();
  int wanted = box.fillQuantity ? *box.fillQuantity : (dock ? dock->generateQuantity : 0);
  size_t slots = box.productsPlaceHolderBox.size();
  size_t room = slots - std::min(slots, box.productPlacedBox.size());
  size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), room);
  if (box._mainProduct) {
    const Template& t = *box._mainProduct;
    bool clothing = PriceBook::IsClothing(t.name);
    for (size_t k = 0; k < n; ++k) {
      size_t slot = box.productPlacedBox.size();
      GameObject& p =
          Instantiate(t, SlotPosition(box.productsPlaceHolderBox, slot, box.transform()),
                      Quaternion::identity());
      if (clothing)
        if (auto* animator = p.GetComponentInChildren<Animator>(true)) {
          // Folded, as clothes travel.
          animator->Play("shirt_Close", 0, 0.9f);
          animator->Play("pent_Close", 0, 0.9f);
        }
      p.transform().SetLocalScale(p.transform().localScale() / 1.15f);
      p.transform().SetParent(&box.transform());
      p.SetName(t.name);
      box.productPlacedBox.emplace_back(p);
    }
  }
  box.filled = true;
  if (!box.isAdBox) ShowBoxLabel(box);
}

void RestoreShelf(InteractableObjects& shelf) {
  // The tutorial stocks its own shelves from nothing.
  if (stored::Get(stored::kTutorialDone) != 1) return;
  std::string base = ShelfKeyBase(shelf.gameObject().name(), shelf.transform().position());
  int count = SavedShelfCount(base);
  if (count <= 0) return;
  // Two levels that round to the same key (saved before such poses were refused) held one set of
  // products between them: it goes back to the level registered first, and only there. Nothing is
  // written here; the keys change only once one of the two is stocked or moved.
  if (StoreShelves* shelves = StoreShelves::instance.get())
    if (InteractableObjects* first = shelves->FirstLevelKeyedAs(base); first && first != &shelf) {
      auto owner = [](InteractableObjects& level) {
        return (level.furnitureShelf ? level.furnitureShelf->name() + "/" : std::string()) +
               level.gameObject().name();
      };
      Debug::LogWarningf(
          "{} and {} share the saved key {}: its products go back to {}; {} starts "
          "empty",
          owner(*first), owner(shelf), base, owner(*first), owner(shelf));
      return;
    }
  const Template* t = ProductTemplate(shelf.LoaldProductName());
  if (!t) return;
  size_t n = std::min(static_cast<size_t>(count), shelf.productsPlaceHolderShelf.size());
  while (shelf.productPlacedShelf.size() < n) {
    size_t slot = shelf.productPlacedShelf.size();
    GameObject& p =
        Instantiate(*t, SlotPosition(shelf.productsPlaceHolderShelf, slot, shelf.transform()),
                    Quaternion::identity());
    p.transform().SetParent(&shelf.transform());
    p.SetName(t->name);
    p.transform().SetLocalScale(Vector3::one());
    p.transform().SetLocalRotation(Quaternion::identity());
    shelf.productPlacedShelf.emplace_back(p);
  }
}

}  // namespace

void InteractableObjects::LoadAndGenerateProduct() {
  if (type == Type::box)
    FillBox(*this);
  else if (type == Type::Shelf) {
    RestoreShelf(*this);
    restored = true;
  }
}

void InteractableObjects::SaveProducts() {
  if (type == Type::box) {
    // Never read back: boxes live in the world file. Kept for a player's bug report.
    if (productPlacedBox.empty()) return;
    std::string id = std::to_string(gameObject().GetInstanceID());
    stored::Set(stored::kBoxProduct.For(id), FirstName(productPlacedBox));
    stored::Set(stored::kBoxCount.For(id), Count(productPlacedBox.size()));
  } else if (type == Type::Shelf) {
    std::string base = ShelfKeyBase(gameObject().name(), transform().position());
    // A level under the same key as one registered before it (an older save) holds nothing of
    // its own (it cannot be stocked) and leaves the key to that level.
    StoreShelves* shelves = StoreShelves::instance.get();
    InteractableObjects* first = shelves ? shelves->FirstLevelKeyedAs(base) : nullptr;
    if (!first || first == this) {
      int count = SavedCount();
      // An emptied shelf keeps naming its last product line; its count of 0 is what counts.
      if (count > 0) SaveShelfLine(base, SavedLine());
      SaveShelfCount(base, count);
    }
    // What this level can no longer count is kept beside the levels, in the same commit.
    SaveHeldStock();
  }
}

std::string InteractableObjects::SavedLine() const {
  if (!productPlacedShelf.empty()) return FirstName(productPlacedShelf);
  std::string named = SavedShelfLine(ShelfKeyBase(gameObject().name(), transform().position()));
  std::string first;
  for (const Ref<GameObject>& p : lentProducts) {
    if (!p) continue;
    if (p->name() == named) return named;
    if (first.empty()) first = p->name();
  }
  return first;
}

int InteractableObjects::SavedCount() const {
  std::string line = SavedLine();
  size_t n = productPlacedShelf.size();
  for (const Ref<GameObject>& p : lentProducts)
    if (p && p->name() == line) ++n;
  return Count(std::min(n, std::max(productsPlaceHolderShelf.size(), productPlacedShelf.size())));
}

void InteractableObjects::Lend(const Ref<GameObject>& product) {
  auto on = std::find(productPlacedShelf.begin(), productPlacedShelf.end(), product);
  if (on != productPlacedShelf.end()) productPlacedShelf.erase(on);
  lentProducts.push_back(product);
}

void InteractableObjects::Sold(const GameObject* product) {
  std::erase_if(lentProducts, [&](const Ref<GameObject>& p) { return !p || p.get() == product; });
}

std::string InteractableObjects::LoaldProductName() {
  return SavedShelfLine(ShelfKeyBase(gameObject().name(), transform().position()));
}

Task InteractableObjects::SavingData() {
  // A placed piece settles under physics first; its levels' keys hold their final position.
  co_await Wait(1);
  if (!furnitureShelf) co_return;
  if (auto* manager = furnitureShelf->GetComponent<ShelfManager>())
    for (const Ref<InteractableObjects>& level : manager->shelfList)
      if (level) level->SaveProducts();
}

// Records each product's own pose and scale in a world file, whereas the settings keys hold one
// name and a count for the whole level. Lost products are left out.
void InteractableObjects::SaveShelfData() {
  ShelfData data;
  data.shelfName = gameObject().name();
  data.position = transform().position();
  for (const Ref<GameObject>& p : productPlacedShelf)
    if (p)
      data.products.push_back({p->name(), p->transform().position(), p->transform().localScale(),
                               p->transform().rotation()});
  WriteWorldFile(filePath, WriteShelfData(data));
}

// Adds the snapshot's products to those already on the shelf; it does not clear the shelf first.
void InteractableObjects::LoadShelfData() {
  std::optional<ShelfData> data = LoadWorldFile(filePath, ReadShelfData);
  if (!data) return;
  for (const ProductData& saved : data->products) {
    // The snapshot may come from a larger shelf; this one takes no more than its slots.
    if (productPlacedShelf.size() >= productsPlaceHolderShelf.size()) break;
    const Template* t = ProductTemplate(saved.productName);
    // A product name without a template is passed over and uses up no slot, so the ones after it
    // still load.
    if (!t) continue;
    // Position and rotation were saved in world terms and go in here; the scale was saved as local
    // and is set after parenting.
    GameObject& p = Instantiate(*t, saved.position, saved.rotation);
    p.transform().SetParent(&transform());
    p.SetName(t->name);
    p.transform().SetLocalScale(saved.scale);
    productPlacedShelf.emplace_back(p);
  }
}

}  // namespace cs
