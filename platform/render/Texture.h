#pragma once
// Textures made in code: flat 2D images (RGBA, 8 bits a channel) and cube maps (the skies).
// Pixels are produced on first use, so a headless run that never draws never pays for them.
// Rows run bottom-up: row 0 is the bottom of a 2D image, as in the HUD's screen space.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace cs {

enum class TextureKind { Flat, Cube };
enum class TextureFilter { Point, Bilinear };

// Cube faces in the order +x, -x, +y, -y, +z, -z.
constexpr int kCubeFaces = 6;

class Texture;
using TextureRef = std::shared_ptr<const Texture>;

class Texture {
 public:
  using Pixels = std::vector<uint8_t>;  // width * height * 4 bytes

  // fill(x, y) gives the colour of each pixel (origin lower-left).
  static TextureRef Create(std::string name, int width, int height,
                           std::function<Color(int x, int y)> fill,
                           TextureFilter filter = TextureFilter::Bilinear);
  // fill(direction) gives the colour seen looking along a world direction (unit length).
  static TextureRef CreateCube(std::string name, int size, std::function<Color(Vector3 dir)> fill);

  const std::string& name() const { return name_; }
  TextureKind kind() const { return kind_; }
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFilter filter() const { return filter_; }
  uint64_t id() const { return id_; }
  // One face of a cube map, or the image of a flat texture (face 0).
  const Pixels& pixels(int face = 0) const;
  // Colour at a pixel (origin lower-left) of a face.
  Color GetPixel(int x, int y, int face = 0) const;

  // The world direction through the centre of a cube-map texel: the mapping the GPU samples with.
  static Vector3 CubeDirection(int face, int x, int y, int size);

  Texture(std::string name, TextureKind kind, int width, int height, TextureFilter filter);

 private:
  void Generate() const;

  std::string name_;
  TextureKind kind_;
  int width_, height_;
  TextureFilter filter_;
  uint64_t id_;
  std::function<Color(int, int)> flatFill_;
  std::function<Color(Vector3)> cubeFill_;
  mutable std::once_flag generated_;
  mutable std::array<Pixels, kCubeFaces> faces_;
};

}  // namespace cs
