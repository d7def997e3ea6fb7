#pragma once
// Particle bursts as soft round dots facing the camera, all in one draw.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/render/gl/FrameView.h"
#include "platform/render/gl/GlProgram.h"

namespace cs {
class Runtime;
}

namespace cs::gl {

class ParticlePass {
 public:
  bool Init(std::string* error);
  ~ParticlePass();
  // Returns the number of particles drawn.
  int Draw(const Runtime& runtime, FrameView& frame);

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace cs::gl
