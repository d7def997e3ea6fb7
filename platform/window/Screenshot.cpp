/*
 * Captures the back buffer of the default framebuffer as RGB bytes, encodes them to PNG in memory
 * and only then touches the disk. A failed read or encoding therefore leaves an existing file as
 * it was. Each failing step returns false and puts its reason in *error when the caller passed
 * one.
 */
#include "platform/window/Screenshot.h"

#include <epoxy/gl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#define STBIW_STATIC
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace cs {

namespace {
// The encoder passes its output here with the vector as context; appending keeps the bytes in
// order however many calls it makes.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  auto* bytes = static_cast<unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool WriteFramebufferPng(int w, int h, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (w <= 0 || h <= 0) return fail("the window has no pixels");
  std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  glFinish();
  // An offscreen target may still be bound for reading, so the window's own framebuffer is
  // selected.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows are packed tightly to match px. With GL's default alignment of 4, a 3-pixel row of 9
  // bytes would take 12 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  if (glGetError() != GL_NO_ERROR) return fail("reading the frame back from OpenGL failed");
  std::vector<unsigned char> png;
  // GL's first row is the bottom one; start the file at the last row and step backwards.
  const unsigned char* last = px.data() + static_cast<size_t>(h - 1) * static_cast<size_t>(w) * 3;
  if (!stbi_write_png_to_func(Append, &png, w, h, 3, last, -w * 3))
    return fail("PNG encoding failed");
  // With an error code create_directories does not throw; a directory that could not be made shows
  // up when the file is opened.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot write " + file.string() + ": " + std::strerror(errno));
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so a late failure such as a full disk is seen by the check
  // below.
  out.close();
  if (!out) return fail("writing " + file.string() + " failed");
  return true;
}

}  // namespace cs
