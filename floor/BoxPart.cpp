/*
 * Fills a delivery box with products, takes single products back and plays its lid clips. The
 * slots and the products are two lists used side by side: the number of products held is also the
 * index of the next slot to use, so FillBox and TakeIntoBox both append and stop at the slot
 * count. FillBox writes the label last, when the count is final.
 */
#include "floor/BoxPart.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "catalog/PriceBook.h"
#include "catalog/ProductLIst.h"
#include "core/StoredKeys.h"
#include "floor/InteractableObjects.h"
#include "platform/animation/Animator.h"

namespace cs {

namespace {
// A delivered product shrinks a little to fit its slot.
constexpr float kInBoxScale = 1.15f;
}  // namespace

// The cast is valid only while the BoxPart is the base of an InteractableObjects; the protected
// constructor prevents one from being created on its own.
InteractableObjects& BoxPart::self() {
  return static_cast<InteractableObjects&>(*this);
}

const InteractableObjects& BoxPart::self() const {
  return static_cast<const InteractableObjects&>(*this);
}

void BoxPart::OpenLid() {
  if (anim) anim->Play("Open");
  open = true;
}

void BoxPart::CloseLid() {
  if (anim) anim->Play("Close");
  open = false;
}

// With 6 slots, 2 of them taken, and 10 wanted, the room is 4 and so is the result. A negative
// quantity counts as 0, and a box holding more products than slots has room 0 instead of wrapping
// below zero.
size_t BoxPart::FillCount(int delivered) const {
  int wanted = fillQuantity ? *fillQuantity : delivered;
  size_t slots = productsPlaceHolderBox.size();
  size_t room = slots - std::min(slots, productPlacedBox.size());
  return std::min(static_cast<size_t>(std::max(wanted, 0)), room);
}

void BoxPart::FillBox(int delivered, const ProductLIst* catalog) {
  Transform& at = self().transform();
  size_t n = FillCount(delivered);
  if (_mainProduct) {
    const Template& t = *_mainProduct;
    bool clothing = PriceBook::IsClothing(t.name);
    for (size_t k = 0; k < n; ++k) {
      const Ref<Transform>& slot = productsPlaceHolderBox[productPlacedBox.size()];
      GameObject& p =
          Instantiate(t, slot ? slot->position() : at.position(), Quaternion::identity());
      if (clothing)
        if (auto* animator = p.GetComponentInChildren<Animator>(true)) {
          // Folded, as clothes travel.
          animator->Play("shirt_Close", 0, 0.9f);
          // Both fold clips are requested, because nothing here tells which garment the product
          // is.
          animator->Play("pent_Close", 0, 0.9f);
        }
      p.transform().SetLocalScale(p.transform().localScale() / kInBoxScale);
      p.transform().SetParent(&at);
      p.SetName(t.name);
      productPlacedBox.emplace_back(p);
    }
  }
  // Set even when nothing was added, for lack of a product line or of room: the box has had its
  // fill either way.
  filled = true;
  if (!isAdBox) ShowLabel(catalog);
}

// The label on the box's side: its product's icon, name and how many are inside.
void BoxPart::ShowLabel(const ProductLIst* catalog) {
  Transform& t = self().transform();
  if (!_mainProduct || t.childCount() <= 2) return;
  Transform& label = t.GetChild(2);
  const std::string& name = _mainProduct->name;
  if (label.childCount() > 1)
    if (auto* image = label.GetChild(1).gameObject().GetComponent<Image>()) {
      if (catalog) image->sprite = catalog->GetProductSprite(name);
      image->SetNativeSize();
    }
  if (label.childCount() > 2)
    if (auto* text = label.GetChild(2).gameObject().GetComponent<Text>()) text->text = name;
  if (label.childCount() > 3)
    if (auto* text = label.GetChild(3).gameObject().GetComponent<Text>())
      text->text = std::to_string(productPlacedBox.size());
}

bool BoxPart::TakeIntoBox(const Ref<GameObject>& product) {
  if (!product) return false;
  size_t index = productPlacedBox.size();
  // Tested before anything changes, so a refused product keeps its place and parent. An empty slot
  // entry does not refuse: the product joins the box without being moved.
  if (index >= productsPlaceHolderBox.size()) return false;
  productPlacedBox.push_back(product);
  Transform& t = product->transform();
  if (const Ref<Transform>& slot = productsPlaceHolderBox[index])
    t.SetPositionAndRotation(slot->position(), slot->rotation());
  t.SetParent(&self().transform());
  return true;
}

void BoxPart::SaveBoxKeys() const {
  if (productPlacedBox.empty()) return;
  std::string id = std::to_string(self().gameObject().GetInstanceID());
  const Ref<GameObject>& first = productPlacedBox.front();
  stored::Set(stored::kBoxProduct.For(id), first ? first->name() : std::string());
  stored::Set(stored::kBoxCount.For(id),
              static_cast<int>(std::min<size_t>(productPlacedBox.size(), INT32_MAX)));
}

}  // namespace cs
