/*
 * Paints shapes into small RGBA canvases and copies them into one shared image that grows on
 * demand. Adding a sprite only reserves its rectangle and queues its paint function; the first
 * read of the pixels allocates the image, runs the queue and copies each canvas in with its
 * border. The size, the packer and the pixel buffer have to change together, which is what growing
 * does. The revision goes up when a sprite is added or the image grows, not when the painting
 * happens.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"

namespace cs {

namespace {
constexpr int kPad = 1;  // each sprite's edge pixels are repeated once around it

// Clamps before rounding, so colours outside 0..1 cannot wrap around in the byte: 1.2 gives 255
// and 0.5 gives 128.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

// ---------------------------------------------------------------------------------------------

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

// Overwrites without blending. Points outside the canvas are dropped, so shapes may hang over its
// edge.
void SpriteCanvas::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  rgba_[i] = Byte(c.r), rgba_[i + 1] = Byte(c.g), rgba_[i + 2] = Byte(c.b),
  rgba_[i + 3] = Byte(c.a);
}

Color SpriteCanvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color::FromBytes(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]);
}

// Colours are stored without alpha multiplied in, so the mixed channels are divided by the
// resulting alpha. White at 0.5 over black at 0.5 gives alpha 0.5 + 0.5 * 0.5 = 0.75 and a channel
// of 0.5 / 0.75, about 0.67.
void SpriteCanvas::Blend(int x, int y, Color c, float coverage) {
  float a = std::clamp(c.a * coverage, 0.f, 1.f);
  if (a <= 0) return;
  if (a >= 1) return SetPixel(x, y, {c.r, c.g, c.b, 1});  // covers whatever was there
  Color d = GetPixel(x, y);
  float outA = a + d.a * (1 - a);
  // Keeps the division in ch away from zero.
  if (outA <= 0) return;
  auto ch = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
  SetPixel(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA});
}

// Goes through SetPixel rather than Blend, so a transparent colour really erases what was there.
void SpriteCanvas::Clear(Color c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

void SpriteCanvas::FillRect(Rect r, Color c) {
  FillRoundedRect(r, 0, c);
}

void SpriteCanvas::FillRoundedRect(Rect r, float radius, Color c) {
  // A radius over half the shorter side would make the corner circles overlap; at exactly half,
  // the ends become semicircles.
  radius = std::clamp(radius, 0.f, std::min(r.width, r.height) / 2);
  // Only pixels the rectangle touches are visited: the bounds round outwards, so partly covered
  // edges are included, and are then cut to the canvas.
  int x0 = std::max(0, static_cast<int>(std::floor(r.x))),
      x1 = std::min(width_, static_cast<int>(std::ceil(r.xMax())));
  int y0 = std::max(0, static_cast<int>(std::floor(r.y))),
      y1 = std::min(height_, static_cast<int>(std::ceil(r.yMax())));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Distance outside the rounded rectangle (negative inside), for a one-pixel soft edge.
      float qx = std::fabs(px - r.center().x) - (r.width / 2 - radius);
      float qy = std::fabs(py - r.center().y) - (r.height / 2 - radius);
      float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
      // Beyond a corner's centre the first term is the distance to that centre; deeper inside, the
      // second term gives the negative distance to the nearest side. Taking the radius off puts
      // zero on the outline.
      float outside = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
      // A pixel whose centre lies on the outline gets half coverage, and one half a pixel inside
      // gets all of it. Edges on whole coordinates therefore stay sharp.
      Blend(x, y, c, std::clamp(0.5f - outside, 0.f, 1.f));
    }
}

void SpriteCanvas::FillCircle(Vector2 centre, float radius, Color c) {
  // A thickness greater than the radius makes the inner radius -1, which StrokeCircle treats as
  // having no hole.
  StrokeCircle(centre, radius, radius + 1, c);
}

void SpriteCanvas::StrokeCircle(Vector2 centre, float radius, float thickness, Color c) {
  int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius - 1)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(centre.x + radius + 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius - 1)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(centre.y + radius + 1)));
  float inner = radius - thickness;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float dx = static_cast<float>(x) + 0.5f - centre.x;
      float dy = static_cast<float>(y) + 0.5f - centre.y;
      float d = std::sqrt(dx * dx + dy * dy);
      // Outer and inner edge are each softened over one pixel. With radius 10 and thickness 2,
      // coverage is 0.5 at distance 10, 1 at 9 and 0.5 again at 8.
      float cover = std::clamp(radius + 0.5f - d, 0.f, 1.f) *
                    (inner <= 0 ? 1.f : std::clamp(d - inner + 0.5f, 0.f, 1.f));
      Blend(x, y, c, cover);
    }
}

// ---------------------------------------------------------------------------------------------

SpriteAtlas::SpriteAtlas(int initialSize, int maxSize)
    : width_(std::max(initialSize, 16)),
      height_(std::max(initialSize, 16)),
      maxSize_(std::max(maxSize, initialSize)),
      packer_(width_, height_) {
  // The white area for flat quads sits in the lower-left corner with its own padding.
  int x = 0, y = 0;
  // On an empty packer this lands at 0, 0, the very block PaintPending fills with white, so it has
  // to come before any sprite. whiteRect gives out only the inner 2 x 2 pixels.
  packer_.Place(4, 4, x, y);
}

SpriteAtlas& SpriteAtlas::Shared() {
  static SpriteAtlas atlas(1024);
  return atlas;
}

const std::vector<uint8_t>& SpriteAtlas::pixels() const {
  PaintPending();
  return pixels_;
}

Color SpriteAtlas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  PaintPending();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

// Const because reading the pixels triggers it; the buffer and the queue are mutable for that
// reason. A paint function must not add sprites to this atlas, since the queue is being walked
// while it runs.
void SpriteAtlas::PaintPending() const {
  if (pixels_.empty()) {
    // The buffer is made at the size reached by now, so growing before the first read copies
    // nothing.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    for (int y = 0; y < 4; ++y)
      std::fill_n(pixels_.begin() + static_cast<long>(y) * width_ * 4, 4 * 4, uint8_t{255});
  }
  for (auto& [name, p] : pending_) {
    // A fresh canvas is fully transparent, so repainting a sprite leaves nothing of its old
    // picture behind.
    SpriteCanvas canvas(static_cast<int>(p.rect.width), static_cast<int>(p.rect.height));
    if (p.paint) p.paint(canvas);
    Blit(p.rect, canvas);
  }
  pending_.clear();
}

// Doubles the shorter side, or the height when both are equal: 1024 x 1024 becomes 1024 x 2048,
// then 2048 x 2048. Sprites keep their pixel coordinates.
void SpriteAtlas::Grow() {
  int nw = width_, nh = height_;
  if (height_ <= width_)
    nh *= 2;
  else
    nw *= 2;
  if (!pixels_.empty()) {
    std::vector<uint8_t> grown(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4, 0);
    // Copied row by row, because a wider image changes where each row starts in memory.
    for (int y = 0; y < height_; ++y)
      std::copy_n(pixels_.begin() + static_cast<long>(y) * width_ * 4, width_ * 4,
                  grown.begin() + static_cast<long>(y) * nw * 4);
    pixels_ = std::move(grown);
  }
  width_ = nw, height_ = nh;
  packer_.Resize(nw, nh);
  ++revision_;
}

bool SpriteAtlas::Place(int w, int h, int& x, int& y) {
  // The packer reserves the border as well. In a new atlas a 64 x 64 sprite takes 66 x 66 at 0, 4,
  // above the white block, and so starts at 1, 5.
  while (!packer_.Place(w + 2 * kPad, h + 2 * kPad, x, y)) {
    // Gives up only when both sides have reached the limit, so a failed call leaves the atlas
    // fully grown.
    if (width_ >= maxSize_ && height_ >= maxSize_) return false;
    Grow();
  }
  x += kPad, y += kPad;
  return true;
}

void SpriteAtlas::Blit(const Rect& r, const SpriteCanvas& canvas) const {
  int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  int w = canvas.width(), h = canvas.height();
  // Copy with the border repeated, so filtering at the sprite's edge never picks up a neighbour.
  for (int y = -kPad; y < h + kPad; ++y)
    for (int x = -kPad; x < w + kPad; ++x) {
      // Clamping the source repeats the edge: for a canvas 64 wide, column -1 reads column 0 and
      // column 64 reads column 63.
      int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
      size_t s = (static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4;
      size_t d = (static_cast<size_t>(y0 + y) * static_cast<size_t>(width_) +
                  static_cast<size_t>(x0 + x)) *
                 4;
      std::copy_n(canvas.rgba().begin() + static_cast<long>(s), 4,
                  pixels_.begin() + static_cast<long>(d));
    }
}

std::shared_ptr<const Sprite> SpriteAtlas::Add(const std::string& name, int width, int height,
                                               std::function<void(SpriteCanvas&)> paint,
                                               float pixelsPerUnit) {
  width = std::max(width, 1), height = std::max(height, 1);
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  auto found = byName_.find(name);
  if (found != byName_.end() && static_cast<int>(found->second->atlasRect.width) == width &&
      static_cast<int>(found->second->atlasRect.height) == height) {
    // Replaces a paint function still waiting under this name, so only the latest one runs.
    pending_[name] = {found->second->atlasRect, std::move(paint)};
    // The size is updated in the shared object, so those already holding the sprite see a new
    // pixelsPerUnit too.
    found->second->size = {static_cast<float>(width) / ppu, static_cast<float>(height) / ppu};
    ++revision_;
    return found->second;
  }
  int x = 0, y = 0;
  // Also reached when a known name comes back with another size: it gets a new place and a new
  // Sprite, while earlier holders keep the old rectangle, whose space is not given back. On
  // failure the name still maps to its previous sprite, if it had one.
  if (!Place(width, height, x, y)) {
    Debug::LogErrorf("The sprite atlas is full ({}x{}); sprite '{}' was not added", width_, height_,
                     name);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->atlasRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
  // An image 128 pixels wide at 2 pixels per unit is 64 canvas units wide.
  sprite->size = {static_cast<float>(width) / ppu, static_cast<float>(height) / ppu};
  pending_[name] = {sprite->atlasRect, std::move(paint)};
  ++revision_;
  byName_[name] = sprite;
  return sprite;
}

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace cs
