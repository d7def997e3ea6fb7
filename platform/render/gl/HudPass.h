#pragma once
// Draws the HUD's triangles in one call, sampling the sprite atlas (the GPU copy the renderer
// shares with the cards in the scene) and the HUD's glyph cache, whose GPU copy is refreshed
// whenever its pixels changed.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/render/HudBatch.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PixelTexture.h"

namespace cs {
class GlyphCache;
}  // namespace cs

namespace cs::gl {

class HudPass {
 public:
  bool Init(std::string* error);
  ~HudPass();
  void Draw(const HudGeometry& geometry, const PixelTexture& atlas, const GlyphCache* glyphs,
            FrameView& frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  PixelTexture glyphs_;
  // Reads the atlas's full image only, ignoring the levels the cards average from, so the HUD's
  // sprites keep their sharp edges where they are drawn smaller than their pixels.
  GLuint fullImageSampler_ = 0;
};

}  // namespace cs::gl
