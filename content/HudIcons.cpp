#include "content/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "content/MenuArt.h"
#include "platform/log/Debug.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace cs::content {

namespace {

// Codepoints from the icon font's own list of names (its _variables.scss).
constexpr HudIcon kTable[] = {
    {"x2Button", 0xe01f, "x2"},                        // fast_forward
    {"dayEndButton", 0xef44, "End day"},               // bedtime
    {"pauseButton", 0xe034, ""},                       // pause
    {"storeBasketButton", 0xea12, "Store"},            // storefront
    {"_interractButton", 0xe913, "Use"},               // touch_app
    {"_throwButton", 0xe0b2, "Throw"},                 // call_made
    {"priceButton", 0xf05b, "Price"},                  // sell
    {"_openBoxButton", 0xe169, "Open"},                // unarchive
    {"_closeBoxButton", 0xe149, "Close"},              // archive
    {"_leaveButton", 0xe9ba, "Leave"},                 // logout
    {"takeBackButton", 0xe166, "Take back"},           // undo
    {"_interactFurniture", 0xe89f, "Move"},            // open_with
    {"moveFurnitureRight", 0xe41a, "Turn R"},          // rotate_right
    {"moveFurnitureLeft", 0xe419, "Turn L"},           // rotate_left
    {"_releaseButton", 0xe2c4, "Put down"},            // file_download
    {"_cancelMoveButton", 0xe5cd, "Put back"},         // close
    {"InstantCalling", 0xea0b, "", IconPlace::value},  // bolt, beside the energy it costs
    {"InstantCallingAds", 0xe63a, "Video"},            // ondemand_video
    {"moneyPanel", 0xe227, "", IconPlace::value},      // attach_money
    {"energyPanel", 0xea0b, "", IconPlace::value},     // bolt
    {"levelBadge", 0xe838, "", IconPlace::behind},     // star
};

// The guided run's pointers, each an arrow at its button.
constexpr const char* kPointers[] = {"openBoxHint", "dayEndPointer", "priceButtonHint", "plusHint",
                                     "give0Hint",   "leaveHint",     "energyHint"};

constexpr int kGlyphPixels = 96;
constexpr int kMoneyGlyph = 0xe227;

const FontFace* IconFont() {
  static std::unique_ptr<FontFace> face = [] {
    std::string error;
    auto f = FontFace::Load(kIconFontPath, &error);
    if (!f)
      Debug::LogWarning("The HUD shows its buttons' labels without icons: " + error + " (install " +
                        kIconFontPackage + ")");
    return f;
  }();
  return face.get();
}

// A glyph of the icon font as a white sprite, centred in its square; null without the font or
// the glyph.
std::shared_ptr<const Sprite> GlyphSprite(int codepoint) {
  std::string name = "hudIcon" + std::to_string(codepoint);
  if (auto found = SpriteAtlas::Shared().Find(name)) return found;
  const FontFace* font = IconFont();
  if (!font) return nullptr;
  int glyph = font->GlyphIndex(codepoint);
  if (glyph == 0) return nullptr;
  GlyphBitmap bitmap = font->Rasterise(glyph, kGlyphPixels);
  return SpriteAtlas::Shared().Add(name, kGlyphPixels, kGlyphPixels, [bitmap](SpriteCanvas& c) {
    c.Clear();
    int ox = (c.width() - bitmap.width) / 2, oy = (c.height() - bitmap.height) / 2;
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x) {
        unsigned char a = bitmap.coverage[static_cast<size_t>(y * bitmap.width + x)];
        // The bitmap's rows run top-down, the canvas's bottom-up.
        if (a)
          c.Blend(ox + x, oy + bitmap.height - 1 - y, Color::white(),
                  static_cast<float>(a) / 255.f);
      }
  });
}

// A fat arrow pointing down (or up), white, for the guided run's pointers.
std::shared_ptr<const Sprite> ArrowSprite(bool down) {
  const char* name = down ? "hudArrowDown" : "hudArrowUp";
  if (auto found = SpriteAtlas::Shared().Find(name)) return found;
  return SpriteAtlas::Shared().Add(name, 64, 64, [down](SpriteCanvas& c) {
    c.Clear();
    // Counted from the tail: a shaft, then a head whose tip is the far row. The canvas's rows
    // run bottom-up, so a downward arrow counts from the top.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float row = static_cast<float>(down ? 63 - y : y) + 0.5f;
        float dx = std::abs(static_cast<float>(x) + 0.5f - 32.f);
        bool shaft = row < 30 && dx < 10;
        bool head = row >= 26 && dx < (62.f - row) * 0.95f;
        if (shaft || head) c.SetPixel(x, y, Color::white());
      }
  });
}

bool AfterTheFirstFrame() {
  return Presentation::drawn() && Time::frameCount() >= 2;
}

Text* LabelOf(GameObject& button) {
  GameObject* label = FindBelow(button.transform(), button.name() + "Text");
  return label ? label->GetComponent<Text>() : nullptr;
}

