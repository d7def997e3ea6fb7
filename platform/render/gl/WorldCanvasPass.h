#pragma once
// Draws the cards standing in the scene (see WorldCanvasBatch) in one call after the scene's
// solid and see-through surfaces: depth-tested, so a rack hides the tags behind it, blended over
// what is behind them, then once more into the depth buffer alone where a card is solid.
//
// The pass keeps its own GPU copies of the sprite atlas, with two mip levels below the full
// image so an icon seen small is averaged rather than sparkling, and of the cards' glyph cache.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/render/WorldCanvasBatch.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PixelTexture.h"

namespace cs {
class SpriteAtlas;
class GlyphCache;
}  // namespace cs

namespace cs::gl {

class WorldCanvasPass {
 public:
  bool Init(std::string* error);
  ~WorldCanvasPass();
  void Draw(const WorldCanvasGeometry& geometry, const SpriteAtlas& atlas, const GlyphCache* glyphs,
            FrameView& frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  PixelTexture atlas_, glyphs_;
};

}  // namespace cs::gl
