#pragma once
// The review flow. This machine has no store to review the game in, so the flow is a review sheet
// of our own: a tenth of a second of real time after it is asked for, the sheet the scene gave
// (`reviewSheet`, made under `sheetParent`) opens with a thank-you line, five stars, Submit and
// Not now. The game goes to the background while the sheet is open and comes back when it closes,
// as it would behind the store's own sheet, and that return shows no app-open advertisement.
// Without a sheet to make (no scene gave one) the flow ends at once. Every flow and its answer is
// counted, so a headless run can read what the player was shown and chose.
#include <optional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Widgets.h"

namespace cs {

class InappReviewManager : public Component {
 public:
  static constexpr double kWaitSeconds = 0.1;
  Template reviewSheet;
  Ref<Transform> sheetParent;

  int flowsLaunched = 0;
  // Each closed sheet's answer: the stars given (1 to 5), or none for Not now.
  std::vector<std::optional<int>> answers;

  void showRateMenu();
  bool sheetOpen() const { return static_cast<bool>(sheet_); }

 private:
  Task Review();
  Ref<GameObject> sheet_;
};

// The review sheet's buttons. A star tap lights the stars up to it and makes Submit usable;
// Submit and Not now give the answer to the manager and close the sheet.
class LocalReviewSheet : public Component {
 public:
  Ref<InappReviewManager> manager;
  std::vector<Ref<Image>> stars;
  Color lit = Color::white(), unlit = Color::white();
  Ref<Button> submit;
  int given = 0;  // stars given so far, 0 before any tap

  void Start() override;
  void Star(int count);
  void Submit();
  void NotNow();

 private:
  void Close(std::optional<int> answer);
  bool closed_ = false;
};

}  // namespace cs
