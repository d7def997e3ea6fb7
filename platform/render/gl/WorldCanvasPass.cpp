/*
 * Each Draw sends the card triangles to the GPU afresh and renders them twice with one program,
 * first blended colour and then depth alone. Init must succeed first, since it records the vertex
 * layout and makes the glyph texture that Draw refreshes. The atlas is only bound here, so the
 * caller must have uploaded it.
 */
#include "platform/render/gl/WorldCanvasPass.h"

#include <cstddef>

#include "platform/render/GlyphCache.h"
#include "platform/render/gl/Shaders.h"

namespace cs::gl {

bool WorldCanvasPass::Init(std::string* error) {
  if (!program_.Build("world canvas", kWorldCanvasVertex, kWorldCanvasFragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // glVertexAttribPointer remembers the buffer bound at the time, so vbo_ has to be bound before
  // these calls.
  auto attr = [](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(WorldCanvasVertex),
                          reinterpret_cast<void*>(offset));
  };
  attr(0, 3, offsetof(WorldCanvasVertex, x));
  attr(1, 2, offsetof(WorldCanvasVertex, u));
  attr(2, 4, offsetof(WorldCanvasVertex, r));
  attr(3, 1, offsetof(WorldCanvasVertex, glyph));
  glBindVertexArray(0);
  glGenTextures(1, &glyphs_.id);
  // A blank image until there is something to show, so the sampler is always complete.
  const uint8_t blank = 0;
  // The 1x1 size is remembered, so the first glyph cache of another size allocates the texture
  // anew.
  glyphs_.Refresh(1, 1, 0, &blank, true, 0);
  return true;
}

WorldCanvasPass::~WorldCanvasPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (glyphs_.id) glDeleteTextures(1, &glyphs_.id);
}

void WorldCanvasPass::Draw(const WorldCanvasGeometry& geo, const PixelTexture& atlas,
                           const GlyphCache* glyphs, FrameView& frame) {
  if (geo.vertices.empty()) return;
  // Without a cache the last uploaded glyphs stay. Refresh binds on whichever unit is active, so
  // it must come before the units are set up below.
  if (glyphs)
    glyphs_.Refresh(glyphs->width(), glyphs->height(), glyphs->revision(), glyphs->pixels().data(),
                    true, 0);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(geo.vertices.size() * sizeof(WorldCanvasVertex)),
               geo.vertices.data(), GL_STREAM_DRAW);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas.id);
  glUniform1i(program_.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphs_.id);
  glUniform1i(program_.Uniform("uGlyphs"), 1);
  glBindVertexArray(vao_);
  GLsizei count = static_cast<GLsizei>(geo.vertices.size());

  // A card's widgets lie in one plane, so only the scene's depth decides what shows; the cards
  // come furthest first and blend in that order.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUniform1i(program_.Uniform("uDepthOnly"), 0);
  glDrawArrays(GL_TRIANGLES, 0, count);
  ++frame.drawCalls;

  glDisable(GL_BLEND);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_TRUE);
  glUniform1i(program_.Uniform("uDepthOnly"), 1);
  glDrawArrays(GL_TRIANGLES, 0, count);
  ++frame.drawCalls;
  // The colour mask also limits clears, so it must be restored before anything else draws.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LESS);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace cs::gl
