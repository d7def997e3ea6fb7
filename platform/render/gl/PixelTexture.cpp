/*
 * Mirrors a CPU image into a GL texture, doing nothing when both the size and the revision match
 * the last upload.
 */
#include "platform/render/gl/PixelTexture.h"

namespace cs::gl {

void PixelTexture::Refresh(int w, int h, uint64_t rev, const uint8_t* pixels, bool coverage,
                           int mipLevels) {
  if (width == w && height == h && revision == rev) return;
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are packed without padding; under GL's default alignment of 4, a coverage image 5 pixels
  // wide would be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum format = coverage ? GL_RED : GL_RGBA;
  if (width != w || height != h) {
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipLevels > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
  }
  // Both branches fill level 0 alone, so the smaller levels are rebuilt from it here.
  if (mipLevels > 0) glGenerateMipmap(GL_TEXTURE_2D);
  revision = rev, width = w, height = h;
}

}  // namespace cs::gl
