#pragma once
// The debug lines (collider and navmesh views) over the scene.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/DebugDraw.h"
#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"

namespace cs::gl {

class LinePass {
 public:
  bool Init(std::string* error);
  ~LinePass();
  void Draw(const std::vector<DebugDraw::Line>& lines, FrameView& frame);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> data_;
};

}  // namespace cs::gl
