#pragma once
// Draws the cards standing in the scene (see WorldCanvasBatch) in one call after the scene's
// solid and see-through surfaces: depth-tested, so a rack hides the tags behind it, blended over
// what is behind them, then once more into the depth buffer alone where a card is solid.
//
// The sprite atlas's GPU copy is the renderer's, shared with the HUD; it carries the mip levels
// the cards need (kAtlasMipLevels). The pass keeps its own GPU copy of the cards' glyph cache.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "platform/render/WorldCanvasBatch.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/PixelTexture.h"

namespace cs {
class GlyphCache;
}  // namespace cs

namespace cs::gl {

class WorldCanvasPass {
 public:
  // Levels below the atlas's full image, so an icon seen small is averaged rather than sparkling.
  // Sprites sit one repeated edge pixel apart in the atlas, so every level mixes a little more of
  // a sprite's neighbours into its rim: two levels keep that rim thin.
  static constexpr int kAtlasMipLevels = 2;

  bool Init(std::string* error);
  ~WorldCanvasPass();
  void Draw(const WorldCanvasGeometry& geometry, const PixelTexture& atlas,
            const GlyphCache* glyphs, FrameView& frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  PixelTexture glyphs_;
};

}  // namespace cs::gl
