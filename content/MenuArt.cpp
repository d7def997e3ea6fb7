/*
 * Paints the menu's pictures in code and registers them as named sprites in the shared atlas. The
 * public functions hand the atlas a size and a painter, which may run after they have returned, so
 * painters capture by value. Line and Polygon add soft-edged shapes to the canvas's own fills, and
 * the glyph painters are built from these. Coordinates are pixels with y pointing up, and later
 * shapes cover earlier ones, so the order of drawing is the order of depth.
 */
#include "content/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace cs::content {

namespace {

constexpr int kIcon = 128;

// The distance is in pixels from the shape's edge, negative inside: -0.5 or less gives full cover,
// 0 gives half and 0.5 or more none, so an edge fades over one pixel.
float Cover(float signedDistance) {
  return std::clamp(0.5f - signedDistance, 0.f, 1.f);
}

// Projects p onto the line through a and b and clamps the spot to the segment, so beyond an end
// the distance is to that end. From (0, 0) to (10, 0), p (13, 4) gives t 1.3, clamped to 1, and a
// distance of 5. len is the squared length; if a equals b it is 0, and t is set to 0 without
// dividing.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  float len = ab.x * ab.x + ab.y * ab.y;
  float t = len > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len, 0.f, 1.f) : 0.f;
  float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
  return std::sqrt(dx * dx + dy * dy);
}

void Line(SpriteCanvas& c, Vector2 a, Vector2 b, float thickness, Color colour) {
  int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - thickness - 1));
  int x1 = std::min(c.width(), static_cast<int>(std::max(a.x, b.x) + thickness + 2));
  int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - thickness - 1));
  int y1 = std::min(c.height(), static_cast<int>(std::max(a.y, b.y) + thickness + 2));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Distance to the segment less half the thickness is the distance to the stroke's edge,
      // which gives the stroke round ends.
      c.Blend(x, y, colour, Cover(SegmentDistance(p, a, b) - thickness / 2));
    }
}

