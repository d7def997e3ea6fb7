/*
 * Draws the debug lines in one depth-tested call. Init must succeed before Draw, which flattens
 * the lines into data_, uploads them and puts the depth function back to GL_LESS at the end.
 */
#include "platform/render/gl/LinePass.h"

#include "platform/render/gl/Shaders.h"

namespace cs::gl {

bool LinePass::Init(std::string* error) {
  if (!program_.Build("line", kLineVertex, kLineFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // A vertex is seven floats, 28 bytes: the position, then the colour from byte 12. Draw has to
  // insert its floats in this same order.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<void*>(12));
  glBindVertexArray(0);
  return true;
}

LinePass::~LinePass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void LinePass::Draw(const std::vector<DebugDraw::Line>& lines, FrameView& frame) {
  if (lines.empty()) return;
  // Clearing keeps the storage for the next frame. Ten lines make 20 vertices, or 140 floats.
  data_.clear();
  for (const auto& l : lines)
    for (Vector3 p : {l.a, l.b})
      data_.insert(data_.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a line through where it has exactly the depth of the surface it lies on.
  glDepthFunc(GL_LEQUAL);
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, frame.viewProjection.data());
  glBindVertexArray(vao_);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
  ++frame.drawCalls;
  glDepthFunc(GL_LESS);
}

}  // namespace cs::gl
