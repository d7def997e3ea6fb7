#pragma once
// What every pass of one frame shares: the camera's matrices and axes, the screen size, the
// frame's instance data (uploaded once to one buffer) and the draw-call count.
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/render/DrawList.h"

namespace cs::gl {

struct FrameView {
  Matrix4x4 view, projection, viewProjection;
  Vector3 eye, right, up, forward;
  int width = 1, height = 1;
  int drawCalls = 0;
};

// Instances of every batch drawn this frame, laid end to end.
class InstanceArena {
 public:
  // Byte offset of the batch's first instance in the buffer.
  size_t Add(const std::vector<DrawInstance>& instances) {
    size_t offset = data_.size() * sizeof(DrawInstance);
    data_.insert(data_.end(), instances.begin(), instances.end());
    return offset;
  }
  const std::vector<DrawInstance>& data() const { return data_; }
  void Clear() { data_.clear(); }

 private:
  std::vector<DrawInstance> data_;
};

}  // namespace cs::gl
