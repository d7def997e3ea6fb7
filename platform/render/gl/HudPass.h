#pragma once
// Draws the HUD's triangles in one call, sampling the sprite atlas and the glyph cache, whose
// GPU copies are refreshed whenever their pixels changed.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/render/HudBatch.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PixelTexture.h"

namespace cs {
class SpriteAtlas;
class GlyphCache;
}  // namespace cs

namespace cs::gl {

class HudPass {
 public:
  bool Init(std::string* error);
  ~HudPass();
  void Draw(const HudGeometry& geometry, const SpriteAtlas& atlas, const GlyphCache* glyphs,
            FrameView& frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  PixelTexture atlas_, glyphs_;
};

}  // namespace cs::gl
