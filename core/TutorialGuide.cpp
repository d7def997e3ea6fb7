/*
 * Times the player's looking around until the drag hint goes, switches the guided and normal runs'
 * objects and the floor paths, and stores the two tutorial flags. Scene references may be unset,
 * so each is tested before use.
 */
#include "core/TutorialGuide.h"

#include "core/StoredKeys.h"
#include "platform/input/Input.h"

namespace cs {

void TutorialGuide::MarkGuidedRunOver() {
  stored::Set(stored::kTutorialOver, 1);
}

void TutorialGuide::MarkTutorialDone() {
  stored::Set(stored::kTutorialDone, 1);
}

void TutorialGuide::DragHintStep(float dt) {
  // The step that fills the timer leaves the hint up; the next looking step hides it. The
  // activeSelf test then keeps DragHintGone from firing again.
  auto addDragTime = [&] {
    if (tutsTimer < static_cast<float>(tutsMovTime))
      tutsTimer += dt;
    else if (draggingRightLeft && draggingRightLeft->activeSelf()) {
      draggingRightLeft->SetActive(false);
      DragHintGone.Invoke();
    }
  };
  if (Input::GetMouseButton(1)) addDragTime();
  if (Input::touchCount() > 0) {
    Touch t = Input::GetTouch(0);
    if ((t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) &&
        !IsPointerOverJoystickArea(t.position))
      addDragTime();
  }
}

bool TutorialGuide::IsPointerOverJoystickArea(Vector2 p) const {
  return m_JoyStickArea && RectTransformUtility::RectangleContainsScreenPoint(*m_JoyStickArea, p);
}

void TutorialGuide::ShowPath(const Ref<GameObject>& path) {
  // A null path matches none of the three, so ShowPath(nullptr) hides them all.
  for (Ref<GameObject>* p : {&rackPath, &binPath, &pcPath})
    if (*p) (*p)->SetActive(p->get() == path.get() && path);
}

void TutorialGuide::HideNormalRunObjects() {
  if (tutorialDisablingThings) tutorialDisablingThings->SetActive(false);
}

void TutorialGuide::ShowNormalRunObjects() {
  if (videoPlayer) videoPlayer->SetActive(false);
  if (tutorialBox) tutorialBox->SetActive(false);
  if (draggingRightLeft) draggingRightLeft->SetActive(false);
  if (tutorialDisablingThings) tutorialDisablingThings->SetActive(true);
  ShowPath(nullptr);
}

}  // namespace cs
