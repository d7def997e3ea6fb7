#pragma once
// The HUD's texture atlas: icons and panels drawn in code into one RGBA image, so the whole HUD
// draws from one texture. Content code adds a sprite by name with a function that paints it:
//
//   auto icon = SpriteAtlas::Shared().Add("milk", 64, 64, [](SpriteCanvas& c) {
//     c.FillRoundedRect({4, 4, 56, 56}, 10, Color::white());
//   });
//   image.sprite = icon;
//
// A sprite's place and size are settled at once; its pixels are painted when the atlas's pixels
// are first read after it was added (a renderer uploading the atlas), so a run without a window
// never paints. The paint function is kept until then: it holds what it draws by value.
//
// Coordinates have their origin at the lower-left corner, as everywhere in the HUD.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/ShelfPacker.h"
#include "platform/ui/Widgets.h"

namespace cs {

// A sprite's pixels while it is painted. Drawing blends over what is there (alpha "over").
class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  // Blends c over the pixel with an extra coverage factor (0..1) for smooth edges.
  void Blend(int x, int y, Color c, float coverage = 1);
  void Clear(Color c = Color::clear());
  void FillRect(Rect r, Color c);
  void FillCircle(Vector2 centre, float radius, Color c);
  void FillRoundedRect(Rect r, float cornerRadius, Color c);
  // A ring between radius - thickness and radius.
  void StrokeCircle(Vector2 centre, float radius, float thickness, Color c);

  const std::vector<uint8_t>& rgba() const { return rgba_; }

 private:
  int width_, height_;
  std::vector<uint8_t> rgba_;
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(int initialSize = 512, int maxSize = 4096);
  // The atlas the HUD draws from.
  static SpriteAtlas& Shared();

  // Places a sprite, to be painted by `paint`, and returns it; its native size is
  // width/pixelsPerUnit canvas units. Adding a name again repaints it: in place (same sprite
  // object) when the size matches. Null when the atlas is full.
  std::shared_ptr<const Sprite> Add(const std::string& name, int width, int height,
                                    std::function<void(SpriteCanvas&)> paint,
                                    float pixelsPerUnit = 1);
  std::shared_ptr<const Sprite> Find(std::string_view name) const;
  size_t spriteCount() const { return byName_.size(); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows bottom-up, 4 bytes a pixel. Reading the pixels paints the sprites still waiting.
  const std::vector<uint8_t>& pixels() const;
  Color GetPixel(int x, int y) const;
  // Goes up whenever the pixels change, so the GPU copy knows to refresh.
  uint64_t revision() const { return revision_; }
  // A small opaque white area: flat-colour quads sample it.
  Rect whiteRect() const { return {1, 1, 2, 2}; }

 private:
  bool Place(int w, int h, int& x, int& y);
  void Grow();
  void PaintPending() const;
  void Blit(const Rect& r, const SpriteCanvas& canvas) const;

  struct Pending {
    Rect rect;
    std::function<void(SpriteCanvas&)> paint;
  };
  int width_, height_, maxSize_;
  // Empty until the pixels are first read.
  mutable std::vector<uint8_t> pixels_;
  mutable std::unordered_map<std::string, Pending> pending_;  // by sprite name
  ShelfPacker packer_;
  uint64_t revision_ = 1;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> byName_;
};

}  // namespace cs
