#pragma once
// The start-up scene's component: it gathers the player's consent to advertisements (asking with
// the scene's own dialog when no answer is remembered), starts the second network when the answer
// allows requests, hands the answer to the mediation and loads the next scene: "Splash" when the
// game has one, otherwise the game scene. Where no one can be asked (headless, no answer stored)
// the answer counts as declined and is not remembered.
#include <string>

#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"

namespace cs {

class ConsentStartup : public Component {
 public:
  static constexpr const char* kSplashScene = "Splash";
  static constexpr const char* kGameScene = "GamePlay";
  // Asks with the dialog even without a window (tests).
  static inline bool asksWithoutWindow = false;

  Event<> onConsentSuccess;
  Event<> onConsentFailure;
  // The scene's consent dialog, hidden until the player is asked.
  Ref<GameObject> consentDialog;

  void Awake() override;
  void Start() override;

  bool waitingForPlayer() const { return waiting_; }
  bool handedOver() const { return handedOver_; }
  // The dialog's two buttons: the answer is remembered.
  void Agree() { Answer(true); }
  void Decline() { Answer(false); }

  // The scene loaded after this one.
  static std::string NextScene();

 private:
  void Answer(bool agreed);
  void GatheringComplete(bool agreed);
  void HandOver(bool agreed);

  bool waiting_ = false;
  bool handedOver_ = false;
};

}  // namespace cs
