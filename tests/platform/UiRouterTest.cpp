// Pointer routing on the HUD: a press goes to the topmost widget that stops pointers and its
// events to the nearest handler at or above it; it never reaches the world behind. A tap over no
// widget goes to the world. Handlers run inside the frame, in its late step.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRouter.h"
#include "platform/ui/Widgets.h"

namespace cs::test {
namespace {

// Notes every pointer event its object receives, as "object:Event".
class Recorder : public Component, public PointerHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData& e) override {
    // A click can follow a drag that ended on the same widget; the event's dragging flag is what
    // lets a handler tell it from a plain tap.
    Note(e.dragging ? "ClickAfterDrag" : "Click");
  }
  void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(const PointerEventData& e) override {
    Note("Drag");
    dragged += e.delta;
  }
  void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }
  Vector2 dragged;

 private:
  void Note(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>* log_;
};

// Tests queue pointer phases with Feed and then run a frame, in which the handlers are called.
// What happened is read from three places: log for the events of the widgets, clicks for the
// buttons that fired, and worldTaps for taps that reached the world.
class Router : public RuntimeFixture {
 protected:
  Router() {
    Screen::SetSize(1920, 1080);
    canvas = &MakeCanvas("HUD", 0);
    router.SetWorldTapHandler([this](Vector2 p) { worldTaps.push_back(p); });
    rt.AddModule(router);
  }
  // The router is a member and so is destroyed before the base fixture, which is why the runtime
  // must let go of it first. The screen size and the selection outlive the fixture and would
  // otherwise carry over into the next test.
  ~Router() override {
    rt.RemoveModule(router);
    Screen::SetSize(1280, 720);
    EventSystem::SetSelectedGameObject(nullptr);
  }
  GameObject& MakeCanvas(const char* name, int order) {
    auto& go = GameObject::Create(name);
    go.AddComponent<Canvas>().sortingOrder = order;
    go.AddComponent<RectTransform>().Stretch();
    return go;
  }
  // Given a parent, the widget fills it and r is ignored. Otherwise anchors and pivot sit at the
  // canvas's lower left corner, so r reads as plain coordinates: {100, 100, 300, 200} covers x
  // from 100 to 400 and y from 100 to 300.
  GameObject& Widget(const char* name, Rect r, GameObject* parent = nullptr) {
    auto& go = GameObject::Create(name, &(parent ? parent : canvas)->transform());
    auto& rect = go.AddComponent<RectTransform>();
    if (parent) {
      rect.Stretch();
    } else {
      rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
      rect.anchoredPosition = {r.x, r.y};
      rect.sizeDelta = {r.width, r.height};
    }
    return go;
  }
  Button& MakeButton(const char* name, Rect r, GameObject* parent = nullptr) {
    auto& go = Widget(name, r, parent);
    go.AddComponent<Image>();
    go.AddComponent<Recorder>(&log);
    auto& b = go.AddComponent<Button>();
    // The lambda keeps the pointer, not a copy of the text, so pass a name that lives as long as
    // the button, such as a literal.
    b.onClick += [this, name] { clicks.push_back(name); };
    return b;
  }
  // Both phases are queued before the one frame, so a whole tap is delivered in a single late
  // step.
  void Tap(Vector2 p, int id = 0) {
    router.Feed({id, PointerPhase::Down, p});
    router.Feed({id, PointerPhase::Up, p});
    Frames(1);
  }
  GameObject* canvas;
  UiRouter router;
  std::vector<std::string> log, clicks;
  std::vector<Vector2> worldTaps;
};

