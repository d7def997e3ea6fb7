#pragma once
// The highlight rim: every outlined mesh first marks its pixels in the stencil buffer, then a
// copy pushed outwards along its smoothed normals is drawn in the outline colour where nothing
// is marked. Depth is ignored, so the rim shows even where something stands in front.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuCache.h"

namespace cs::gl {

class OutlinePass {
 public:
  struct Item {
    const GpuMesh* mesh;
    size_t offset;  // the instance in the frame's instance buffer
    Color color;
    float width;
  };
  bool Init(std::string* error);
  void Draw(const std::vector<Item>& items, GpuCache& cache, FrameView& frame);

 private:
  GlProgram program_;
};

}  // namespace cs::gl
