#pragma once
// One component for every interactable world object; its kind selects what applies.
#include "core/Enums.h"
#include "platform/ui/Widgets.h"

namespace cs {

class InteractableObjects : public Component {
 public:
  Type type = Type::box;
  // Countdown of a box or furniture piece offered for an advertisement, "MM:SS".
  Ref<Text> adsRemainingTimeText;
  Ref<Text> adsRemainingTimeTextFur;
};

}  // namespace cs
