/*
 * Builds the pack meshes out of simple turned, extruded and round pieces, and works out how wide a
 * label panel is against its height. A lookup by kind and size either returns a kept pack or
 * builds one: the pieces are listed with a place, a palette cell and a print mode, their uv is
 * moved onto the label texture, and they are merged into one mesh. Because the uv carries both
 * print and plain colours, a pack needs just one material. The layout constants shared with the
 * label painter tie the two together, so a change to either side must be matched in the other.
 */
#include "content/ProductLooksShapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace cs::content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 12;

// Where a piece wears the label: round its side, on its faces looking along z, or on its top.
enum class Print { None, Wrap, Faces, Top };

struct Piece {
  MeshRef mesh;
  Matrix4x4 at;
  PaletteCell cell;
  Print print = Print::None;
};

// Aims at the middle of the cell so filtering does not pick up its neighbours: kTrim is 2, giving
// u = 2.5 / 8 = 0.3125 and v = (112 + 8) / 128 = 0.9375.
Vector2 CellUv(PaletteCell cell) {
  float cellWidth = 1.f / kPaletteCells;
  return {(static_cast<float>(cell) + 0.5f) * cellWidth,
          (static_cast<float>(kLabelRows) + static_cast<float>(kLabelHeight - kLabelRows) / 2) /
              kLabelHeight};
}

// The piece's uv moved onto the label texture: printed faces onto the label panels, the rest
// onto its palette cell.
MeshRef Printed(const Piece& p) {
  // Works on a copy, in the piece's own space before `at` is applied, so the normal tests below
  // refer to the axes the piece was modelled on, not to the finished pack.
  std::vector<Vertex> v = p.mesh->vertices();
  // Half a texel in from the label's top row, so filtering never reaches the palette strip.
  auto row = [](float t) {
    return (0.5f + t * static_cast<float>(kLabelRows - 1)) / static_cast<float>(kLabelHeight);
  };
  Bounds b = p.mesh->bounds();
  Vector3 span = b.size();
  for (Vertex& x : v) {
    // The face towards -z takes the left panel and the one towards +z the right. A wrap keeps its
    // full u and so runs across both panels, while a top print uses the left panel alone, laid out
    // by position. Sides that match none of these get the plain cell colour.
    bool front = p.print == Print::Faces && x.normal.z < -0.9f;
    bool back = p.print == Print::Faces && x.normal.z > 0.9f;
    bool top = p.print == Print::Top && x.normal.y > 0.9f;
    if (p.print == Print::Wrap)
      x.uv = {x.uv.x, row(x.uv.y)};
    else if (front || back)
      x.uv = {(front ? 0.f : 0.5f) + x.uv.x * 0.5f, row(x.uv.y)};
    else if (top)
      x.uv = {(x.position.x - b.min.x) / std::max(span.x, 1e-6f) * 0.5f,
              row((x.position.z - b.min.z) / std::max(span.z, 1e-6f))};
    else
      x.uv = CellUv(p.cell);
  }
  return std::make_shared<const Mesh>(p.mesh->name(), std::move(v), p.mesh->indices());
}

Matrix4x4 At(Vector3 position, Vector3 scale = Vector3::one(), Vector3 euler = {}) {
  return Matrix4x4::TRS(position, Quaternion::Euler(euler.x, euler.y, euler.z), scale);
}

// A profile in fractions of the radius and the height.
MeshRef Turned(std::vector<Vector2> profile, float radius, float height) {
  for (Vector2& p : profile) p = {p.x * radius, p.y * height};
  return Mesh::Lathe(profile, kSegments);
}

// An open band round the body from y0 to y1, a hair outside radius r: where a wrap label goes.
MeshRef Band(float r, float y0, float y1) {
  return Mesh::Lathe({{r * 1.02f, y0}, {r * 1.02f, y1}}, kSegments);
}

