#include "content/StoryFilmArt.h"

#include <string>

namespace cs::content {

namespace {

constexpr int kW = 480, kH = 270;

Color Rgb(int r, int g, int b) {
  return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                          static_cast<uint8_t>(b));
}

void Sky(SpriteCanvas& c, Color low, Color high) {
  for (int y = 0; y < kH; ++y) {
    float t = static_cast<float>(y) / kH;
    Color row{low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t,
              low.b + (high.b - low.b) * t, 1};
    c.FillRect({0, static_cast<float>(y), kW, 1}, row);
  }
}

// The shop front on its pavement; `lit` windows glow, `boarded` ones are planked over.
void ShopFront(SpriteCanvas& c, Color awning, bool lit, bool boarded) {
  c.FillRect({0, 0, kW, 40}, Rgb(60, 62, 70));
  c.FillRect({0, 40, kW, 40}, Rgb(178, 172, 160));
  c.FillRect({110, 80, 260, 130}, Rgb(236, 226, 204));
  c.FillRect({100, 206, 280, 12}, Rgb(120, 70, 50));
  for (int i = 0; i < 7; ++i) {
    float x = 110 + i * 37.f;
    c.FillRect({x, 178, 37, 26}, i % 2 ? Color::white() : awning);
  }
  Color glass = lit ? Rgb(255, 224, 140) : Rgb(120, 150, 170);
  c.FillRect({126, 96, 150, 62}, glass);
  c.FillRect({292, 80, 62, 90}, Rgb(90, 60, 44));
  c.FillRect({300, 88, 46, 74}, glass);
  if (boarded) {
    for (int i = 0; i < 3; ++i) c.FillRect({120, 104 + i * 20.f, 162, 8}, Rgb(150, 110, 70));
    c.FillRect({296, 110, 54, 8}, Rgb(150, 110, 70));
  }
}

void Frame0(SpriteCanvas& c) {  // the shop in its good years: warm, sepia evening
  Sky(c, Rgb(232, 196, 140), Rgb(196, 150, 100));
  c.FillCircle({400, 220}, 24, Rgb(255, 236, 190));
  ShopFront(c, Rgb(150, 90, 50), true, false);
}

void Frame1(SpriteCanvas& c) {  // years later: grey sky, boarded windows
  Sky(c, Rgb(150, 156, 166), Rgb(96, 102, 116));
  // Low clouds behind the shop.
  for (int i = 0; i < 6; ++i)
    c.FillCircle({40.f + i * 80, 236 - (i % 2) * 12.f}, 22, Rgb(170, 174, 182));
  ShopFront(c, Rgb(120, 110, 104), false, true);
}

void Frame2(SpriteCanvas& c) {  // the keys handed over
  Sky(c, Rgb(70, 120, 170), Rgb(40, 70, 120));
  Color gold = Rgb(250, 208, 80);
  c.FillCircle({170, 140}, 52, gold);
  c.FillCircle({170, 140}, 24, Rgb(40, 70, 120));
  c.FillRect({214, 130, 170, 20}, gold);
  c.FillRect({330, 104, 16, 28}, gold);
  c.FillRect({362, 108, 16, 24}, gold);
}

void Frame3(SpriteCanvas& c) {  // the shelves filled
  c.FillRect({0, 0, kW, kH}, Rgb(226, 232, 236));
  c.FillRect({0, 0, kW, 40}, Rgb(170, 150, 120));
  const Color goods[] = {Rgb(214, 58, 50), Rgb(120, 200, 120), Rgb(250, 208, 80), Rgb(90, 140, 220),
                         Rgb(230, 130, 60)};
  for (int rack = 0; rack < 2; ++rack) {
    float x0 = 40 + rack * 220.f;
    c.FillRect({x0, 40, 180, 200}, Rgb(110, 80, 60));
    for (int shelf = 0; shelf < 4; ++shelf) {
      float y = 52 + shelf * 46.f;
      c.FillRect({x0 + 8, y, 164, 6}, Rgb(200, 190, 176));
      for (int k = 0; k < 6; ++k)
        c.FillRoundedRect({x0 + 14 + k * 26.f, y + 6, 20, 30}, 4, goods[(k + shelf + rack) % 5]);
    }
  }
}

void Frame4(SpriteCanvas& c) {  // the door open and the first customers on their way in
  Sky(c, Rgb(140, 200, 240), Rgb(70, 140, 220));
  c.FillCircle({80, 220}, 26, Rgb(255, 240, 160));
  ShopFront(c, Rgb(214, 58, 50), true, false);
  c.FillRect({300, 88, 46, 74}, Rgb(60, 40, 30));  // the door stands open
  const Color coats[] = {Rgb(60, 120, 200), Rgb(200, 80, 120), Rgb(90, 170, 90)};
  for (int i = 0; i < 3; ++i) {
    float x = 370 + i * 36.f;
    c.FillRoundedRect({x - 12, 42, 24, 44}, 8, coats[i]);
    c.FillCircle({x, 96}, 11, Rgb(240, 200, 170));
  }
}

}  // namespace

std::shared_ptr<const Sprite> StoryFrame(int index) {
  static void (*const painters[kStoryFrameCount])(SpriteCanvas&) = {Frame0, Frame1, Frame2, Frame3,
                                                                    Frame4};
  // Added again under the same name and size, the sprite keeps its place and is repainted.
  return SpriteAtlas::Shared().Add("storyFrame", kW, kH, painters[index]);
}

}  // namespace cs::content
