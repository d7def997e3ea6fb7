#pragma once
// Small helpers that build HUD widgets as scene objects named after the field that holds them.
#include <string>
#include <string_view>

#include "core/IntentButton.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace cs::content {

struct Layout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 position;
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};
};

GameObject& MakeCanvas(const std::string& name, Vector2 referenceResolution);
GameObject& MakeWidget(const std::string& name, Transform& parent, const Layout& layout);
Image& MakeImage(const std::string& name, Transform& parent, const Layout& layout, Color color);
Text& MakeText(const std::string& name, Transform& parent, const Layout& layout,
               const std::string& text, int fontSize = 32, Color color = Color::white());
// A button with a background image and a label child named "<name>Text". It keeps the answer of
// an intent bound to it (BindIntent).
IntentButton& MakeButton(const std::string& name, Transform& parent, const Layout& layout,
                         const std::string& label, Color color);

// The first object named `name` at or below `t`, shown or not, or null.
GameObject* FindBelow(Transform& t, std::string_view name);

}  // namespace cs::content