// Stands on y = 0 and is centred on x, so the y given to At is the slab's underside. The outline
// runs counter-clockwise, as do the others passed to Extrude here; keep new ones the same way
// round.
MeshRef Slab(float w, float h, float d) {
  return Mesh::Extrude({{-w / 2, 0}, {w / 2, 0}, {w / 2, h}, {-w / 2, h}}, d);
}

// Each branch lists its pieces and sets panelW and panelH to the size of one printed panel;
// forgetting that in a new kind leaves the print stretched for a full face. The size must have a
// height above zero, since panelH is a divisor.
PackShape Build(const std::string& kind, Vector3 s) {
  std::vector<Piece> parts;
  float r = std::min(s.x, s.z) / 2, h = s.y;
  float panelW = s.x, panelH = h;
  if (kind == "bottle") {
    parts.push_back({Turned({{0, 0},
                             {0.92f, 0},
                             {1, 0.03f},
                             {1, 0.58f},
                             {0.75f, 0.7f},
                             {0.36f, 0.8f},
                             {0.34f, 0.88f},
                             {0, 0.88f}},
                            r, h),
                     {},
                     kBody});
    parts.push_back(
        {Mesh::Cylinder(r * 0.4f, h * 0.13f, kSegments), At({0, h * 0.925f, 0}), kBand});
    // The band must lie on the straight part of the wall, here 0.03h to 0.58h, or the shoulder
    // would leave it standing off the body.
    parts.push_back({Band(r, h * 0.12f, h * 0.52f), {}, kBody, Print::Wrap});
    // Two panels go round the pack, so each covers half the circumference, pi * r. With r = 0.045
    // and h = 0.27 that is 0.141 by 0.108, an aspect of 1.31.
    panelW = kPi * r, panelH = h * 0.4f;
  } else if (kind == "can") {
    parts.push_back({Turned({{0, 0}, {0.84f, 0}, {1, 0.06f}, {1, 0.94f}, {0.84f, 1}, {0, 1}}, r, h),
                     {},
                     kMetal});
    parts.push_back({Band(r, h * 0.07f, h * 0.93f), {}, kBody, Print::Wrap});
    panelW = kPi * r, panelH = h * 0.86f;
  } else if (kind == "jar") {
    parts.push_back(
        {Turned({{0, 0}, {0.94f, 0}, {1, 0.05f}, {1, 0.74f}, {0.86f, 0.8f}, {0, 0.8f}}, r, h),
         {},
         kBody});
    // The lid is placed by its middle: 0.2h tall about 0.9h, it starts at 0.8h, where the turned
    // body ends.
    parts.push_back({Mesh::Cylinder(r * 0.92f, h * 0.2f, kSegments), At({0, h * 0.9f, 0}), kTrim});
    parts.push_back({Band(r, h * 0.18f, h * 0.66f), {}, kBody, Print::Wrap});
    panelW = kPi * r, panelH = h * 0.48f;
  } else if (kind == "tube") {
    parts.push_back({Mesh::Cylinder(r * 0.6f, h * 0.12f, kSegments), At({0, h * 0.06f, 0}), kBand});
    parts.push_back(
        {Turned({{0, 0.12f}, {0.8f, 0.12f}, {1, 0.2f}, {1, 0.86f}, {0, 0.86f}}, r, h), {}, kBody});
    parts.push_back({Slab(2 * r, h * 0.14f, r * 0.5f), At({0, h * 0.86f, 0}), kBody});
    parts.push_back({Band(r, h * 0.26f, h * 0.82f), {}, kBody, Print::Wrap});
    panelW = kPi * r, panelH = h * 0.56f;
  } else if (kind == "fruit") {
    parts.push_back(
        {Mesh::Sphere(0.5f, 10, 7), At({0, h * 0.48f, 0}, {s.x, h * 0.95f, s.z}), kBody});
    float m = std::min(s.x, s.z);
    // Three lobes at 20, 140 and 260 degrees. Each reaches at most 0.18m + 0.3m = 0.48m from the
    // axis, which stays inside the footprint's half width of 0.5m.
    for (int k = 0; k < 3; ++k) {
      float a = static_cast<float>(k) * 120 + 20;
      float ca = std::cos(a * kPi / 180), sa = std::sin(a * kPi / 180);
      parts.push_back({Mesh::Sphere(0.5f, 7, 4),
                       At({ca * m * 0.18f, h * 0.55f, sa * m * 0.18f},
                          {m * 0.6f, h * 0.62f, m * 0.45f}, {0, -a, 0}),
                       kTrim});
    }
    parts.push_back({Mesh::Cylinder(r * 0.07f, h * 0.12f, 6), At({0, h * 0.98f, 0}), kCard});
    // The sticker spans 0.38h to 0.6h, about the height where the round body comes furthest
    // forward.
    parts.push_back({Slab(s.x * 0.3f, h * 0.22f, 0.004f), At({0, h * 0.38f, -s.z * 0.5f}), kWhite,
                     Print::Faces});
    panelW = s.x * 0.3f, panelH = h * 0.22f;
  } else if (kind == "loaf") {
    std::vector<Vector2> dome;
    // Goes from the right edge over the top to the left: both sides start at 0.68h and the crown,
    // at k = 4, is 0.98h. The two floor corners then close the outline.
    for (int k = 0; k <= 8; ++k) {
      float a = kPi * static_cast<float>(k) / 8;
      dome.push_back({std::cos(a) * s.x / 2, h * (0.68f + 0.3f * std::sin(a))});
    }
    dome.push_back({-s.x / 2, 0});
    dome.push_back({s.x / 2, 0});
    parts.push_back({Mesh::Extrude(dome, s.z * 0.9f), {}, kBody});
    // Slightly deeper than the loaf, 0.96 against 0.9 of s.z, so the printed faces lie in front of
    // the bread's ends.
    parts.push_back(
        {Slab(s.x * 1.02f, h * 0.42f, s.z * 0.96f), At({0, h * 0.18f, 0}), kBody, Print::Faces});
    parts.push_back({Mesh::Cylinder(r * 0.12f, h * 0.05f, 6), At({0, h * 0.99f, 0}), kBand});
    panelW = s.x, panelH = h * 0.42f;
  } else if (kind == "packet") {
    parts.push_back({Mesh::Extrude({{-s.x * 0.5f, h * 0.08f},
                                    {-s.x * 0.46f, h * 0.05f},
                                    {s.x * 0.46f, h * 0.05f},
                                    {s.x * 0.5f, h * 0.08f},
                                    {s.x * 0.5f, h * 0.92f},
                                    {s.x * 0.46f, h * 0.95f},
                                    {-s.x * 0.46f, h * 0.95f},
                                    {-s.x * 0.5f, h * 0.92f}},
                                   s.z * 0.85f),
                     {},
                     kBody,
                     Print::Faces});
    for (float y : {0.f, h * 0.94f})
      parts.push_back({Slab(s.x, h * 0.06f, s.z * 0.3f), At({0, y, 0}), kBand});
    panelW = s.x, panelH = h * 0.9f;
  } else if (kind == "carton") {
    parts.push_back({Slab(s.x, h * 0.78f, s.z), {}, kBody, Print::Faces});
    parts.push_back(
        {Mesh::Extrude({{-s.z / 2, h * 0.78f}, {s.z / 2, h * 0.78f}, {0, h * 0.93f}}, s.x),
         At({}, Vector3::one(), {0, 90, 0}), kWhite});
    parts.push_back({Slab(s.x, h * 0.07f, s.z * 0.08f), At({0, h * 0.93f, 0}), kWhite});
    float cap = std::min({s.x, s.z, h}) * 0.16f;
    // The -44 degree tilt is fixed and follows the gable of a 0.07 x 0.23 x 0.07 carton: a rise of
    // 0.15h = 0.0345 over a half depth of 0.035 is about 44.6 degrees. Other proportions need
    // another angle.
    parts.push_back({Mesh::Cylinder(cap, cap * 0.6f, 8),
                     At({0, h * 0.855f, -s.z * 0.2f}, Vector3::one(), {-44, 0, 0}), kBand});
    panelW = s.x, panelH = h * 0.78f;
  } else if (kind == "tray") {
    parts.push_back({Slab(s.x, h, s.z * 0.35f), At({0, 0, s.z * 0.3f}), kDark});
    parts.push_back(
        {Mesh::Extrude(
             {{-s.x * 0.42f, h * 0.32f}, {s.x * 0.42f, h * 0.32f}, {s.x * 0.1f, h * 0.95f}},
             s.z * 0.55f),
         At({0, 0, -s.z * 0.12f}), kBody});
    parts.push_back(
        {Slab(s.x * 0.96f, h * 0.3f, s.z * 0.9f), At({0, 0, -s.z * 0.02f}), kTrim, Print::Faces});
    panelW = s.x * 0.96f, panelH = h * 0.3f;
  } else if (kind == "folded") {
    // Folded cloth: a stack with a rounded fold at the front, a paper band round its middle.
    float fold = std::min(h, s.z) * 0.5f;
    std::vector<Vector2> outline;
    // Half an ellipse from the floor to the top, with outline x standing for depth. For h = 0.05
    // and s.z = 0.14, fold is 0.025 and the points go from (0.045, 0) through (0.07, 0.025) to
    // (0.045, 0.05).
    for (int k = 0; k <= 4; ++k) {
      float a = -kPi / 2 + kPi * static_cast<float>(k) / 4;
      outline.push_back(
          {s.z * 0.5f - fold + std::cos(a) * fold, h * 0.5f + std::sin(a) * h * 0.5f});
    }
    outline.push_back({-s.z * 0.5f, h});
    outline.push_back({-s.z * 0.5f, 0});
    parts.push_back({Mesh::Extrude(outline, s.x), At({}, Vector3::one(), {0, 90, 0}), kBody});
    parts.push_back({Slab(s.x * 0.22f, h * 1.03f, s.z * 1.02f), {}, kWhite, Print::Top});
    parts.push_back(
        {Slab(s.x * 0.36f, h * 0.3f, s.z * 0.12f), At({0, h * 0.7f, s.z * 0.38f}), kTrim});
    // The print lies on top, where the label's height runs along z, so the panel's height comes
    // from the depth and not from h.
    panelW = s.x * 0.22f, panelH = s.z * 1.02f;
  } else {
    // "box" and anything new: a printed carton.
    parts.push_back({Slab(s.x, h, s.z), {}, kBody, Print::Faces});
    parts.push_back({Slab(s.x * 1.01f, h * 0.04f, s.z * 1.01f), At({0, h * 0.96f, 0}), kBand});
    // The strip covers the top 0.04h, so the panel counts as 0.96h high; a 0.12 x 0.16 box gets
    // 0.12 / 0.1536 = 0.78.
    panelH = h * 0.96f;
  }
  std::vector<MeshPart> merged;
  for (Piece& p : parts) merged.push_back({Printed(p), p.at, Color::white()});
  return {Mesh::Merge(merged, "Pack:" + kind), panelW / panelH};
}

}  // namespace

// Sizes are compared exactly, so the slightest difference builds another mesh. Entries stay for
// the whole run, and the returned copy shares the kept mesh.
PackShape PackOfKind(const std::string& kind, Vector3 size) {
  static std::map<std::tuple<std::string, float, float, float>, PackShape> made;
  auto key = std::make_tuple(kind, size.x, size.y, size.z);
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, Build(kind, size)).first;
  return it->second;
}

}  // namespace cs::content
