#pragma once
// The hiring panel both candidates open: their offer, the hire button, the reject and close
// buttons and the pop-up shown when the money does not reach the price. Whichever candidate the
// player walked up to last owns the buttons' listeners.
#include "core/IntentButton.h"
#include "platform/ui/Widgets.h"

namespace cs {

class HiringPanel : public Component {
 public:
  Ref<IntentButton> hire;
  Ref<Button> rejectButton;
  Ref<Button> closeButton;
  Ref<GameObject> notEnoughMoney;
  Ref<Text> objectiveText;
};

}  // namespace cs
