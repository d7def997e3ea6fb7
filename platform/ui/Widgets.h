#pragma once
// HUD widgets as scene components: labels, images, buttons, sliders, the selected widget and the
// pointer events that drag surfaces receive. Drawing and pointer routing live in the backends.
#include <memory>
#include <string>

#include "platform/math/Vector.h"
#include "platform/runtime/Event.h"
#include "platform/scene/Component.h"

namespace cs {

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether pointer events stop at this widget.
  bool raycastTarget = true;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A label. With richText, <color=#rrggbb>..</color> and <b>..</b> are honoured when drawn.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 32;
  bool bold = false;
  bool richText = true;
  // Kept on one line, drawn smaller where it would not fit (a product's name on a row).
  bool shrinkToFit = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // The text without rich-text tags (what a player reads).
  std::string plainText() const;
};

// A region of the HUD texture atlas.
struct Sprite {
  std::string name;
  Rect atlasRect;  // pixels in the atlas
  Vector2 size;    // native size in canvas units
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.f;
  bool preserveAspect = false;
  void SetFillAmount(float v);
  // Sizes the widget to the sprite's native size.
  void SetNativeSize();
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  int button = 0;
  // The pointer has moved past the drag threshold since it was pressed.
  bool dragging = false;
};

// Widgets that want pointer events implement this; the input backend finds them by cast.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

class Selectable : public Component {
 public:
  bool interactable = true;
  // Usable now: interactable, enabled and its object active.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

class Button : public Selectable, public PointerHandler {
 public:
  Event<> onClick;
  // A click by the player or the script driver. Refused (false, with the reason) when the
  // button's object is inactive, the button disabled or not interactable.
  bool Press(std::string* whyNot = nullptr);
  bool pressedVisual() const { return pressed_; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = IsInteractable(); }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
  void OnPointerClick(const PointerEventData&) override { Press(); }

 private:
  bool pressed_ = false;
};

class RectTransform;

class Slider : public Selectable, public PointerHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  // Optional parts the slider moves with its value: the fill's right edge and the handle's
  // anchors follow the normalised value. Without them the HUD draws a plain fill and handle.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void OnPointerDown(const PointerEventData& e) override { DragTo(e.position); }
  void OnDrag(const PointerEventData& e) override { DragTo(e.position); }

 private:
  float Clamp(float v) const;
  void DragTo(Vector2 screenPoint);
  void UpdateParts();
  float value_ = 0;
};

class EventSystem {
 public:
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);
};

// Keeps a full-screen panel inside the screen's safe area.
class SafeArea : public Component {
 public:
  // Pixels kept clear above the safe area's bottom edge (a strip drawn over the panel there).
  float bottomReserve = 0;
  // The safe area less the reserve, in screen pixels.
  Rect Area() const;
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

}  // namespace cs