// All the widgets share one screen, set apart so that each point tests one rule. back covers x
// from 100 to 400 and front from 300 to 600, so {350, 200} lies in both and front, made later,
// must win.
TEST_F(Router, APressGoesToTheTopmostWidgetThatStopsPointersAndNeverToTheWorld) {
  MakeButton("back", {100, 100, 300, 200});
  MakeButton("front", {300, 150, 300, 200});
  Widget("frontLabel", {}, GameObject::Find("front")).AddComponent<Text>();
  MakeButton("underGlass", {700, 100, 200, 200});
  Widget("glass", {700, 100, 200, 200}).AddComponent<Image>().raycastTarget = false;
  MakeButton("uncovered", {1000, 100, 200, 200});
  Widget("hiddenCover", {1000, 100, 200, 200}).AddComponent<Image>();
  GameObject::Find("hiddenCover")->SetActive(false);
  MakeButton("locked", {1300, 100, 200, 200}).interactable = false;
  Widget("plainLabel", {1600, 100, 200, 200}).AddComponent<Text>();
  auto& offHandler = Widget("switchedOff", {1600, 400, 200, 200});
  // This widget has no graphic, so its handler is the one thing that could stop a press; with that
  // disabled the press goes on to the world.
  offHandler.AddComponent<Recorder>(&log).SetEnabled(false);

  struct Case {
    const char* what;
    Vector2 at;
    std::vector<std::string> events;
    std::vector<std::string> clicked;
    bool world;
  };
  const std::vector<Case> cases = {
      {"only the back button", {150, 150}, {"back:Down", "back:Up", "back:Click"}, {"back"}, false},
      {"the overlap: front is on top",
       {350, 200},
       {"front:Down", "front:Up", "front:Click"},
       {"front"},
       false},
      {"a label on a button passes to the button",
       {550, 300},
       {"front:Down", "front:Up", "front:Click"},
       {"front"},
       false},
      {"glass that does not stop pointers",
       {800, 200},
       {"underGlass:Down", "underGlass:Up", "underGlass:Click"},
       {"underGlass"},
       false},
      {"an inactive cover is not there",
       {1100, 200},
       {"uncovered:Down", "uncovered:Up", "uncovered:Click"},
       {"uncovered"},
       false},
      {"an unusable button takes the press but does not click",
       {1400, 200},
       {"locked:Down", "locked:Up", "locked:Click"},
       {},
       false},
      {"a plain label blocks the world", {1700, 200}, {}, {}, false},
      {"a disabled handler is not there", {1700, 500}, {}, {}, true},
      {"empty screen goes to the world", {900, 800}, {}, {}, true},
  };
  for (const Case& c : cases) {
    log.clear(), clicks.clear(), worldTaps.clear();
    Tap(c.at);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(clicks, c.clicked);
    EXPECT_EQ(worldTaps.size(), c.world ? 1u : 0u);
    // EXPECT_EQ does not end the test when it fails, so the list is checked again before its first
    // entry is read.
    if (c.world && !worldTaps.empty()) {
      EXPECT_EQ(worldTaps[0], c.at);
    }
  }
}

// The release at {450, 150} is over cancel, yet the drag, the up and the end of the drag all go to
// ok, where the press began. The click is dropped and cancel hears nothing.
TEST_F(Router, AClickNeedsTheReleaseOnTheSameWidget) {
  MakeButton("ok", {100, 100, 200, 100});
  MakeButton("cancel", {400, 100, 200, 100});
  router.Feed({0, PointerPhase::Down, {150, 150}});
  router.Feed({0, PointerPhase::Move, {450, 150}});
  router.Feed({0, PointerPhase::Up, {450, 150}});
  Frames(1);
  EXPECT_THAT(log,
              ::testing::ElementsAre("ok:Down", "ok:BeginDrag", "ok:Drag", "ok:Up", "ok:EndDrag"));
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(worldTaps.empty()) << "a press that began on a widget stays with it";
}

