#include "floor/TutorialFlow.h"

#include "catalog/ProductName.h"
#include "core/CheckoutQueue.h"
#include "core/TutorialGuide.h"
#include "floor/DeliveryDock.h"
#include "floor/DoorBehaviour.h"
#include "floor/FloorAccess.h"
#include "floor/PlayerInteract.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "floor/TrashBin.h"
#include "hud/DoubleSpeed.h"
#include "hud/VideoPlayer.h"
#include "platform/animation/Animator.h"
#include "services/MyAdsFunctions.h"

namespace cs {

using namespace floor_access;

namespace {

// The lambda captures the bare pointer, not a copy of the text; the callers here pass string
// literals, which outlive any call.
void Objective(const char* text) {
  WithHud([text](UIManager& ui) {
    ui.ShowInformation();
    ui.InformationDetail(text);
  });
}

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void TutorialFlow::Awake() {
  if (!instance) instance = Ref<TutorialFlow>(this);
}

// Only the registered instance clears the reference; destroying a duplicate leaves the first one
// in place.
void TutorialFlow::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void TutorialFlow::SetStoreColliders(bool on) {
  SetEnabled(board, on);
  SetEnabled(trashCan, on);
  for (auto& c : desk) SetEnabled(c, on);
  for (auto& c : pc) SetEnabled(c, on);
}

void TutorialFlow::SecondVideoEnding() {
  // The film ends whenever this comes: at its end, by its skip, or as the run opens.
  CancelInvoke("SecondVideoEnding");
  CancelInvoke("DisableImage");
  CancelInvoke("EnableSecondVideoEndButton");
  SetActive(secondVideoSkipButton, false);
  SetActive(videoBackgroundImage, false);
  if (TutorialGuide* guide = this->guide.get()) SetActive(guide->videoPlayer, false);
  if (!Tutorial() || openingDone_) return;
  openingDone_ = true;
  openingShows_ = true;
  if (dock) dock->generateQuantity = kBoxProducts;
  TutorialGuide* guide = this->guide.get();
  if (guide) {
    SetActive(guide->tutorialDisablingThings, false);
    // The hints and paths come one by one as the player goes.
    SetActive(guide->draggingRightLeft, false);
    guide->ShowPath(nullptr);
    // The store's music waits for the opening picture to be closed.
    if (guide->BGMusicAudioSource) guide->BGMusicAudioSource->mute = true;
  }
  WithHud([](UIManager& ui) { ui.DisableControl(); });
  if (doubleSpeed) doubleSpeed->DoubleSpeedDisable();
  Invoke("TutorialStartImageEnabler", kImageDelay, [this] { TutorialStartImageEnabler(); });
  SetActive(characterCrosshair, true);
  SetStoreColliders(false);
  Objective("objective will show up here which you have to complete in order to earn xp");
}

void TutorialFlow::TutorialStartImageEnabler() {
  SetActive(lastImage, true);
  if (TutorialGuide* guide = this->guide.get()) SetActive(guide->tutorialBox, true);
  EnableVideoEndButton();
}

void TutorialFlow::VideoEnding() {
  // A reward that comes once the picture is closed, or the film has played, changes nothing.
  if (!Tutorial() || filmShown_ || !lastImage || !lastImage->activeSelf()) return;
  // Also keeps EnableVideoEndButton from offering the film a second time.
  filmShown_ = true;
  MyAdsFunctions::ReportEvent("videoOne_skipped");
  SetActive(videoBackgroundImage, true);
  // Three timers run from the same moment: the title card goes at 1.5 s, the second skip appears
  // at 5 s and the film ends at 30 s.
  Invoke("DisableImage", kTitleCardSeconds, [this] { DisableImage(); });
  Invoke("EnableSecondVideoEndButton", kSecondSkipDelay, [this] { EnableSecondVideoEndButton(); });
  if (videoClip) videoClip->Play();
  SetActive(videoSkipButton, false);
  CancelInvoke("VideoEnding");
  Invoke("SecondVideoEnding", kFilmSeconds, [this] { SecondVideoEnding(); });
}

void TutorialFlow::DisableImage() {
  SetActive(videoBackgroundImage, false);
}

void TutorialFlow::EnableVideoEndButton() {
  if (!filmShown_) SetActive(videoSkipButton, true);
}

void TutorialFlow::EnableSecondVideoEndButton() {
  SetActive(secondVideoSkipButton, true);
}

void TutorialFlow::LastImageDone() {
  SetActive(lastImage, false);
  openingShows_ = false;
  // The film's offer goes with the picture it sits on.
  SetActive(videoSkipButton, false);
  if (!Tutorial()) return;
  WithHud([](UIManager& ui) {
    ui.HideInformation();
    ui.DisableControl();
  });
  if (TutorialGuide* guide = this->guide.get()) {
    SetActive(guide->draggingRightLeft, true);
    // Unmuted, the music plays at the volume its switch gives it: none when it is off.
    if (guide->BGMusicAudioSource) guide->BGMusicAudioSource->mute = false;
    SetActive(guide->tutorialDisablingThings, false);
  }
}

// Called through the guide's DragHintGone event, which GameManager wires up.
void TutorialFlow::ShowAfterSecondImage() {
  if (!Tutorial()) return;
  Objective("pick the box");
  if (signBoard && signBoard->animatorDoor) {
    signBoard->animatorDoor->Play("MainDoorOpen");
    if (auto* door = signBoard->animatorDoor->GetComponent<DoorBehaviour>()) door->open = true;
  }
  // Walking comes back once the player has looked around.
  WithHud([](UIManager& ui) { ui.EnableController(); });
}

void TutorialFlow::ShowAfterDestruction() {
  if (!Tutorial()) return;
  if (TrashBin::instance) SetActive(TrashBin::instance->tutorailArrow, false);
  if (PlayerInteract::instance) PlayerInteract::instance->RemovingObjects();
  if (TutorialGuide* guide = this->guide.get()) {
    guide->ShowPath(nullptr);
    guide->priceOffered = true;
  }
  WithHud([](UIManager& ui) { ui.HideButtonThrow(); });
  Objective("go back to rack and set price");
}

// The waiting message is skipped when a customer is already in, as FirstCustomerEntered would no
// longer come to hide it.
void TutorialFlow::CheckoutTaken(bool customerEntered) {
  if (!Tutorial()) return;
  atCheckout_ = true;
  if (!customerEntered && !firstCustomerSeen_) Objective("wait for customers");
}

void TutorialFlow::CheckoutLeft() {
  if (!Tutorial()) return;
  atCheckout_ = false;
  TutorialGuide* guide = this->guide.get();
  if (!guide || !guide->allPurchased) {
    Objective("deal customers");
    return;
  }
  SetActive(guide->PCArrow, true);
  guide->productTaken = 0;
  guide->ShowPath(guide->pcPath);
  for (auto& c : desk) SetEnabled(c, false);
  for (auto& c : pc) SetEnabled(c, true);
  WithHud([](UIManager& ui) { ui.HideLeaveButtonChild(); });
  Objective("go to computer for shop");
  MyAdsFunctions::ReportEvent("Tutorial_Counter_Leave");
}

void TutorialFlow::FirstCustomerEntered() {
  if (!Tutorial() || firstCustomerSeen_) return;
  firstCustomerSeen_ = true;
  WithHud([](UIManager& ui) { ui.HideInformation(); });
}

void TutorialFlow::LeaveCounterReady() {
  TutorialGuide* guide = this->guide.get();
  if (!Tutorial() || !guide || guide->allPurchased) return;
  if (PaymentPending()) {
    leaveCounterDue_ = true;
    return;
  }
  leaveCounterDue_ = false;
  WithHud([](UIManager& ui) { ui.ShowLeaveButtonChild(); });
  guide->productTaken = 0;
  guide->allPurchased = true;
  Objective("leave counter");
}

bool TutorialFlow::GuidedProductSoldOut() const {
  // The player may have stocked any rack or fridge, or several: what counts is the product.
  StoreShelves* shelves = this->shelves.get();
  if (!shelves || guidedProduct.empty()) return false;
  for (const auto& unit : shelves->shelfes) {
    auto* manager = unit ? unit->GetComponent<ShelfManager>() : nullptr;
    if (!manager) continue;
    for (const auto& level : manager->shelfList) {
      if (!level) continue;
      for (const auto& product : level->productPlacedShelf)
        if (product && CleanProductName(product->name()) == guidedProduct) return false;
    }
  }
  return true;
}

void TutorialFlow::Update() {
  TutorialGuide* guide = this->guide.get();
  if (!Tutorial() || !guide || guide->allPurchased || !guide->priceOffered) return;
  if (leaveCounterDue_) {
    if (!PaymentPending()) LeaveCounterReady();
    return;
  }
  // Customers who leave on their stay limit take their products with them, so the count of
  // scans and payments may never be reached: the tutorial's product sold out with nobody left
  // waiting also leads on.
  if (!firstCustomerSeen_ || !CheckoutQueue::Exists() || !CheckoutQueue::Empty()) return;
  if (GuidedProductSoldOut()) LeaveCounterReady();
}

void TutorialFlow::TutorialComplete() {
  SetStoreColliders(true);
  if (TutorialGuide* guide = this->guide.get()) {
    SetActive(guide->PCArrow, false);
    guide->ShowPath(nullptr);
    SetActive(guide->tutorialDisablingThings, true);
  }
  if (doubleSpeed) doubleSpeed->ShowOffer();
  WithHud([](UIManager& ui) {
    ui.EnableControl();
    ui.EnableController();
    ui.ShowTutorialEndPanel();
  });
}

}  // namespace cs
