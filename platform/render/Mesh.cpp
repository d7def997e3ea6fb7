/*
 * Builds triangle meshes on the CPU and shares the ones that plain measures describe. The Build
 * functions fill a Builder with quads, turned profiles and discs, and its Make moves the arrays
 * into a Mesh, which works out its bounds and takes an id. The basic shapes go through Shared,
 * which returns a mesh still in use if its measures match; Lathe, Extrude and Merge make a new
 * mesh on each call. The table of shared meshes is guarded by a mutex and the id counter is
 * atomic.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <map>
#include <mutex>

namespace cs {

namespace {

std::atomic<uint64_t> nextMeshId{1};
constexpr float kPi = 3.14159265358979f;

// Collects one mesh. Indices count from the start of v, so several shapes can be added one after
// another; Make empties both arrays and therefore comes last.
struct Builder {
  std::vector<Vertex> v;
  std::vector<uint32_t> i;

  // Equal positions are not joined. Shapes add a corner again wherever it needs another normal or
  // uv, which is what keeps edges sharp.
  uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    v.push_back({p, n, uv, Color::white()});
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Corners given clockwise as seen from outside: top-left, top-right, bottom-right, bottom-left.
  void Quad(uint32_t tl, uint32_t tr, uint32_t br, uint32_t bl) {
    // Unlike Outward, this trusts the order of the corners: a wrong order turns the face inside
    // out.
    i.insert(i.end(), {tl, tr, br, tl, br, bl});
  }
  // A triangle turned so that it faces the way its corners' normals point.
  void Outward(uint32_t a, uint32_t b, uint32_t c) {
    // Only the sign of the dot product matters, so neither the face normal nor the sum of the
    // corner normals is scaled to unit length. Swapping two corners reverses the winding.
    Vector3 face = Vector3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    Vector3 n = v[a].normal + v[b].normal + v[c].normal;
    if (Vector3::Dot(face, n) < 0) std::swap(b, c);
    i.insert(i.end(), {a, b, c});
  }
  // Revolves a profile (radius, height, normal in the r-y plane) around the y axis.
  struct ProfilePoint {
    // The normal (nr, ny) may have any length above zero, since Lathe normalizes it; vCoord is
    // used as the texture's v as it stands.
    float r, y, nr, ny, vCoord;
  };
  void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    // Taken before the first Add, so the grid's indices stay right when the builder already holds
    // vertices.
    uint32_t base = static_cast<uint32_t>(v.size());
    int cols = segments + 1;  // the seam is doubled so the texture wraps cleanly
    for (const auto& p : profile)
      for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float cs = std::cos(a), sn = std::sin(a);
        Add({p.r * cs, p.y, p.r * sn}, Vector3{p.nr * cs, p.ny, p.nr * sn}.normalized(),
            {static_cast<float>(s) / static_cast<float>(segments), p.vCoord});
      }
    for (size_t row = 0; row + 1 < profile.size(); ++row)
      for (int s = 0; s < segments; ++s) {
        // Here a and b are neighbours on this row, and c and d lie at the same angles on the next.
        // With 16 segments a row has 17 vertices, so row 1, s 2 gives a = base + 19 and c = base +
        // 36.
        uint32_t a = base + static_cast<uint32_t>(row * cols + s);
        uint32_t b = a + 1, c = a + static_cast<uint32_t>(cols), d = c + 1;
        // Skip the triangles that collapse at a pole.
        if (profile[row].r > 1e-6f) Outward(a, b, d);
        if (profile[row + 1].r > 1e-6f) Outward(a, d, c);
      }
  }
  // A fan around a centre vertex. The rim gets its own vertices with the flat normal, so a
  // cylinder's side and cap meet in a hard edge.
  void Disc(float y, float radius, int segments, bool up) {
    Vector3 n = up ? Vector3::up() : Vector3::down();
    uint32_t centre = Add({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(v.size());
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Add({radius * std::cos(a), y, radius * std::sin(a)}, n,
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
      Outward(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
  }
  MeshRef Make(std::string name) {
    return std::make_shared<const Mesh>(std::move(name), std::move(v), std::move(i));
  }
};

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      id_(nextMeshId++) {
  // Must read the member: the parameter was moved from above and no longer holds the vertices.
  for (const Vertex& vx : vertices_) bounds_.Encapsulate(vx.position);
}

namespace {

MeshRef BuildBox(Vector3 size) {
  Builder b;
  Vector3 h = size * 0.5f;
  struct Face {
    Vector3 n, u, v;  // Cross(u, v) == -n: u runs right and v up when the face is seen from outside
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    // Scaling by the half size turns unit directions into offsets from the box's centre. For size
    // (2, 4, 6) the +x face has c (1, 0, 0), u (0, 0, 3) and v (0, 2, 0), so its top-left corner
    // is (1, 2, -3).
    Vector3 c = Vector3::Scale(f.n, h), u = Vector3::Scale(f.u, h), v = Vector3::Scale(f.v, h);
    uint32_t tl = b.Add(c - u + v, f.n, {0, 1});
    uint32_t tr = b.Add(c + u + v, f.n, {1, 1});
    uint32_t br = b.Add(c + u - v, f.n, {1, 0});
    uint32_t bl = b.Add(c - u - v, f.n, {0, 0});
    b.Quad(tl, tr, br, bl);
  }
  return b.Make("Box");
}

MeshRef BuildPlane(float width, float depth) {
  Builder b;
  float hx = width * 0.5f, hz = depth * 0.5f;
  Vector3 n = Vector3::up();
  uint32_t tl = b.Add({-hx, 0, hz}, n, {0, 1});
  uint32_t tr = b.Add({hx, 0, hz}, n, {1, 1});
  uint32_t br = b.Add({hx, 0, -hz}, n, {1, 0});
  uint32_t bl = b.Add({-hx, 0, -hz}, n, {0, 0});
  b.Quad(tl, tr, br, bl);
  return b.Make("Plane");
}

MeshRef BuildCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float h = height * 0.5f;
  // Two rows are enough for the side; both normals point straight out, so the shading is round but
  // not curved along the height.
  b.Lathe({{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
  b.Disc(h, radius, segments, true);
  b.Disc(-h, radius, segments, false);
  return b.Make("Cylinder");
}

MeshRef BuildSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  // With one ring there would be only the two poles and no surface between them.
  rings = std::max(rings, 2);
  std::vector<Builder::ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    // Runs from the south pole to the north pole. The cosine and sine give both the point and its
    // normal; rounding leaves a tiny radius at the poles, which Lathe's threshold treats as zero.
    float a = -kPi / 2 + kPi * t;
    profile.push_back({radius * std::cos(a), radius * std::sin(a), std::cos(a), std::sin(a), t});
  }
  Builder b;
  b.Lathe(profile, segments);
  return b.Make("Sphere");
}

MeshRef BuildCapsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // A height below twice the radius is raised to that, giving a sphere. Radius 0.5 and height 2
  // leave half = 0.5 and total = 2.
  float half = std::max(height * 0.5f - radius, 0.f);  // half the straight middle
  float total = 2 * (half + radius);
  std::vector<Builder::ProfilePoint> profile;
  auto add = [&](float a, float yOffset) {
    float y = radius * std::sin(a) + yOffset;
    // v follows the height rather than the angle, so the texture runs evenly from tip to tip
    // across the caps and the middle.
    profile.push_back({radius * std::cos(a), y, std::cos(a), std::sin(a), (y + total / 2) / total});
  };
  for (int r = 0; r <= rings; ++r)
    add(-kPi / 2 + kPi / 2 * static_cast<float>(r) / static_cast<float>(rings), -half);
  // With no straight middle the two equators coincide; one ring serves both halves.
  for (int r = half > 0 ? 0 : 1; r <= rings; ++r)
    add(kPi / 2 * static_cast<float>(r) / static_cast<float>(rings), half);
  Builder b;
  b.Lathe(profile, segments);
  return b.Make("Capsule");
}

MeshRef BuildCone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Builder b;
  float h = height * 0.5f;
  // The height must not be zero. Radius 1 and height 2 give the normal (1, 0.5), which is at right
  // angles to the side's direction (-1, 2).
  float slope = radius / height;  // the side normal leans up by the cone's slope
  b.Lathe({{radius, -h, 1, slope, 0}, {0, h, 1, slope, 1}}, segments);
  b.Disc(-h, radius, segments, false);
  return b.Make("Cone");
}

MeshRef BuildLathe(const std::vector<Vector2>& profile, int segments, std::string name) {
  segments = std::max(segments, 3);
  size_t n = profile.size();
  // Distance walked along the profile up to each point, later divided by the whole length to give
  // v. Points (0, 0), (1, 0), (1, 3) give 0, 1, 4 and so v 0, 0.25, 1.
  std::vector<float> along(n, 0);
  for (size_t k = 1; k < n; ++k)
    along[k] = along[k - 1] + (profile[k] - profile[k - 1]).magnitude();
  // The fallback of 1 avoids dividing by zero when all points coincide, and the first test keeps
  // an empty profile from being indexed.
  float length = n > 1 && along[n - 1] > 0 ? along[n - 1] : 1;
  // The outward normal of the segment from a to b in the r-y plane.
  auto normalOf = [](Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    // A quarter turn of the direction: going up, (0, 1), gives (1, 0), away from the axis. This is
    // why the profile must run bottom to top; the other way round, normals and faces would both
    // point inward.
    Vector2 out{d.y, -d.x};
    float m = out.magnitude();
    return m > 0 ? out / m : Vector2{1, 0};
  };
  Builder b;
  // Each run between creases is turned on its own, so the two sides of a crease keep their own
  // normals and no ring of empty triangles joins them.
  size_t first = 0;
  // A run ends where the next point repeats the current one. Points A, B, B, C give the runs A-B
  // and B-C. Fewer than two points make no run and the mesh stays empty.
  while (first + 1 < n) {
    size_t last = first + 1;
    while (last + 1 < n && profile[last + 1] != profile[last]) ++last;
    std::vector<Builder::ProfilePoint> run;
    for (size_t k = first; k <= last; ++k) {
      // Inner points add the normals of both neighbouring segments for smooth shading, while the
      // ends of a run use just their one segment. Opposite normals cancel out, hence the fallback
      // below.
      Vector2 nrm{};
      if (k > first) nrm += normalOf(profile[k - 1], profile[k]);
      if (k < last) nrm += normalOf(profile[k], profile[k + 1]);
      nrm = nrm.magnitude() > 1e-6f ? nrm / nrm.magnitude() : Vector2{1, 0};
      run.push_back({profile[k].x, profile[k].y, nrm.x, nrm.y, along[k] / length});
    }
    b.Lathe(run, segments);
    first = last + 1;  // the crease's second point starts the next run
  }
  return b.Make(std::move(name));
}

MeshRef BuildExtrusion(const std::vector<Vector2>& outline, float depth, std::string name) {
  Builder b;
  size_t n = outline.size();
  if (n < 3) return b.Make(std::move(name));
  Vector2 lo = outline[0], hi = outline[0];
  float perimeter = 0;
  for (size_t k = 0; k < n; ++k) {
    lo = {std::min(lo.x, outline[k].x), std::min(lo.y, outline[k].y)};
    hi = {std::max(hi.x, outline[k].x), std::max(hi.y, outline[k].y)};
    perimeter += (outline[(k + 1) % n] - outline[k]).magnitude();
  }
  // Keeps the uv division below finite for an outline with no width or no height.
  Vector2 span{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
  float h = depth * 0.5f;
  for (float side : {-1.f, 1.f}) {
    Vector3 nrm{0, 0, side};
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (Vector2 p : outline) {
      float u = (p.x - lo.x) / span.x;
      // The +z cap is seen from the other side, where x runs right to left, so its u is mirrored.
      b.Add({p.x, p.y, side * h}, nrm, {side < 0 ? u : 1 - u, (p.y - lo.y) / span.y});
    }
    // A fan from the first corner, which covers the outline correctly only because it is convex.
    for (size_t k = 1; k + 1 < n; ++k)
      b.Outward(first, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>(k + 1));
  }
  Vector2 centre = (lo + hi) * 0.5f;
  float walked = 0;
  for (size_t k = 0; k < n; ++k) {
    Vector2 a = outline[k], c = outline[(k + 1) % n];
    Vector2 d = c - a;
    Vector3 nrm = Vector3{d.y, -d.x, 0}.normalized();
    // The outline may run either way round: the side's normal points away from the middle.
    Vector2 mid = (a + c) * 0.5f - centre;
    if (nrm.x * mid.x + nrm.y * mid.y < 0) nrm = -nrm;
    // u is the share of the perimeter walked so far: on a 2 by 1 rectangle starting with a long
    // side, that side runs from 0 to 1/3.
    float u0 = walked / perimeter, u1 = (walked + d.magnitude()) / perimeter;
    walked += d.magnitude();
    // Each side has four vertices of its own, so corners of the outline stay sharp and the last
    // side can end at u 1 where the first began at 0.
    uint32_t p = b.Add({a.x, a.y, -h}, nrm, {u0, 0}), q = b.Add({c.x, c.y, -h}, nrm, {u1, 0});
    uint32_t r = b.Add({c.x, c.y, h}, nrm, {u1, 1}), s = b.Add({a.x, a.y, h}, nrm, {u0, 1});
    b.Outward(p, q, r);
    b.Outward(p, r, s);
  }
  return b.Make(std::move(name));
}

// Shapes of one kind and the same measures are one mesh, made once while any renderer holds it:
// a mesh never changes once made, and the renderer draws all the copies of one mesh in a single
// instanced call (a store's identical boxes, its customers' heads).
MeshRef Shared(int kind, std::initializer_list<float> measures, MeshRef (*make)(const float*)) {
  // Measures are compared by their exact bits, so sizes that differ only by rounding make separate
  // meshes. The kind keeps shapes with equally many measures apart, such as a cylinder and a
  // sphere.
  std::vector<uint32_t> key{static_cast<uint32_t>(kind)};
  for (float m : measures) key.push_back(std::bit_cast<uint32_t>(m));
  static std::mutex lock;
  static std::map<std::vector<uint32_t>, std::weak_ptr<const Mesh>> made;
  // Held while the mesh is built, so two threads asking for the same shape cannot both make it.
  // The make function must not call Shared itself, as the mutex is not recursive.
  std::lock_guard<std::mutex> hold(lock);
  std::weak_ptr<const Mesh>& slot = made[key];
  // The table holds weak references and keeps no mesh alive. A new slot and one whose mesh has
  // gone both give null here, and the slot is then filled again.
  if (MeshRef mesh = slot.lock()) return mesh;
  std::vector<float> args(measures);
  MeshRef mesh = make(args.data());
  slot = mesh;
  return mesh;
}

}  // namespace

MeshRef Mesh::Box(Vector3 size) {
  // The kind number must be unique among the shapes, and the function reads the measures in the
  // order they are listed.
  return Shared(0, {size.x, size.y, size.z}, [](const float* m) {
    return BuildBox(Vector3{m[0], m[1], m[2]});
  });
}

MeshRef Mesh::Plane(float width, float depth) {
  return Shared(1, {width, depth}, [](const float* m) { return BuildPlane(m[0], m[1]); });
}

MeshRef Mesh::Cylinder(float radius, float height, int segments) {
  // The segment count travels as a float and is clamped only in the builder, so counts of 2 and 3
  // give equal shapes under two keys.
  return Shared(2, {radius, height, static_cast<float>(segments)},
                [](const float* m) { return BuildCylinder(m[0], m[1], static_cast<int>(m[2])); });
}

MeshRef Mesh::Sphere(float radius, int segments, int rings) {
  return Shared(3, {radius, static_cast<float>(segments), static_cast<float>(rings)},
                [](const float* m) {
                  return BuildSphere(m[0], static_cast<int>(m[1]), static_cast<int>(m[2]));
                });
}

MeshRef Mesh::Capsule(float radius, float height, int segments, int rings) {
  return Shared(4, {radius, height, static_cast<float>(segments), static_cast<float>(rings)},
                [](const float* m) {
                  return BuildCapsule(m[0], m[1], static_cast<int>(m[2]), static_cast<int>(m[3]));
                });
}

MeshRef Mesh::Cone(float radius, float height, int segments) {
  return Shared(5, {radius, height, static_cast<float>(segments)},
                [](const float* m) { return BuildCone(m[0], m[1], static_cast<int>(m[2])); });
}

MeshRef Mesh::Lathe(const std::vector<Vector2>& profile, int segments, std::string name) {
  return BuildLathe(profile, segments, std::move(name));
}

MeshRef Mesh::Extrude(const std::vector<Vector2>& outline, float depth, std::string name) {
  return BuildExtrusion(outline, depth, std::move(name));
}

MeshRef Mesh::Merge(const std::vector<MeshPart>& parts, std::string name) {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const Matrix4x4& m = part.transform;
    // Normals go through the inverse transpose so that squashed parts keep true normals.
    Matrix4x4 inv = m.inverse();
    // Needs an invertible matrix. Halving y doubles it in the inverse, so the normal (0.707,
    // 0.707, 0) becomes about (0.447, 0.894, 0) and leans towards the squashed axis.
    auto normalOf = [&](Vector3 n) {
      return Vector3{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                     inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                     inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z}
          .normalized();
    };
    Vector3 cx{m.m[0][0], m.m[0][1], m.m[0][2]}, cy{m.m[1][0], m.m[1][1], m.m[1][2]},
        cz{m.m[2][0], m.m[2][1], m.m[2][2]};
    // The triple product is the determinant of the 3x3 part. A scale of (-1, 1, 1) gives -1: such
    // a part turns its triangles inside out unless two corners are swapped below.
    bool mirrored = Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0;
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const Vertex& v : part.mesh->vertices()) {
      Color c{v.color.r * part.color.r, v.color.g * part.color.g, v.color.b * part.color.b,
              v.color.a * part.color.a};
      vertices.push_back({m.MultiplyPoint(v.position), normalOf(v.normal), v.uv, c});
    }
    const auto& src = part.mesh->indices();
    for (size_t t = 0; t + 2 < src.size(); t += 3) {
      // Source indices count from the part's own first vertex; base moves them behind the parts
      // already added. After one box of 24 vertices, the next part's index 0 becomes 24.
      uint32_t a = base + src[t], b = base + src[t + 1], c = base + src[t + 2];
      if (mirrored) std::swap(b, c);
      indices.insert(indices.end(), {a, b, c});
    }
  }
  return std::make_shared<const Mesh>(std::move(name), std::move(vertices), std::move(indices));
}

}  // namespace cs
