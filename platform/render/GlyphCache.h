#pragma once
// Glyphs rasterised on demand at the pixel sizes the HUD asks for, packed into one coverage
// image (one byte a pixel) that the GPU samples. When the image fills up it starts again empty,
// so labels that animate their size never exhaust it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/render/Font.h"
#include "platform/render/ShelfPacker.h"

namespace cs {

struct CachedGlyph {
  Rect atlasRect;  // pixels in the cache image; rows bottom-up
  int left = 0, top = 0;
  float advance = 0;
  int glyph = 0;
};

class GlyphCache {
 public:
  GlyphCache(const FontSet& fonts, int size = 1024);

  const CachedGlyph& Get(int codepoint, int pixelSize, bool bold);
  // A label is about to be laid out. Should it fill the cache twice over, the cache grows rather
  // than starting again under the glyphs the label already placed.
  void BeginLabel() { restartedForLabel_ = false; }
  const FontSet& fonts() const { return fonts_; }

  int width() const { return size_; }
  int height() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t revision() const { return revision_; }
  // Counts restarts, so a layout made before one knows its atlas places are stale.
  uint64_t generation() const { return generation_; }

 private:
  void Restart();
  bool Grow();
  const FontSet& fonts_;
  int size_;
  std::vector<uint8_t> pixels_;
  ShelfPacker packer_;
  std::unordered_map<uint64_t, CachedGlyph> glyphs_;
  uint64_t revision_ = 1, generation_ = 0;
  bool restartedForLabel_ = false;
  static constexpr int kMaxSize = 4096;
};

}  // namespace cs
