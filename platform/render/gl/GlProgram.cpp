/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers its uniform
 * locations. Build has to succeed before Uniform is asked for anything, as the answers are kept
 * for the life of the object.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace cs::gl {

namespace {
// Returns 0 on failure, with the compiler's text in log; otherwise the caller owns the shader.
GLuint Compile(GLenum kind, const std::string& body, std::string* log) {
  std::string source = "#version 330 core\n" + body;
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so the buffer reads as an empty string when there is no log.
    std::vector<char> buf(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, buf.data());
    *log = buf.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const std::string& vertex, const std::string& fragment,
                      std::string* error) {
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, &log);
  if (!vs) {
    if (error) *error = std::string("the ") + name + " vertex shader did not compile: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, &log);
  if (!fs) {
    glDeleteShader(vs);
    if (error) *error = std::string("the ") + name + " fragment shader did not compile: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // GL keeps an attached shader alive until its program lets go of it, so the program stays
  // usable.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(id_, len, nullptr, buf.data());
    if (error) *error = std::string("the ") + name + " program did not link: " + buf.data();
    // id_ still holds the unlinked program, which the destructor deletes.
    return false;
  }
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A name that is not found gives -1, which is remembered too; glUniform calls silently ignore
  // that location.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace cs::gl
