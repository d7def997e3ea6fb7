#pragma once
// The sun's shadow map: a depth image drawn from the light with the shadow casters' batches.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuCache.h"

namespace cs::gl {

class ShadowPass {
 public:
  bool Init(int size, std::string* error);
  ~ShadowPass();
  struct Batch {
    const GpuMesh* mesh;
    size_t offset;
    GLsizei count;
    Material::Ripple ripple;
  };
  void Draw(const std::vector<Batch>& batches, const Matrix4x4& lightViewProj, GpuCache& cache,
            FrameView& frame);
  GLuint depthTexture() const { return depth_; }
  int size() const { return size_; }

 private:
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  GlProgram program_;
};

}  // namespace cs::gl
