/*
 * Puts together the basic pieces of the HUD, each helper building on a simpler one: a button is an
 * image with a label inside, and images and texts are widgets with one more component. Canvases
 * and widgets set layer 5 themselves, so whatever is built from them is on it too.
 */
#include "content/HudBuilder.h"

namespace cs::content {

GameObject& MakeCanvas(const std::string& name, Vector2 referenceResolution) {
  auto& go = GameObject::Create(name);
  go.SetLayer(5);
  auto& canvas = go.AddComponent<Canvas>();
  canvas.referenceResolution = referenceResolution;
  go.AddComponent<RectTransform>().Stretch();
  return go;
}

GameObject& MakeWidget(const std::string& name, Transform& parent, const Layout& l) {
  auto& go = GameObject::Create(name, &parent);
  go.SetLayer(5);
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = l.anchorMin;
  rt.anchorMax = l.anchorMax;
  rt.anchoredPosition = l.position;
  rt.sizeDelta = l.size;
  rt.pivot = l.pivot;
  return go;
}

Image& MakeImage(const std::string& name, Transform& parent, const Layout& l, Color color) {
  auto& image = MakeWidget(name, parent, l).AddComponent<Image>();
  image.color = color;
  return image;
}

Text& MakeText(const std::string& name, Transform& parent, const Layout& l, const std::string& text,
               int fontSize, Color color) {
  auto& t = MakeWidget(name, parent, l).AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  // Text takes no raycasts, so a tap on a button's label reaches the image behind it.
  t.raycastTarget = false;
  return t;
}

IntentButton& MakeButton(const std::string& name, Transform& parent, const Layout& l,
                         const std::string& label, Color color) {
  auto& image = MakeImage(name, parent, l, color);
  auto& button = image.gameObject().AddComponent<IntentButton>();
  // Anchors at opposite corners with no added size make the label fill the button.
  Layout fill{{0, 0}, {1, 1}, {}, {0, 0}};
  MakeText(name + "Text", image.transform(), fill, label, 28, Color::black());
  return button;
}

// Searches depth first, checking `t` itself before its children, so when a name occurs twice the
// first one met wins. Null when nothing matches.
GameObject* FindBelow(Transform& t, std::string_view name) {
  if (t.gameObject().name() == name) return &t.gameObject();
  for (int i = 0; i < t.childCount(); ++i)
    if (GameObject* found = FindBelow(t.GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace cs::content
