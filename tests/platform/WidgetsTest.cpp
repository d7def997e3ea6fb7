// HUD widgets as logic: layout, hit tests, buttons, sliders, labels and the selected widget.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs::test {
namespace {

// Widgets are built under a HUD canvas whose reference resolution equals the screen size, so one
// layout unit is one pixel until a test resizes the screen. Tests place rectangles through
// anchors, read back the screen rectangle worked out from them, and call presses, drags and value
// changes directly instead of feeding input. Screen y runs upwards from the bottom edge.
class Widgets : public RuntimeFixture {
 protected:
  Widgets() { Screen::SetSize(1920, 1080); }
  // Screen size and insets are static state that outlives the fixture, so they are set back here
  // to keep one test from changing the layout of the next.
  ~Widgets() override {
    Screen::SetSize(1280, 720);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
  }
  GameObject& canvas = MakeCanvas();
  static GameObject& MakeCanvas() {
    auto& go = GameObject::Create("HUD");
    go.AddComponent<Canvas>().referenceResolution = {1920, 1080};
    go.AddComponent<RectTransform>().Stretch();
    return go;
  }
  // Size is added to the span between the anchors: with equal anchors it is the full size, with
  // stretched ones a margin. Without a parent the widget goes directly under the canvas.
  RectTransform& Widget(const char* name, Vector2 amin, Vector2 amax, Vector2 pos, Vector2 size,
                        Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent ? parent : &canvas.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = amin, rt.anchorMax = amax, rt.anchoredPosition = pos, rt.sizeDelta = size;
    return rt;
  }
};

TEST_F(Widgets, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  // The anchor (1920, 0) plus the offset puts the centre at (1810, 120). Taking off half of 160
  // each way gives the corner (1730, 40).
  auto& corner = Widget("corner", {1, 0}, {1, 0}, {-110, 120}, {160, 160});
  EXPECT_EQ(corner.screenRect(), (Rect{1920 - 110 - 80, 120 - 80, 160, 160}));
  auto& bar = Widget("bar", {0, 1}, {1, 1}, {0, -60}, {0, 120});
  EXPECT_EQ(bar.screenRect(), (Rect{0, 1080 - 120, 1920, 120}));
  // Half of the bar's 1920 width less 20 is 940, and its height of 120 less 20 is 100, which
  // leaves a margin of 10 on every side.
  auto& inside = Widget("inside", {0, 0}, {0.5f, 1}, {}, {-20, -20}, &bar.transform());
  EXPECT_EQ(inside.screenRect(), (Rect{10, 1080 - 110, 940, 100}));

  // Half the reference resolution halves every pixel size.
  Screen::SetSize(960, 540);
  EXPECT_EQ(corner.screenRect(), (Rect{960 - 55 - 40, 60 - 40, 80, 80}));
  // The corner widget now spans x from 865 to 945, so 900 hits and 950 misses.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(corner, {900, 50}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(corner, {950, 50}));
}

TEST_F(Widgets, TheSafeAreaKeepsAPanelClearOfTheNotch) {
  Screen::SetSafeAreaInsets(88, 0, 0, 40);
  auto& panel = Widget("panel", {0, 0}, {1, 1}, {}, {});
  panel.gameObject().AddComponent<SafeArea>();
  // The 88 comes off the left and the 40 off the top: y stays 0 while the height shrinks.
  EXPECT_EQ(panel.screenRect(), (Rect{88, 0, 1920 - 88, 1080 - 40}));
}

TEST_F(Widgets, AButtonRefusesAClickWhenItCannotBeUsed) {
  auto& rt = Widget("okButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 50});
  auto& button = rt.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick += [&] { ++clicks; };
  button.onClick += [&] { ++clicks; };
  struct Case {
    std::function<void()> setup;
    const char* reason;
  } cases[] = {
      {[&] { button.interactable = false; }, "button okButton is not interactable"},
      {[&] { button.SetEnabled(false); }, "button okButton is disabled"},
      {[&] { canvas.SetActive(false); }, "button okButton is not active"},
  };
  // Each case breaks one condition, and all three are restored afterwards so that the next reason
  // is not masked by the previous one.
  for (auto& c : cases) {
    c.setup();
    std::string why;
    EXPECT_FALSE(button.Press(&why));
    EXPECT_EQ(why, c.reason);
    button.interactable = true;
    button.SetEnabled(true);
    canvas.SetActive(true);
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(button.Press());
  // Both handlers ran once, for the single accepted press; the three refused ones called neither.
  EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ASliderClampsRoundsAndNotifiesOnlyOnChange) {
  auto& rt = Widget("volume", {0, 0}, {0, 0}, {200, 100}, {400, 40});
  auto& slider = rt.gameObject().AddComponent<Slider>();
  slider.minValue = 0, slider.maxValue = 10, slider.wholeNumbers = true;
  std::vector<float> seen;
  slider.onValueChanged += [&](float v) { seen.push_back(v); };
  slider.SetValue(3.4f);
  slider.SetValue(3.2f);  // rounds to 3 again: no notice
  // 42 is clamped to the maximum, so listeners see 10.
  slider.SetValue(42);
  slider.SetValueWithoutNotify(-5);
  EXPECT_THAT(seen, ::testing::ElementsAre(3, 10));
  // -5 is clamped to 0 and stored, but leaves no entry in the list above.
  EXPECT_EQ(slider.value(), 0);
  // A drag at three quarters of the track.
  slider.OnDrag(PointerEventData{0, {300, 100}, {}, {}, 0});
  // The track is 400 wide around x = 200, so it starts at 0. A pointer at 300 is 0.75 of the way,
  // or 7.5, which rounds to 8.
  EXPECT_EQ(slider.value(), 8);
}

TEST_F(Widgets, RichTextTagsAreNotPartOfWhatThePlayerReads) {
  auto& label = Widget("price", {0, 0}, {0, 0}, {}, {}).gameObject().AddComponent<Text>();
  struct Case {
    const char* text;
    const char* plain;
  } cases[] = {
      {"<color=#2ecc40>12.50$</color>", "12.50$"},
      {"<b>Level</b> 3", "Level 3"},
      {"a < b and <c>", "a < b and <c>"},
      {"<color=red>unclosed", "unclosed"},
      {"<b", "<b"},
  };
  // Known tags vanish even when never closed, while an unknown tag such as <c> or an unfinished
  // "<b" stays as ordinary text.
  for (auto& c : cases) {
    label.text = c.text;
    EXPECT_EQ(label.plainText(), c.plain) << c.text;
  }
  // With rich text off, the same markup is shown literally.
  label.richText = false;
  label.text = "<b>x</b>";
  EXPECT_EQ(label.plainText(), "<b>x</b>");
}

TEST_F(Widgets, TheSelectedWidgetForgetsADestroyedObject) {
  auto& rt = Widget("field", {0, 0}, {0, 0}, {}, {});
  EventSystem::SetSelectedGameObject(&rt.gameObject());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &rt.gameObject());
  Destroy(&rt.gameObject());
  // The selection is held statically, so it must read as null after the destruction and not hand
  // out a dead object.
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace cs::test
