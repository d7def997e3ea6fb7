#include "platform/render/gl/ShadowPass.h"

#include "platform/render/gl/Shaders.h"

namespace cs::gl {

bool ShadowPass::Init(int size, std::string* error) {
  size_ = size;
  if (!program_.Build("shadow", std::string(kInstanceInputs) + kRipple + kDepthVertex,
                      kDepthFragment, error))
    return false;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // 16 bits of depth: the light's box is under a hundred metres deep, so a step is about a
  // millimetre, far finer than the offset below; at half the memory of 24 bits (which software
  // renderers store in 32).
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Hardware comparison: each lookup is already a 2x2 filtered shadow test.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok && error) *error = "the shadow map framebuffer is incomplete";
  return ok;
}

ShadowPass::~ShadowPass() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowPass::Draw(const std::vector<Batch>& batches, const Matrix4x4& lightViewProj,
                      GpuCache& cache, FrameView& frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Thin shelves and planes cast from both sides; the offset keeps surfaces from shadowing
  // themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.f);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, lightViewProj.data());
  for (const Batch& b : batches) {
    glUniform3f(program_.Uniform("uRipple"), b.ripple.amplitude, b.ripple.frequency,
                b.ripple.phase);
    cache.BindInstances(*b.mesh, b.offset);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++frame.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace cs::gl
