#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace cs::gl {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // The sources are joined after a "#version 330 core" line. False with the compiler's message.
  bool Build(const char* name, const std::string& vertex, const std::string& fragment,
             std::string* error);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace cs::gl
