#pragma once
// What a delivery box is and does: the products inside in slot order, its product line, the lid,
// the free-offer flag and the label on its side; it fills once it has appeared and takes a
// product back from a level.
#include <optional>
#include <vector>

#include "platform/animation/ClipPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Widgets.h"

namespace cs {

class InteractableObjects;
class ProductLIst;

class BoxPart {
 public:
  std::vector<Ref<GameObject>> productPlacedBox;
  std::vector<Ref<Transform>> productsPlaceHolderBox;
  const Template* _mainProduct = nullptr;
  Ref<ClipPlayer> anim;  // clips "Open" and "Close" for the lid
  bool open = false;
  bool isAdBox = false;
  Ref<Text> adsRemainingTimeText;
  // The box has had its fill (1.5 s after it appeared); until then its record counts what it is
  // still to be filled with.
  bool filled = false;
  // A box restored from the world file fills with its own saved quantity; unset, it takes the
  // delivery's quantity when it fills. Either is capped at the box's slots.
  std::optional<int> fillQuantity;

  void OpenLid();
  void CloseLid();
  // Fills the free slots with products of its line: its own quantity, else `delivered`; the
  // label then shows what it holds (an offer's box has no label).
  void FillBox(int delivered, const ProductLIst* catalog);
  // How many the fill adds: its own quantity, else `delivered`, at most the free slots.
  size_t FillCount(int delivered) const;
  // A product from a level into the next free slot; false, and the product left where it was,
  // when every slot is taken.
  bool TakeIntoBox(const Ref<GameObject>& product);
  // Never read back (boxes live in the world file): kept for a player's bug report.
  void SaveBoxKeys() const;

 protected:
  BoxPart() = default;

 private:
  InteractableObjects& self();
  const InteractableObjects& self() const;
  void ShowLabel(const ProductLIst* catalog);
};

}  // namespace cs
