#pragma once
// The guided first run's pieces: its hints and pointers, the drag-to-look hint that goes once the
// player has looked around for a moment, and the progress at the desk.
#include "platform/audio/SoundSource.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace cs {

class TutorialGuide : public Component {
 public:
  static inline Ref<TutorialGuide> instance;

  int tutsMovTime = 1;  // seconds of looking before the drag hint goes
  float tutsTimer = 0;
  Ref<GameObject> draggingRightLeft;  // the drag-to-look hint
  Ref<RectTransform> m_JoyStickArea;
  Ref<GameObject> movingRightLeft;  // the walk hint
  Ref<GameObject> PCArrow;          // the pointer at the computer
  // The paths drawn on the floor: from the tutorial box to the first rack, from the rack to the
  // bin, and from the desk to the computer. One shows at a time.
  Ref<GameObject> rackPath;
  Ref<GameObject> binPath;
  Ref<GameObject> pcPath;
  Ref<GameObject> tutorialDisablingThings;
  Ref<GameObject> tutorialBox;
  Ref<GameObject> videoPlayer;
  Ref<SoundSource> BGMusicAudioSource;  // the store's music, muted through the opening
  // Progress at the desk.
  int productTaken = 0;
  bool allPurchased = false;
  // The price button is offered on the stocked shelf once the box has gone in the bin.
  bool priceOffered = false;
  // Fires once, the frame the player has looked around long enough for the drag hint to go.
  Event<> DragHintGone;

  void Awake() override { instance = Ref<TutorialGuide>(this); }

  // Counts looking time: a held right button, or a touch that moves outside the joystick area.
  void DragHintStep(float dt);
  bool IsPointerOverJoystickArea(Vector2 screenPosition) const;
  // Shows one path on the floor (or none) and hides the others.
  void ShowPath(const Ref<GameObject>& path);
  // Hides the normal run's objects; the guided run shows them as it goes.
  void HideNormalRunObjects();
  // The normal run: the tutorial's own objects go, the normal run's appear.
  void ShowNormalRunObjects();

  // The guided run is over (its first delivery came, or a normal run started): later starts
  // are normal runs.
  static void MarkGuidedRunOver();
  // The store has been opened once, which a start takes as the tutorial complete.
  static void MarkTutorialDone();
};

}  // namespace cs
