/*
 * Computes the colour of a sky in a given direction and wraps one painter per preset into a cube
 * texture. Paint() layers gradient, sun, clouds and stars in that order, each mixed over the last,
 * with Hash() and Noise() supplying repeatable randomness. The textures are made together on first
 * request and then shared.
 */
#include "platform/render/ProceduralSky.h"

#include <cmath>
#include <cstdint>

namespace cs {

namespace {

struct SkyLook {
  const char* name;
  Color zenith, horizon, ground;
  Vector3 sunDirection;  // towards the sun or moon
  Color sun;
  float sunSize;  // cosine-space radius of the disc
  float clouds;   // 0 none .. 1 overcast
  Color cloudColor;
  bool stars;
};

Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Smooth value noise on a lattice; deterministic so every run paints the same sky.
float Hash(int x, int y, int z) {
  // Unsigned arithmetic wraps on overflow, so negative lattice coordinates work too; the low 16
  // bits give a value from 0 to 1 inclusive.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}
float Noise(Vector3 p) {
  int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y)),
      z = static_cast<int>(std::floor(p.z));
  float fx = p.x - static_cast<float>(x), fy = p.y - static_cast<float>(y),
        fz = p.z - static_cast<float>(z);
  // This curve has zero slope at 0 and 1, which hides the cell edges; 0.25 becomes 0.15625.
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  float ux = s(fx), uy = s(fy), uz = s(fz);
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  float c00 = lerp(Hash(x, y, z), Hash(x + 1, y, z), ux);
  float c10 = lerp(Hash(x, y + 1, z), Hash(x + 1, y + 1, z), ux);
  float c01 = lerp(Hash(x, y, z + 1), Hash(x + 1, y, z + 1), ux);
  float c11 = lerp(Hash(x, y + 1, z + 1), Hash(x + 1, y + 1, z + 1), ux);
  return lerp(lerp(c00, c10, uy), lerp(c01, c11, uy), uz);
}
// Four octaves, each about twice as fine and half as strong as the last. The weights add up to
// 0.9375, so the sum stays below 1.
float Fbm(Vector3 p) {
  float sum = 0, amp = 0.5f;
  for (int i = 0; i < 4; ++i) {
    sum += amp * Noise(p);
    p = p * 2.03f;
    amp *= 0.5f;
  }
  return sum;
}

// d must have unit length, as its y is read as height and its dot product with the sun as a
// cosine.
Color Paint(const SkyLook& s, Vector3 d) {
  float up = d.y;
  Color c;
  if (up >= 0) {
    // A power below 1 leaves the horizon colour quickly: at up = 0.5 the mix is already about 0.68
    // zenith.
    c = Mix(s.horizon, s.zenith, std::pow(up, 0.55f));
  } else {
    c = Mix(s.horizon, s.ground, std::min(1.f, -up * 4.f));
  }
  Vector3 sunDir = s.sunDirection.normalized();
  float cosSun = Vector3::Dot(d, sunDir);
  // Glow around the sun, then the disc itself.
  float glow = std::pow(std::max(cosSun, 0.f), 24.f) * 0.45f;
  c = Mix(c, s.sun, glow);
  // A sunSize of 0.0010 means a cosine above 0.999, about 2.6 degrees from the centre.
  if (cosSun > 1 - s.sunSize) c = s.sun;
  if (up > 0.02f && s.clouds > 0) {
    // Clouds on a dome: project the direction onto a plane above the store.
    Vector3 q{d.x / (up + 0.15f), 0, d.z / (up + 0.15f)};
    float n = Fbm(q * 1.6f + Vector3{0.3f, 1.7f, 0.9f});
    // With clouds at 0.45 the threshold is 0.4125, so n = 0.6 gives 0.56; the last factor fades
    // clouds out towards the horizon.
    float cover = std::clamp((n - (1 - s.clouds) * 0.75f) * 3.f, 0.f, 1.f) * std::min(1.f, up * 6);
    c = Mix(c, s.cloudColor, cover * 0.85f);
  }
  if (s.stars && up > 0.05f) {
    // Directions are cut into cells 1/160 wide, and the few whose hash passes 0.985 hold a star,
    // brighter the higher the hash.
    Vector3 g = d * 160.f;
    float h = Hash(static_cast<int>(std::floor(g.x)), static_cast<int>(std::floor(g.y)),
                   static_cast<int>(std::floor(g.z)));
    if (h > 0.985f) c = Mix(c, Color{0.95f, 0.95f, 1.f}, (h - 0.985f) / 0.015f);
  }
  return c;
}

// Entries must stay in SkyPreset order, since the enum value is the index.
const SkyLook kLooks[kSkyPresetCount] = {
    {"SkyMorning",
     {0.36f, 0.55f, 0.85f},
     {0.98f, 0.78f, 0.62f},
     {0.42f, 0.40f, 0.38f},
     {0.8f, 0.25f, 0.5f},
     {1.f, 0.92f, 0.75f},
     0.0012f,
     0.35f,
     {1.f, 0.9f, 0.85f},
     false},
    {"SkyDay",
     {0.22f, 0.48f, 0.90f},
     {0.70f, 0.84f, 0.97f},
     {0.45f, 0.46f, 0.44f},
     {0.3f, 0.9f, 0.4f},
     {1.f, 1.f, 0.95f},
     0.0010f,
     0.45f,
     {1.f, 1.f, 1.f},
     false},
    {"SkyEvening",
     {0.20f, 0.22f, 0.48f},
     {0.98f, 0.52f, 0.30f},
     {0.30f, 0.24f, 0.24f},
     {-0.8f, 0.12f, 0.4f},
     {1.f, 0.7f, 0.4f},
     0.0015f,
     0.4f,
     {0.95f, 0.62f, 0.55f},
     false},
    {"SkyNight",
     {0.01f, 0.02f, 0.07f},
     {0.07f, 0.10f, 0.20f},
     {0.04f, 0.04f, 0.06f},
     {-0.4f, 0.6f, -0.5f},
     {0.9f, 0.92f, 1.f},
     0.0008f,
     0.15f,
     {0.12f, 0.14f, 0.22f},
     true},
};

}  // namespace

const std::array<TextureRef, kSkyPresetCount>& ProceduralSkies() {
  static const std::array<TextureRef, kSkyPresetCount> skies = [] {
    std::array<TextureRef, kSkyPresetCount> out;
    for (int i = 0; i < kSkyPresetCount; ++i) {
      const SkyLook& look = kLooks[i];
      out[static_cast<size_t>(i)] =
          Texture::CreateCube(look.name, 128, [look](Vector3 d) { return Paint(look, d); });
    }
    return out;
  }();
  return skies;
}

TextureRef ProceduralSky(SkyPreset preset) {
  return ProceduralSkies()[static_cast<size_t>(preset)];
}

}  // namespace cs
