/*
 * Draws a fixed cube that turns with the camera but does not move with it, so the sky seems
 * endlessly far. Init must have succeeded before Draw, which needs the frame's view and projection
 * and a depth buffer already filled by the solid meshes. Draw puts depth writes and the depth test
 * back afterwards.
 */
#include "platform/render/gl/SkyPass.h"

#include "platform/render/gl/Shaders.h"

namespace cs::gl {

bool SkyPass::Init(std::string* error) {
  if (!program_.Build("sky", kSkyVertex, kSkyFragment, error)) return false;
  // Twelve triangles of a cube; culling is off for the sky, so their winding does not matter.
  const float c[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const int tri[36] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                       3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
  // The corners are written out in full, 36 of 3 floats, so no index buffer is needed.
  float data[36 * 3];
  for (int i = 0; i < 36; ++i)
    for (int k = 0; k < 3; ++k) data[i * 3 + k] = c[tri[i]][k];
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(data), data, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
  glBindVertexArray(0);
  return true;
}

SkyPass::~SkyPass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(const Material& sky, GpuCache& cache, FrameView& frame) {
  TextureRef cube = sky.GetTexture("_Tex");
  if (!cube || cube->kind() != TextureKind::Cube) return;
  Matrix4x4 rot = frame.view;
  // Column 3 of the view holds its translation; clearing it leaves the rotation.
  rot.m[3][0] = rot.m[3][1] = rot.m[3][2] = 0;
  Matrix4x4 vp = frame.projection * rot;
  glEnable(GL_DEPTH_TEST);
  // The shader gives the sky a depth of exactly 1, which GL_LESS would reject against a buffer
  // cleared to 1.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewRotationProj"), 1, GL_FALSE, vp.data());
  Color tint = sky.color;
  glUniform4f(program_.Uniform("uTint"), tint.r, tint.g, tint.b, 1);
  glUniform1f(program_.Uniform("uExposure"), sky.GetFloat("_Exposure", 1.f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cache.TextureFor(cube));
  glUniform1i(program_.Uniform("uSky"), 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 36);
  ++frame.drawCalls;
  // A depth clear obeys this mask, so leaving it off would make later clears do nothing.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace cs::gl
