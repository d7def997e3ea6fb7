/*
 * Gives the HUD widgets their behaviour: label text without tags, image sizing, the checks before
 * a button's click, slider values and the fit to the safe area. Slider changes from a drag or from
 * code pass through Clamp and then UpdateParts, so value and parts stay in step; writing minValue
 * or maxValue directly does not move the parts. The selected object is one reference shared by the
 * whole process.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace cs {

// Drops each known tag by itself without matching pairs, so a stray closing tag goes too.
// "<b>Hi</b> <3" gives "Hi <3", because the last bracket is never closed.
std::string Text::plainText() const {
  if (!richText) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      std::string_view tag = close == std::string::npos
                                 ? std::string_view{}
                                 : std::string_view(text).substr(i + 1, close - i - 1);
      // Accepts the bare name, the name after a slash, and the name followed by an equals sign:
      // "size=20" matches size, while "bold" does not match b.
      auto known = [&](std::string_view t) {
        if (tag == t) return true;
        if (tag.size() == t.size() + 1 && tag[0] == '/' && tag.substr(1) == t) return true;
        return tag.size() > t.size() && tag.starts_with(t) && tag[t.size()] == '=';
      };
      if (close != std::string::npos &&
          (known("b") || known("color") || known("i") || known("size"))) {
        // The loop's own increment then steps past the closing bracket.
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void Image::SetFillAmount(float v) {
  fillAmount = std::clamp(v, 0.f, 1.f);
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    rt->sizeDelta = sprite->size;
    // Anchors that are apart stretch the widget, so they are brought together and sizeDelta alone
    // sets the size.
    if (rt->anchorMin.x != rt->anchorMax.x) rt->anchorMax.x = rt->anchorMin.x;
    if (rt->anchorMin.y != rt->anchorMax.y) rt->anchorMax.y = rt->anchorMin.y;
  }
}

// The first check that fails gives the reason, and onClick runs only when all three pass.
bool Button::Press(std::string* whyNot) {
  auto refuse = [&](std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return false;
  };
  if (!gameObject().activeInHierarchy())
    return refuse("button " + gameObject().name() + " is not active");
  if (!enabled()) return refuse("button " + gameObject().name() + " is disabled");
  if (!interactable) return refuse("button " + gameObject().name() + " is not interactable");
  onClick.Invoke();
  return true;
}

// The limits are put in order first, because std::clamp requires low not above high and a slider
// may run from a larger minValue to a smaller maxValue.
float Slider::Clamp(float v) const {
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

// Compared after clamping, so pushing a slider further past its end does not notify again.
void Slider::SetValue(float v) {
  float c = Clamp(v);
  if (c == value_) return;
  value_ = c;
  UpdateParts();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateParts();
}

void Slider::UpdateParts() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

// An empty range gives 0 instead of dividing by zero. A reversed range works too: from 10 to 0,
// the value 7.5 gives 0.25.
float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

// On a slider 200 pixels wide starting at x 100, a pointer at x 150 is a quarter along; with a
// range of 0 to 10 that is 2.5, or 3 with wholeNumbers. Points beyond the ends count as the ends.
void Slider::DragTo(Vector2 p) {
  if (!IsInteractable()) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->screenRect();
  if (r.width <= 0) return;
  float t = std::clamp((p.x - r.x) / r.width, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * t);
}

namespace {
Ref<GameObject>& Selected() {
  static Ref<GameObject> selected;
  return selected;
}
}  // namespace

GameObject* EventSystem::currentSelectedGameObject() {
  return Selected().get();
}
void EventSystem::SetSelectedGameObject(GameObject* object) {
  Selected() = Ref<GameObject>(object);
}

Rect SafeArea::Area() const {
  Rect a = Screen::safeArea();
  // Limited to the area's height, so the result cannot have a negative height.
  float reserve = std::clamp(bottomReserve, 0.f, a.height);
  return {a.x, a.y + reserve, a.width, a.height - reserve};
}

void SafeArea::Apply() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Rect a = Area();
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The area becomes fractions of the screen, which fits when the parent covers the whole screen.
  // On a screen 2000 high, an area from y 100 to 1900 gives anchors 0.05 and 0.95. With no offset
  // or extra size, the panel then lies exactly on them.
  rt->anchorMin = {a.x / w, a.y / h};
  rt->anchorMax = {(a.x + a.width) / w, (a.y + a.height) / h};
  rt->anchoredPosition = {};
  rt->sizeDelta = {};
}

}  // namespace cs
