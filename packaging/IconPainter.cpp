// Paints the game's icon, a corner shop under a striped awning, and writes it as PNG at the
// sizes the desktop's icon theme asks for:
//   cs_icon_painter OUTDIR SIZE...   ->  OUTDIR/<SIZE>x<SIZE>/apps/cornershop.png
// The shapes are described in a unit square and sampled 4x4 times a pixel, so every size is
// drawn afresh rather than scaled from another.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Colour {
  float r, g, b, a;
};

constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kSkyTop{0.27f, 0.70f, 0.80f, 1}, kSkyBottom{0.16f, 0.50f, 0.62f, 1};
constexpr Colour kWall{0.96f, 0.91f, 0.82f, 1}, kWallShade{0.85f, 0.78f, 0.68f, 1};
constexpr Colour kRed{0.88f, 0.22f, 0.25f, 1}, kWhite{0.98f, 0.97f, 0.95f, 1};
constexpr Colour kSign{0.15f, 0.27f, 0.33f, 1}, kGold{0.98f, 0.76f, 0.20f, 1};
constexpr Colour kGlass{0.66f, 0.86f, 0.88f, 1}, kFrame{0.35f, 0.22f, 0.15f, 1};
constexpr Colour kDoor{0.55f, 0.35f, 0.23f, 1}, kPavement{0.33f, 0.36f, 0.40f, 1};

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x < x1 && y >= y0 && y < y1;
}

bool InRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  if (!InBox(x, y, x0, y0, x1, y1)) return false;
  float cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The icon at one point of the unit square (y grows downwards), painted back to front.
Colour Paint(float x, float y) {
  if (!InRoundedBox(x, y, 0.03f, 0.03f, 0.97f, 0.97f, 0.18f)) return kClear;
  Colour c = Mix(kSkyTop, kSkyBottom, y);
  if (y >= 0.84f) c = kPavement;
  // The shop's front, a shade down its right side.
  if (InBox(x, y, 0.18f, 0.36f, 0.82f, 0.85f)) c = x > 0.78f ? kWallShade : kWall;
  // The sign over the awning, with a coin on it.
  if (InRoundedBox(x, y, 0.24f, 0.13f, 0.76f, 0.28f, 0.03f)) {
    c = kSign;
    float dx = x - 0.5f, dy = y - 0.205f;
    if (dx * dx + dy * dy < 0.05f * 0.05f) c = kGold;
    if (std::fabs(dx) < 0.012f && std::fabs(dy) < 0.03f) c = kSign;
  }
  // The awning: six stripes with a scalloped hem.
  constexpr float kLeft = 0.13f, kRight = 0.87f, kTop = 0.28f, kHem = 0.40f;
  constexpr float kStripe = (kRight - kLeft) / 6;
  if (x >= kLeft && x < kRight) {
    int stripe = static_cast<int>((x - kLeft) / kStripe);
    float centre = kLeft + (static_cast<float>(stripe) + 0.5f) * kStripe;
    bool inHem = y >= kHem && (x - centre) * (x - centre) + (y - kHem) * (y - kHem) <=
                                  (kStripe / 2) * (kStripe / 2);
    if ((y >= kTop && y < kHem) || inHem) c = stripe % 2 == 0 ? kRed : kWhite;
  }
  // The shop window, its frame and its cross bars.
  if (InBox(x, y, 0.24f, 0.52f, 0.50f, 0.74f)) {
    c = kFrame;
    if (InBox(x, y, 0.26f, 0.54f, 0.48f, 0.72f)) {
      c = Mix(kGlass, kWhite, std::max(0.f, 0.3f - std::fabs((x - 0.30f) - (y - 0.56f)) * 4));
      if (std::fabs(x - 0.37f) < 0.008f || std::fabs(y - 0.63f) < 0.008f) c = kFrame;
    }
  }
  // The door and its knob.
  if (InBox(x, y, 0.56f, 0.52f, 0.74f, 0.85f)) {
    c = kDoor;
    if (InBox(x, y, 0.59f, 0.55f, 0.71f, 0.66f)) c = kGlass;
    float dx = x - 0.69f, dy = y - 0.72f;
    if (dx * dx + dy * dy < 0.014f * 0.014f) c = kGold;
  }
  return c;
}

std::vector<unsigned char> Render(int size) {
  constexpr int kSamples = 4;
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          Colour c = Paint((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                               static_cast<float>(size),
                           (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                               static_cast<float>(size));
          // Summed premultiplied, so the rounded corners fade without a dark fringe.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      unsigned char* out =
          &rgba[(static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)) *
                4];
      auto byte = [](float v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
      };
      out[0] = byte(a > 0 ? r / a : 0), out[1] = byte(a > 0 ? g / a : 0);
      out[2] = byte(a > 0 ? b / a : 0), out[3] = byte(a / (kSamples * kSamples));
    }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
    return 2;
  }
  std::filesystem::path out = argv[1];
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: size %s is not between 16 and 1024\n", argv[0], argv[i]);
      return 2;
    }
    std::string edge = std::to_string(size);
    std::filesystem::path folder = out / (edge + "x" + edge) / "apps";
    std::filesystem::create_directories(folder);
    std::vector<unsigned char> pixels = Render(size);
    std::string file = (folder / "cornershop.png").string();
    if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
      return 1;
    }
  }
  return 0;
}
