#pragma once
// The guided first run's script: the opening sequence, the steps this feature owns (the store
// door opening once the player has looked around, the box gone in the bin, the desk's steps),
// and the end on the first delivery. The other steps live in the features whose actions trigger
// them; all of them put their objective on the HUD's information bar.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace cs {

class TutorialGuide;
class DeliveryDock;
class DoubleSpeed;
class StoreShelves;

class InteractableObjects;
class VideoPlayer;

class TutorialFlow : public Component {
 public:
  static inline Ref<TutorialFlow> instance;
  // The features it works with, wired by the game controller.
  Ref<TutorialGuide> guide;
  Ref<DeliveryDock> dock;
  Ref<DoubleSpeed> doubleSpeed;
  Ref<StoreShelves> shelves;
  static constexpr float kImageDelay = 2;  // until the opening picture and the box show
  static constexpr int kBoxProducts = 8;   // products in the tutorial box
  // The story film offered on the opening picture: its title card, the wait before its skip is
  // offered, and its length.
  static constexpr float kTitleCardSeconds = 1.5f;
  static constexpr float kSecondSkipDelay = 5;
  static constexpr float kFilmSeconds = 30;
  static constexpr int kProductsToServe = 7;   // more than this many scanned ...
  static constexpr int kCustomersToServe = 2;  // ... and more than this many paid: row 11

  Ref<GameObject> lastImage;           // the opening picture, closed by a tap
  Ref<GameObject> characterCrosshair;  // the aim's dot, shown from the opening on
  // The store objects kept off until their objective: the sign board, the bin, the desk and the
  // computer (their aim colliders).
  Ref<Collider> board;
  Ref<Collider> trashCan;
  std::vector<Ref<Collider>> desk;
  std::vector<Ref<Collider>> pc;
  Ref<InteractableObjects> signBoard;  // whose door opens with "pick the box"
  std::string guidedProduct;           // the product of the tutorial box
  // Whether a customer at the desk holds out a payment nobody has settled yet; the desk answers.
  std::function<bool()> paymentPending;
  // The story film: its player, the title card over its start, and the two skip offers (the
  // first on the opening picture, the second on the playing film).
  Ref<VideoPlayer> videoClip;
  Ref<GameObject> videoBackgroundImage;
  Ref<GameObject> videoSkipButton;
  Ref<GameObject> secondVideoSkipButton;

  void Awake() override;
  void OnDestroy() override;

  // Ends the story film if it plays, and opens a tutorial run, once per run: a second call (a
  // late video-skip reward, or any call in a normal run) opens nothing again.
  void SecondVideoEnding();
  void TutorialStartImageEnabler();
  // The first skip paid for: the story film plays, from its title card, while the opening
  // picture waits under it. Only once, and only while the opening picture is up.
  void VideoEnding();
  void DisableImage();
  void EnableVideoEndButton();
  void EnableSecondVideoEndButton();
  // The opening picture's tap.
  void LastImageDone();
  // Once the drag hint is gone: "pick the box", the store's door opens and the joystick is back.
  void ShowAfterSecondImage();
  // The thrown tutorial box is gone: "go back to rack and set price".
  void ShowAfterDestruction();

  // The checkout desk's steps. The desk calls these as the player takes and leaves its place.
  void CheckoutTaken(bool customerEntered);
  void CheckoutLeft();
  // The customers call this as the first one walks in: the bar makes way.
  void FirstCustomerEntered();
  // "leave counter": enough products scanned and payments taken, or, whatever the customers did,
  // no level holds the tutorial's product any more and nobody waits at the desk. It waits while
  // a payment is held out: leaving then would strand it.
  void LeaveCounterReady();
  // Watches for the second case of LeaveCounterReady.
  void Update() override;

  // The first delivery's countdown ended: the store is the player's.
  void TutorialComplete();

  bool openingDone() const { return openingDone_; }
  // From the opening until the opening picture is closed (the story film plays over it), the
  // player's walking, looking and interacting do not reach the store.
  static bool HoldsWorldInput() { return instance && instance->openingShows_; }

 private:
  static void SetEnabled(const Ref<Collider>& c, bool on) {
    if (c) c->SetEnabled(on);
  }
  void SetStoreColliders(bool on);
  bool GuidedProductSoldOut() const;
  bool PaymentPending() const { return paymentPending && paymentPending(); }
  bool openingDone_ = false;
  bool openingShows_ = false;
  bool filmShown_ = false;
  bool firstCustomerSeen_ = false;
  bool atCheckout_ = false;
  bool leaveCounterDue_ = false;  // "leave counter" waits for the payment held out
};

}  // namespace cs