Image& IconChild(GameObject& owner, const Layout& at, Color ink, int codepoint) {
  Image& icon = MakeImage(owner.name() + "Icon", owner.transform(), at, Color::clear());
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  auto& glyph = icon.gameObject().AddComponent<IconGlyph>();
  glyph.codepoint = codepoint;
  glyph.ink = ink;
  return icon;
}

}  // namespace

std::span<const HudIcon> HudIconTable() {
  return kTable;
}

const HudIcon* FindHudIcon(std::string_view button) {
  for (const HudIcon& i : kTable)
    if (button == i.button) return &i;
  return nullptr;
}

void GiveIcon(GameObject& button) {
  const HudIcon* entry = FindHudIcon(button.name());
  if (!entry || FindBelow(button.transform(), button.name() + "Icon")) return;
  auto* rect = button.GetComponent<RectTransform>();
  Vector2 size = rect ? rect->size() : Vector2{120, 120};
  float side = std::min(size.x, size.y);
  Text* label = LabelOf(button);
  switch (entry->place) {
    case IconPlace::button: {
      Color ink = label ? label->color : palette::kButton;
      bool labelled = entry->label[0] != '\0';
      Layout at = labelled ? Layout{{0.5f, 0.62f}, {0.5f, 0.62f}, {}, {side * 0.5f, side * 0.5f}}
                           : Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {side * 0.7f, side * 0.7f}};
      IconChild(button, at, ink, entry->codepoint);
      if (label) {
        label->text = entry->label;
        auto* lr = label->GetComponent<RectTransform>();
        lr->anchorMin = {0, 0};
        lr->anchorMax = {1, 0.34f};
        lr->anchoredPosition = {};
        lr->sizeDelta = {-12, 0};
        label->fontSize = std::min(label->fontSize, 26);
        label->shrinkToFit = true;
      }
      if (auto* face = button.GetComponent<Image>(); face && !face->sprite)
        face->sprite = RoundedFace();
      break;
    }
    case IconPlace::value: {
      // Money in the colour of gains, energy in its own.
      Color ink = entry->codepoint == kMoneyGlyph ? palette::kGo : palette::kEnergy;
      IconChild(button, {{0, 0.5f}, {0, 0.5f}, {side * 0.42f, 0}, {side * 0.62f, side * 0.62f}},
                ink, entry->codepoint);
      // The amount moves right of the icon; a letter that stood for the icon goes.
      for (int i = 0; i < button.transform().childCount(); ++i) {
        GameObject& child = button.transform().GetChild(i).gameObject();
        auto* text = child.GetComponent<Text>();
        auto* tr = child.GetComponent<RectTransform>();
        if (!text || !tr) continue;
        if (child.name().ends_with("Icon")) {
          child.SetActive(false);
          continue;
        }
        tr->anchorMin = {std::max(tr->anchorMin.x, 0.3f), tr->anchorMin.y};
        text->shrinkToFit = true;
      }
      break;
    }
    case IconPlace::behind: {
      Image& icon =
          IconChild(button, {{0, 0}, {1, 1}, {}, {}}, Color(0, 0, 0, 0.3f), entry->codepoint);
      icon.transform().SetAsFirstSibling();
      break;
    }
  }
}

void DressTheHud(Transform& hud) {
  for (const HudIcon& entry : kTable)
    if (GameObject* button = FindBelow(hud, entry.button)) GiveIcon(*button);
  for (const char* name : kPointers) {
    GameObject* pointer = FindBelow(hud, name);
    if (!pointer || pointer->GetComponent<BobbingArrow>()) continue;
    auto* rect = pointer->GetComponent<RectTransform>();
    auto& arrow = pointer->AddComponent<BobbingArrow>();
    // Above its button it points down at it; below, up.
    arrow.pointsDown = !rect || rect->anchorMin.y > 0.5f || rect->anchoredPosition.y >= 0;
    if (auto* image = pointer->GetComponent<Image>()) image->color = Color::clear();
  }
}

void IconGlyph::Update() {
  if (painted_ || !AfterTheFirstFrame()) return;
  painted_ = true;
  // Painted once: nothing is left for it to do in the frame.
  SetEnabled(false);
  auto* image = GetComponent<Image>();
  if (!image) return;
  image->sprite = GlyphSprite(codepoint);
  if (image->sprite) image->color = ink;
}

void BobbingArrow::Update() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect || !Presentation::drawn()) return;
  if (!placed_) {
    rest_ = rect->anchoredPosition;
    placed_ = true;
  }
  if (!painted_ && AfterTheFirstFrame()) {
    painted_ = true;
    if (auto* image = GetComponent<Image>()) {
      image->sprite = ArrowSprite(pointsDown);
      image->color = palette::kWarning;
    }
  }
  // Towards its button and back, twice a second.
  phase_ += Time::unscaledDeltaTime() * 2 * 6.2831853f;
  if (phase_ > 6.2831853f) phase_ -= 6.2831853f;
  float towards = (pointsDown ? -1.f : 1.f) * 8.f * (0.5f + 0.5f * std::sin(phase_));
  rect->anchoredPosition = {rest_.x, rest_.y + towards};
}

}  // namespace cs::content
