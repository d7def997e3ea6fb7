/*
 * Runs the review sheet as a coroutine that opens it, sends the game to the background and waits
 * for it to go. The sheet's buttons record one answer with the manager and destroy the sheet, and
 * that is what lets the coroutine go on.
 */
#include "services/InappReviewManager.h"

#include <string>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "services/AdConstants.h"

namespace cs {

void InappReviewManager::showRateMenu() {
  if (sheet_) return;  // one sheet at a time: a second ask while it is open changes nothing
  StartCoroutine(Review());
}

Task InappReviewManager::Review() {
  co_await WaitRealtime(kWaitSeconds);
  // Two asks within the wait both get this far; the later one finds the sheet open and ends
  // uncounted.
  if (sheet_) co_return;
  ++flowsLaunched;
  if (!reviewSheet.build) {
    Debug::Log("Review flow: no review sheet in this scene");
    co_return;
  }
  GameObject& sheet = Instantiate(reviewSheet, sheetParent.get());
  sheet_ = Ref<GameObject>(sheet);
  if (auto* buttons = sheet.GetComponent<LocalReviewSheet>())
    buttons->manager = Ref<InappReviewManager>(this);
  Debug::Log("Review flow launched");
  Runtime::Current().SendApplicationPause(true);
  co_await WaitUntil([this] { return !sheet_ || !sheet_->activeInHierarchy(); });
  // Back from the review like from a full-screen advertisement: no app-open one follows.
  AdConstants::resumeFromAds = true;
  // The mark above must be set before this call, because the app-open launcher reads and clears it
  // while handling the return.
  Runtime::Current().SendApplicationPause(false);
}

void LocalReviewSheet::Start() {
  if (submit) submit->interactable = false;
}

void LocalReviewSheet::Star(int count) {
  given = count;
  // Star indexes start at 0, so a count of 3 lights stars 0, 1 and 2.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = static_cast<int>(i) < count ? lit : unlit;
  if (submit) submit->interactable = count > 0;
}

void LocalReviewSheet::Submit() {
  if (given > 0) Close(given);
}

void LocalReviewSheet::NotNow() {
  Close(std::nullopt);
}

void LocalReviewSheet::Close(std::optional<int> answer) {
  // Keeps a second tap from adding another answer for the same sheet.
  if (closed_) return;
  closed_ = true;
  if (manager) manager->answers.push_back(answer);
  Debug::Log(answer ? "Review given: " + std::to_string(*answer) + " stars" : "Review: not now");
  Destroy(&gameObject());
}

}  // namespace cs
