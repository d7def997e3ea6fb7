/*
 * Draws highlight rims in two rounds over the same items, one writing the stencil and one writing
 * colour. The item meshes must still be in the cache and their instances in the shared buffer when
 * Draw runs. Depth testing is on again afterwards, with blending and the stencil test off.
 */
#include "platform/render/gl/OutlinePass.h"

#include "platform/render/gl/Shaders.h"

namespace cs::gl {

bool OutlinePass::Init(std::string* error) {
  return program_.Build("outline", std::string(kInstanceInputs) + kOutlineVertex, kOutlineFragment,
                        error);
}

void OutlinePass::Draw(const std::vector<Item>& items, GpuCache& cache, FrameView& frame) {
  if (items.empty()) return;
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
  glUniform2f(program_.Uniform("uViewport"), static_cast<float>(frame.width),
              static_cast<float>(frame.height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  // Marks left from earlier would cut gaps in the rims.
  glClear(GL_STENCIL_BUFFER_BIT);

  // Every covered pixel passes and is set to 1; colour writes are off, so this round shows
  // nothing.
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUniform1f(program_.Uniform("uWidth"), 0.f);
  for (const Item& it : items) {
    cache.BindInstances(*it.mesh, it.offset);
    glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    ++frame.drawCalls;
  }

  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 1, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Starts after all items are marked, so one item's rim does not paint over another outlined
  // mesh. The stencil is no longer changed, so overlapping rims blend together.
  for (const Item& it : items) {
    glUniform1f(program_.Uniform("uWidth"), it.width);
    glUniform4f(program_.Uniform("uColor"), it.color.r, it.color.g, it.color.b, it.color.a);
    cache.BindInstances(*it.mesh, it.offset);
    glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
    ++frame.drawCalls;
  }
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace cs::gl
