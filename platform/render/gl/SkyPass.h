#pragma once
// The sky: a cube around the eye showing the sky material's cube map ("_Tex"), drawn after the
// solid meshes wherever nothing else was drawn.
#include <epoxy/gl.h>

#include <string>

#include "platform/render/Material.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuCache.h"

namespace cs::gl {

class SkyPass {
 public:
  bool Init(std::string* error);
  ~SkyPass();
  void Draw(const Material& sky, GpuCache& cache, FrameView& frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace cs::gl
