/*
 * Looks a glyph up by codepoint, pixel size and weight; on a miss it rasterises it, finds it a
 * place and copies its coverage into the shared image. When no place is left, the first failure in
 * a label empties the image and later ones double its side, up to 4096. Pixel changes raise the
 * revision, but only a restart raises the generation.
 */
#include "platform/render/GlyphCache.h"

#include <algorithm>

namespace cs {

GlyphCache::GlyphCache(const FontSet& fonts, int size)
    : fonts_(fonts),
      size_(size),
      pixels_(static_cast<size_t>(size) * static_cast<size_t>(size), 0),
      packer_(size, size) {}

void GlyphCache::Restart() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  packer_.Reset();
  glyphs_.clear();
  ++revision_;
  ++generation_;
}

// Rows are copied to the same x and y in the wider image, so the atlas rectangles already stored
// stay valid.
bool GlyphCache::Grow() {
  if (size_ >= kMaxSize) return false;
  int grown = size_ * 2;
  std::vector<uint8_t> px(static_cast<size_t>(grown) * static_cast<size_t>(grown), 0);
  for (int y = 0; y < size_; ++y)
    std::copy_n(pixels_.begin() + static_cast<long>(y) * size_, size_,
                px.begin() + static_cast<long>(y) * grown);
  pixels_ = std::move(px);
  size_ = grown;
  packer_.Resize(grown, grown);
  ++revision_;
  return true;
}

const CachedGlyph& GlyphCache::Get(int codepoint, int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Size and bold flag stay below the codepoint's bits: the largest size, 512, shifted by one is
  // 1024, far under bit 24.
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(codepoint)) << 24) |
                 (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const FontFace& face = fonts_.Face(bold);
  CachedGlyph g;
  g.glyph = face.GlyphIndex(codepoint);
  g.advance = face.Advance(g.glyph, static_cast<float>(pixelSize));
  GlyphBitmap bmp = face.Rasterise(g.glyph, static_cast<float>(pixelSize));
  g.left = bmp.left, g.top = bmp.top;
  if (bmp.width > 0 && bmp.height > 0) {
    int x = 0, y = 0;
    // Retries after each attempt to make room; it ends because a label restarts the cache at most
    // once and growth stops at kMaxSize.
    while (!packer_.Place(bmp.width + 2, bmp.height + 2, x, y)) {
      if (!restartedForLabel_) {
        Restart();
        restartedForLabel_ = true;
      } else if (!Grow()) {
        return glyphs_[key] = g;  // too big for any cache: drawn as a gap
      }
    }
    x += 1, y += 1;  // a blank pixel all round keeps neighbours out of filtering
    for (int row = 0; row < bmp.height; ++row) {
      // Bitmap rows run top-down, the cache's bottom-up.
      int dy = y + bmp.height - 1 - row;
      std::copy_n(bmp.coverage.begin() + static_cast<long>(row) * bmp.width, bmp.width,
                  pixels_.begin() + static_cast<long>(dy) * size_ + x);
    }
    g.atlasRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(bmp.width),
                   static_cast<float>(bmp.height)};
    ++revision_;
  }
  return glyphs_[key] = g;
}

}  // namespace cs