// A press that began over nothing, released once an overlay (an advertisement) has come up under
// it, neither taps the world behind nor clicks the overlay's button.
TEST_F(Router, APressFromBeforeAnOverlayCameActsOnNeitherTheOverlayNorTheWorld) {
  // What a press belongs to is settled when it is fed, not when the frame delivers it. No frame
  // runs before the overlay appears, so a later decision would hand this press to the overlay.
  router.Feed({0, PointerPhase::Down, {150, 150}});
  GameObject& overlay = MakeCanvas("overlay", 100);
  auto& close = GameObject::Create("adClose", &overlay.transform());
  auto& rect = close.AddComponent<RectTransform>();
  rect.Stretch();
  close.AddComponent<Image>();
  close.AddComponent<Recorder>(&log);
  close.AddComponent<Button>().onClick += [this] { clicks.push_back("adClose"); };
  router.Feed({0, PointerPhase::Up, {150, 150}});
  Frames(1);
  EXPECT_TRUE(worldTaps.empty());
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(Router, DragsStartPastTheThresholdAndCarryTheirMovement) {
  auto& surface = Widget("lookArea", {0, 0, 1000, 1000});
  auto& rec = surface.AddComponent<Recorder>(&log);
  router.Feed({3, PointerPhase::Down, {500, 500}});
  router.Feed({3, PointerPhase::Move, {504, 503}});  // inside the threshold: still a tap
  Frames(1);
  EXPECT_THAT(log, ::testing::ElementsAre("lookArea:Down"));
  EXPECT_FALSE(router.IsDragging(3));
  router.Feed({3, PointerPhase::Move, {520, 510}});
  router.Feed({3, PointerPhase::Move, {560, 530}});
  router.Feed({3, PointerPhase::Up, {560, 530}});
  Frames(1);
  EXPECT_THAT(log, ::testing::ElementsAre("lookArea:Down", "lookArea:BeginDrag", "lookArea:Drag",
                                          "lookArea:Drag", "lookArea:Up", "lookArea:EndDrag",
                                          "lookArea:ClickAfterDrag"));
  // The sum runs from the last point inside the threshold, not from the press: {16, 7} to reach
  // {520, 510}, then {40, 20} to reach {560, 530}. The first {4, 3} are not reported.
  EXPECT_EQ(rec.dragged, (Vector2{56, 27}));

  // On empty screen a drag is a look, not a tap.
  surface.SetActive(false);
  router.Feed({4, PointerPhase::Down, {500, 500}});
  // Holds straight after Feed, before any frame, so callers can ask at once whether a finger
  // belongs to the world.
  EXPECT_TRUE(router.IsWorldPointer(4));
  router.Feed({4, PointerPhase::Move, {600, 500}});
  router.Feed({4, PointerPhase::Up, {600, 500}});
  Frames(1);
  EXPECT_TRUE(worldTaps.empty());
}

TEST_F(Router, HandlersRunInsideTheFrameSoTheirDestroysWaitForItsEnd) {
  auto& b = MakeButton("closeButton", {100, 100, 200, 100});
  bool aliveAfterDestroy = false;
  b.onClick += [&] {
    EXPECT_TRUE(rt.inFrame());
    Destroy(&b.gameObject());
    // The button must outlive its own click handler. This flag also proves that the handler ran; b
    // itself must not be used after the frame, when its object is gone.
    aliveAfterDestroy = b.gameObject().isAlive();
  };
  router.Feed({0, PointerPhase::Down, {150, 150}});
  router.Feed({0, PointerPhase::Up, {150, 150}});
  EXPECT_TRUE(log.empty()) << "nothing runs before the frame";
  Frames(1);
  EXPECT_TRUE(aliveAfterDestroy);
  EXPECT_EQ(GameObject::Find("closeButton"), nullptr);
}

TEST_F(Router, AHigherCanvasWinsWhateverTheCreationOrder) {
  MakeButton("gameButton", {100, 100, 400, 400});
  auto& popup = MakeCanvas("Popup", 10);
  // The rectangle is empty because a widget with a parent fills it, so this button covers the
  // whole screen, gameButton included.
  MakeButton("popupButton", {0, 0, 0, 0}, &popup);
  Tap({200, 200});
  EXPECT_THAT(clicks, ::testing::ElementsAre("popupButton"));
  // Now below the HUD canvas's order of 0. The change has to count for the very next tap, without
  // rebuilding anything.
  popup.GetComponent<Canvas>()->sortingOrder = -10;
  clicks.clear();
  Tap({200, 200});
  EXPECT_THAT(clicks, ::testing::ElementsAre("gameButton"));
}

TEST_F(Router, FingersAreRoutedEachOnTheirOwn) {
  MakeButton("left", {100, 100, 200, 200});
  MakeButton("right", {1500, 100, 200, 200});
  router.Feed({1, PointerPhase::Down, {150, 150}});
  router.Feed({2, PointerPhase::Down, {1550, 150}});
  router.Feed({1, PointerPhase::Up, {150, 150}});
  // A cancelled press still gets its up, so a widget can let go of its pressed state, but no click
  // follows.
  router.Feed({2, PointerPhase::Cancel, {1550, 150}});
  Frames(1);
  EXPECT_THAT(
      log, ::testing::ElementsAre("left:Down", "right:Down", "left:Up", "left:Click", "right:Up"));
  EXPECT_THAT(clicks, ::testing::ElementsAre("left"));
}

// The selection is shared state that follows the press itself: a hit widget becomes selected, and
// a press over nothing sets it back to null.
TEST_F(Router, APressSelectsItsWidgetAndEmptySpaceClearsTheSelection) {
  auto& b = MakeButton("priceField", {100, 100, 200, 100});
  Tap({150, 150});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &b.gameObject());
  Tap({900, 900});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(Router, AFailingHandlerIsReportedAndTheRestStillRun) {
  MakeButton("broken", {100, 100, 200, 100}).onClick +=
      [] { throw std::runtime_error("no stock"); };
  // Replaces the fixture's handler, so worldTaps stays empty in this test.
  router.SetWorldTapHandler([](Vector2) { throw std::runtime_error("no collider"); });
  LogCapture capture;
  Tap({150, 150});
  Tap({900, 900});
  // An exception from a handler is caught and logged with the event and the widget's path. It must
  // not escape the frame, or the second tap would not be reached.
  EXPECT_THAT(log, ::testing::ElementsAre("broken:Down", "broken:Up", "broken:Click"));
  EXPECT_TRUE(capture.Contains("OnPointerClick of HUD/broken failed: no stock"));
  EXPECT_TRUE(capture.Contains("The world tap handler failed: no collider"));
}

}  // namespace
}  // namespace cs::test
