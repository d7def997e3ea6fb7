/*
 * Draws the HUD's finished triangles in one call over what is already in the frame. Init makes the
 * program, vertex array, sampler and a first glyph image, and must succeed before Draw. Draw
 * refreshes the glyphs, uploads the vertices and sets its own state, then turns depth testing back
 * on and blending off; face culling stays off.
 */
#include "platform/render/gl/HudPass.h"

#include <cstddef>

#include "platform/render/GlyphCache.h"
#include "platform/render/gl/Shaders.h"

namespace cs::gl {

bool HudPass::Init(std::string* error) {
  if (!program_.Build("hud", kHudVertex, kHudFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers vbo_ for each attribute, so Draw can refill the buffer without
  // setting the pointers again.
  auto attr = [](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(HudVertex),
                          reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(HudVertex, x));
  attr(1, 2, offsetof(HudVertex, u));
  attr(2, 4, offsetof(HudVertex, r));
  attr(3, 1, offsetof(HudVertex, glyph));
  glBindVertexArray(0);
  glGenTextures(1, &glyphs_.id);
  // A sampler object overrides the texture's own settings on its unit, so the shared atlas needs
  // no change.
  glGenSamplers(1, &fullImageSampler_);
  glSamplerParameteri(fullImageSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(fullImageSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(fullImageSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(fullImageSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A blank coverage image until a font is loaded, so the sampler is always complete.
  uint8_t blank = 0;
  glyphs_.Refresh(1, 1, 1, &blank, true);
  return true;
}

HudPass::~HudPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (fullImageSampler_) glDeleteSamplers(1, &fullImageSampler_);
  if (glyphs_.id) glDeleteTextures(1, &glyphs_.id);
}

void HudPass::Draw(const HudGeometry& geo, const PixelTexture& atlas, const GlyphCache* glyphs,
                   FrameView& frame) {
  if (geo.vertices.empty()) return;
  if (glyphs)
    glyphs_.Refresh(glyphs->width(), glyphs->height(), glyphs->revision(), glyphs->pixels().data(),
                    true);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geo.vertices.size() * sizeof(HudVertex)),
               geo.vertices.data(), GL_STREAM_DRAW);
  // With no depth test, the order of the triangles alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that an opaque target stays opaque: 0.5 over 1 gives 0.5
  // + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), static_cast<float>(frame.width),
              static_cast<float>(frame.height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas.id);
  glBindSampler(0, fullImageSampler_);
  glUniform1i(program_.Uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphs_.id);
  glUniform1i(program_.Uniform("uGlyphs"), 1);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(geo.vertices.size()));
  ++frame.drawCalls;
  // Left bound, the sampler would also override the settings of the next texture used on unit 0.
  glBindSampler(0, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace cs::gl
