#pragma once
// A GPU copy of pixels the CPU draws (the sprite atlas, a glyph cache), uploaded again only when
// their revision or size changed.
#include <epoxy/gl.h>

#include <cstdint>

namespace cs::gl {

struct PixelTexture {
  GLuint id = 0;
  uint64_t revision = 0;
  int width = 0, height = 0;

  // RGBA pixels, or one coverage byte a pixel; `mipLevels` levels below the full image are made.
  void Refresh(int w, int h, uint64_t rev, const uint8_t* pixels, bool coverage, int mipLevels = 0);
};

}  // namespace cs::gl
