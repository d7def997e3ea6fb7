/*
 * Draws the particles of all active bursts as camera-facing squares in one call. Init must succeed
 * before Draw, which rebuilds vertices_ on the CPU, uploads it and returns the number of particles
 * drawn. Depth writes are on and blending is off again afterwards, while face culling stays off.
 */
#include "platform/render/gl/ParticlePass.h"

#include <cstddef>

#include "platform/render/ParticleBurst.h"
#include "platform/render/gl/Shaders.h"
#include "platform/runtime/Runtime.h"

namespace cs::gl {

bool ParticlePass::Init(std::string* error) {
  if (!program_.Build("particle", kParticleVertex, kParticleFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  return true;
}

ParticlePass::~ParticlePass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

int ParticlePass::Draw(const Runtime& runtime, FrameView& frame) {
  vertices_.clear();
  int count = 0;
  for (const ParticleBurst* burst : runtime.renderLists().bursts.items()) {
    if (!burst->gameObject().activeInHierarchy()) continue;
    for (const auto& p : burst->particles()) {
      Color c = burst->ColorOf(p);
      float h = burst->SizeOf(p) * 0.5f;
      // Half the size along the camera's right and up axes, so the square faces the screen: a size
      // of 0.2 reaches 0.1 each way from the centre.
      Vector3 rx = frame.right * h, uy = frame.up * h;
      Vector3 q[4] = {p.position - rx - uy, p.position + rx - uy, p.position + rx + uy,
                      p.position - rx + uy};
      const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      // Two triangles sharing corners 0 and 2, so each particle takes six vertices and 50
      // particles take 300.
      for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({q[i].x, q[i].y, q[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
      ++count;
    }
  }
  // Leaves before any GL state is touched.
  if (vertices_.empty()) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Particles are tested against the scene's depth but do not write their own. They are not
  // sorted, so a near one drawn first would otherwise cut out those behind it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++frame.drawCalls;
  // Clearing the depth buffer obeys this mask too, so leaving it off would stop a later clear from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return count;
}

}  // namespace cs::gl
