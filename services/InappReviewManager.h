#pragma once
// The review flow. This machine has no store to review the game in, so the flow is a stand-in of
// our own: after a tenth of a second of real time it asks for a review flow, which always comes,
// and "launches" it, which is a log line and a count; nothing is shown. The game goes to the
// background and back around it, as it would behind the store's review sheet.
#include "platform/scene/GameObject.h"

namespace cs {

class InappReviewManager : public Component {
 public:
  static constexpr double kWaitSeconds = 0.1;
  int flowsLaunched = 0;

  void showRateMenu();

 private:
  Task Review();
};

}  // namespace cs
