/*
 * Holds images described by a fill function and computes their pixels on first use. The Create
 * functions only store the function; pixels and GetPixel both go through Generate, which fills
 * every face the kind needs exactly once, even when several threads ask together. The fill
 * function must not read the same texture's pixels, since that would wait on the call it is
 * running in.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace cs {

namespace {
// Atomic, so textures made on different threads still get different ids. Counting starts at 1.
std::atomic<uint64_t> nextTextureId{1};

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

Texture::Texture(std::string name, TextureKind kind, int width, int height, TextureFilter filter)
    : name_(std::move(name)),
      kind_(kind),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      filter_(filter),
      id_(nextTextureId++) {}

TextureRef Texture::Create(std::string name, int width, int height,
                           std::function<Color(int, int)> fill, TextureFilter filter) {
  auto t = std::make_shared<Texture>(std::move(name), TextureKind::Flat, width, height, filter);
  t->flatFill_ = std::move(fill);
  return t;
}

TextureRef Texture::CreateCube(std::string name, int size, std::function<Color(Vector3)> fill) {
  auto t = std::make_shared<Texture>(std::move(name), TextureKind::Cube, size, size,
                                     TextureFilter::Bilinear);
  t->cubeFill_ = std::move(fill);
  return t;
}

Vector3 Texture::CubeDirection(int face, int x, int y, int size) {
  // Texel centres in [-1, 1]; y counts rows from the start of the face's memory.
  float sc = 2.f * (static_cast<float>(x) + 0.5f) / static_cast<float>(size) - 1.f;
  // Half a texel is added to hit the centre: for size 4, row 0 gives -0.75 and row 3 gives 0.75.
  float tc = 2.f * (static_cast<float>(y) + 0.5f) / static_cast<float>(size) - 1.f;
  Vector3 d;
  // Faces follow OpenGL's order +X, -X, +Y, -Y, +Z, -Z, with its signs for each; changing one
  // would mirror or turn that face against its neighbours.
  switch (face) {
    case 0:
      d = {1, -tc, -sc};
      break;
    case 1:
      d = {-1, -tc, sc};
      break;
    case 2:
      d = {sc, 1, tc};
      break;
    case 3:
      d = {sc, -1, -tc};
      break;
    case 4:
      d = {sc, -tc, 1};
      break;
    default:
      d = {-sc, -tc, -1};
      break;
  }
  return d.normalized();
}

void Texture::Generate() const {
  // If the fill function throws, the flag stays unset and the next read tries again.
  std::call_once(generated_, [this] {
    int faces = kind_ == TextureKind::Cube ? kCubeFaces : 1;
    for (int f = 0; f < faces; ++f) {
      Pixels& px = faces_[static_cast<size_t>(f)];
      px.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
          // A texture without a fill function comes out plain white.
          Color c = kind_ == TextureKind::Cube
                        ? (cubeFill_ ? cubeFill_(CubeDirection(f, x, y, width_)) : Color::white())
                        : (flatFill_ ? flatFill_(x, y) : Color::white());
          size_t i =
              (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
          px[i] = Byte(c.r), px[i + 1] = Byte(c.g), px[i + 2] = Byte(c.b), px[i + 3] = Byte(c.a);
        }
    }
  });
}

const Texture::Pixels& Texture::pixels(int face) const {
  Generate();
  // Only face 0 of a flat texture is filled, so asking for another gives an empty buffer.
  return faces_[static_cast<size_t>(std::clamp(face, 0, kCubeFaces - 1))];
}

Color Texture::GetPixel(int x, int y, int face) const {
  const Pixels& px = pixels(face);
  // Catches those unfilled faces before anything is indexed.
  if (px.empty()) return Color::clear();
  // Coordinates outside the image read the nearest edge pixel.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color::FromBytes(px[i], px[i + 1], px[i + 2], px[i + 3]);
}

}  // namespace cs