// A convex or concave polygon, four samples a pixel.
void Polygon(SpriteCanvas& c, const std::vector<Vector2>& pts, Color colour) {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (Vector2 p : pts) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Even-odd rule: each edge crossed to the right of the point flips the answer. An edge counts
  // when its ends lie on different sides of y, so level edges drop out and the division is never
  // by zero.
  auto inside = [&](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if ((pts[i].y > y) != (pts[j].y > y) &&
          x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        in = !in;
    return in;
  };
  for (int y = std::max(0, static_cast<int>(minY)); y < std::min(c.height(), int(maxY) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(minX)); x < std::min(c.width(), int(maxX) + 1); ++x) {
      int hits = 0;
      for (float sy : {0.25f, 0.75f})
        for (float sx : {0.25f, 0.75f}) hits += inside(float(x) + sx, float(y) + sy);
      if (hits) c.Blend(x, y, colour, static_cast<float>(hits) / 4);
    }
}

void Face(SpriteCanvas& c, Color rim, Color fill) {
  c.Clear();
  // On the 128 pixel icon the rim disc has radius 62 and the fill 55, which leaves a ring of 7.
  float h = kIcon / 2.f;
  c.FillCircle({h, h}, h - 2, rim);
  c.FillCircle({h, h}, h - 9, fill);
}

const Color kInk = Color::FromBytes(40, 44, 58);
const Color kOnFill = Color::FromBytes(255, 214, 92);
const Color kOffFill = Color::FromBytes(150, 156, 168);
const Color kRim = Color::white();
const Color kCross = Color::FromBytes(214, 58, 50);

void Note(SpriteCanvas& c) {
  c.FillCircle({46, 40}, 13, kInk);
  c.FillCircle({86, 48}, 13, kInk);
  Line(c, {57, 42}, {57, 96}, 7, kInk);
  Line(c, {97, 50}, {97, 104}, 7, kInk);
  Line(c, {57, 94}, {97, 102}, 12, kInk);
}

// Opens to the right, from -halfAngle to +halfAngle around the x axis. Twelve straight strokes
// stand in for the curve, and their round ends close the joints.
void Arc(SpriteCanvas& c, Vector2 centre, float radius, float halfAngle, float thickness) {
  constexpr int kSteps = 12;
  for (int k = 0; k < kSteps; ++k) {
    float a0 = -halfAngle + 2 * halfAngle * static_cast<float>(k) / kSteps;
    float a1 = -halfAngle + 2 * halfAngle * static_cast<float>(k + 1) / kSteps;
    Line(c, {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
         {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, thickness, kInk);
  }
}

void Speaker(SpriteCanvas& c) {
  Polygon(c, {{26, 50}, {44, 50}, {66, 28}, {66, 100}, {44, 78}, {26, 78}}, kInk);
  Arc(c, {66, 64}, 20, 0.8f, 7);
  Arc(c, {66, 64}, 34, 0.8f, 7);
}

void Phone(SpriteCanvas& c) {
  c.FillRoundedRect({46, 26, 36, 76}, 8, kInk);
  c.FillRoundedRect({51, 36, 26, 56}, 3, kOnFill);
  Line(c, {34, 48}, {34, 80}, 5, kInk);
  Line(c, {24, 54}, {24, 74}, 5, kInk);
  Line(c, {94, 48}, {94, 80}, 5, kInk);
  Line(c, {104, 54}, {104, 74}, 5, kInk);
}

std::shared_ptr<const Sprite> SwitchFace(const std::string& name, void (*glyph)(SpriteCanvas&),
                                         bool on) {
  return SpriteAtlas::Shared().Add(name, kIcon, kIcon, [glyph, on](SpriteCanvas& c) {
    Face(c, kRim, on ? kOnFill : kOffFill);
    glyph(c);
    // Drawn last, so that the cross lies over the glyph.
    if (!on) Line(c, {30, 30}, {98, 98}, 11, kCross);
  });
}

}  // namespace

const SwitchSprites& SwitchIcons() {
  // The order must follow the fields of SwitchSprites: they share one type, so a swapped pair
  // would compile and show the wrong picture.
  static const SwitchSprites s{
      SwitchFace("musicOn", Note, true),       SwitchFace("musicOff", Note, false),
      SwitchFace("soundOn", Speaker, true),    SwitchFace("soundOff", Speaker, false),
      SwitchFace("VibrationsOn", Phone, true), SwitchFace("VibrationsOff", Phone, false)};
  return s;
}

std::shared_ptr<const Sprite> TitleBackdrop() {
  constexpr int w = 640, h = 360;
  static auto sprite = SpriteAtlas::Shared().Add("titleBackdrop", w, h, [](SpriteCanvas& c) {
    // Evening sky, darker at the top.
    for (int y = 0; y < h; ++y) {
      float t = static_cast<float>(y) / h;
      Color sky{0.98f - 0.55f * t, 0.62f - 0.30f * t, 0.42f + 0.12f * t, 1};
      for (int x = 0; x < w; ++x) c.SetPixel(x, y, sky);
    }
    c.FillCircle({500, 210}, 34, Color::FromBytes(255, 236, 170));
    // Houses behind, in silhouette.
    Polygon(c, {{0, 120}, {0, 230}, {60, 260}, {120, 230}, {120, 120}},
            Color::FromBytes(88, 70, 104));
    Polygon(c, {{470, 120}, {470, 250}, {560, 290}, {640, 250}, {640, 120}},
            Color::FromBytes(88, 70, 104));
    // Pavement and road.
    c.FillRect({0, 0, w, 60}, Color::FromBytes(60, 62, 70));
    c.FillRect({0, 60, w, 60}, Color::FromBytes(178, 172, 160));
    for (int x = 10; x < w; x += 80) c.FillRect({float(x), 26, 44, 6}, Color::white());
    // The shop: walls, a striped awning, the window and the door.
    c.FillRect({150, 120, 320, 170}, Color::FromBytes(236, 226, 204));
    c.FillRect({140, 286, 340, 16}, Color::FromBytes(120, 70, 50));
    c.FillRect({175, 240, 270, 36}, Color::FromBytes(46, 125, 90));
    // Nine stripes of 36 span 324, a little past the 320 wide wall. Each widens by 4 on both sides
    // at its lower edge, so neighbours overlap by 8 there and leave no gap.
    for (int i = 0; i < 9; ++i) {
      float x = 150 + i * 36.f;
      Color stripe = i % 2 ? Color::white() : Color::FromBytes(214, 58, 50);
      Polygon(c, {{x, 230}, {x + 36, 230}, {x + 40, 200}, {x - 4, 200}}, stripe);
    }
    c.FillRect({170, 130, 180, 62}, Color::FromBytes(120, 180, 210));
    for (int i = 0; i < 5; ++i)
      c.FillRect({180 + i * 34.f, 140, 22, 28},
                 i % 2 ? Color::FromBytes(250, 208, 80) : Color::FromBytes(120, 200, 120));
    c.FillRect({170, 160, 180, 3}, Color::FromBytes(90, 90, 100));
    c.FillRect({372, 120, 70, 104}, Color::FromBytes(90, 60, 44));
    c.FillRect({380, 128, 54, 88}, Color::FromBytes(140, 196, 220));
    c.FillCircle({426, 170}, 4, Color::FromBytes(250, 208, 80));
    // A lamp post and a crate on the pavement.
    c.FillRect({100, 60, 8, 150}, Color::FromBytes(48, 52, 60));
    c.FillCircle({104, 214}, 12, Color::FromBytes(255, 236, 170));
    c.FillRect({486, 66, 56, 40}, Color::FromBytes(196, 140, 80));
    c.FillRect({486, 84, 56, 4}, Color::FromBytes(150, 100, 60));
  });
  return sprite;
}

std::shared_ptr<const Sprite> MenuIconSprite(MenuIcon icon) {
  // Indexed by the enum's value, so the names must stay in the order of MenuIcon.
  static const char* names[] = {"iconPlay",     "iconStar", "iconGames",
                                "iconDocument", "iconQuit", "iconGear"};
  int i = static_cast<int>(icon);
  return SpriteAtlas::Shared().Add(names[i], kIcon, kIcon, [icon](SpriteCanvas& c) {
    c.Clear();
    const Color ink = Color::white();
    switch (icon) {
      case MenuIcon::Play:
        Polygon(c, {{36, 20}, {108, 64}, {36, 108}}, ink);
        break;
      case MenuIcon::Star: {
        std::vector<Vector2> pts;
        // Ten corners at steps of 36 degrees, radius 54 and 22 by turns. The first is at 90
        // degrees, (64, 114), so the star points up.
        for (int k = 0; k < 10; ++k) {
          float a = 3.14159265f / 2 + k * 3.14159265f / 5;
          float r = k % 2 ? 22.f : 54.f;
          pts.push_back({64 + r * std::cos(a), 60 + r * std::sin(a)});
        }
        Polygon(c, pts, ink);
        break;
      }
      case MenuIcon::Games:
        for (int gx = 0; gx < 2; ++gx)
          for (int gy = 0; gy < 2; ++gy)
            c.FillRoundedRect({20.f + gx * 48, 20.f + gy * 48, 40, 40}, 9, ink);
        break;
      case MenuIcon::Document:
        c.FillRoundedRect({30, 14, 68, 100}, 8, ink);
        for (int k = 0; k < 4; ++k)
          c.FillRect({42, 34.f + k * 18, 44, 6}, Color::FromBytes(60, 70, 90));
        break;
      case MenuIcon::Quit:
        Line(c, {34, 34}, {94, 94}, 16, ink);
        Line(c, {34, 94}, {94, 34}, 16, ink);
        break;
      case MenuIcon::Gear:
        // Eight spokes at 45 degree steps reach 52 from the centre. The disc of radius 40 covers
        // their inner part and leaves the ends as teeth.
        for (int k = 0; k < 8; ++k) {
          float a = k * 3.14159265f / 4;
          Line(c, {64, 64}, {64 + 52 * std::cos(a), 64 + 52 * std::sin(a)}, 18, ink);
        }
        c.FillCircle({64, 64}, 40, ink);
        c.FillCircle({64, 64}, 16, Color::FromBytes(60, 70, 90));
        break;
    }
  });
}

std::shared_ptr<const Sprite> RoundedFace() {
  static auto sprite = SpriteAtlas::Shared().Add("roundedFace", 96, 96, [](SpriteCanvas& c) {
    c.Clear();
    c.FillRoundedRect({2, 2, 92, 92}, 26, Color::white());
  });
  return sprite;
}

std::shared_ptr<const Sprite> RoundedFace(int width, int height) {
  // A quarter of the widget's size: the atlas stays small and the corners keep their shape.
  int w = std::max(8, width / 4), h = std::max(8, height / 4);
  // Named by the drawn size, so widgets that round to the same quarter share a sprite: widths 300
  // and 302 both give 75.
  std::string name = "roundedFace" + std::to_string(w) + "x" + std::to_string(h);
  if (auto found = SpriteAtlas::Shared().Find(name)) return found;
  return SpriteAtlas::Shared().Add(name, w, h, [w, h](SpriteCanvas& c) {
    c.Clear();
    // A radius of 9 becomes about 36 units once the sprite is stretched four times. Small faces
    // take less: at 8 by 8 it is 3, half the 6 pixel shape.
    float r = std::min(9.f, static_cast<float>(std::min(w, h)) / 2 - 1);
    c.FillRoundedRect({1, 1, static_cast<float>(w - 2), static_cast<float>(h - 2)}, r,
                      Color::white());
  });
}

}  // namespace cs::content
