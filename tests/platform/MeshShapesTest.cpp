// The shapes the store is built from: every triangle must face outwards (the renderer culls
// back faces, so a wrongly wound triangle is a hole), normals must be unit length and point out,
// and the extents must match the size asked for. Merged meshes must keep all of that through
// their placement matrices, mirrors included. One shape with the same measures is one mesh.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/Mesh.h"

namespace cs::test {
namespace {

// One row of the shape table. `make` is a callable, so the mesh is built while the test runs and
// not when the table is registered. `size` is the full extent expected of the bounds, which need
// not repeat the arguments: a capsule of radius 0.5 and height 0.2 is expected to measure 1 x 1 x
// 1.
struct ShapeCase {
  std::string name;
  std::function<MeshRef()> make;
  Vector3 size;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, FaceOutwardsWithUnitNormalsAndTheRequestedSize) {
  MeshRef mesh = GetParam().make();
  ASSERT_TRUE(mesh);
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  ASSERT_FALSE(idx.empty());
  // The loop reads three indices per step, so a leftover one or two would send it past the end.
  ASSERT_EQ(idx.size() % 3, 0u);
  Vector3 centre = mesh->bounds().center();
  for (size_t t = 0; t < idx.size(); t += 3) {
    // These stop the test instead of just noting a failure, because the indices subscript `v`
    // right below.
    ASSERT_LT(idx[t], v.size());
    ASSERT_LT(idx[t + 1], v.size());
    ASSERT_LT(idx[t + 2], v.size());
    const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
    // The cross product points to the side the winding faces, and its length is twice the
    // triangle's area, so a near-zero length means collapsed corners.
    Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(face.magnitude(), 1e-9f) << "degenerate triangle " << t / 3;
    Vector3 mid = (a.position + b.position + c.position) / 3;
    // Every shape here is convex: outwards means away from the centre.
    EXPECT_GT(Vector3::Dot(face, mid - centre), 0) << "triangle " << t / 3 << " faces inwards";
    // On rounded shapes a single corner normal leans away from the flat face, so the three are
    // summed. Only the sign counts, so the sum needs no scaling.
    EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0)
        << "triangle " << t / 3 << " disagrees with its normals";
  }
  for (const Vertex& x : v) EXPECT_NEAR(x.normal.magnitude(), 1.f, 1e-4f);
  Vector3 size = mesh->bounds().size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-4f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-4f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-4f);
  EXPECT_NEAR(centre.magnitude(), 0.f, 1e-4f) << "shapes are centred on their origin";
}

// Segment counts of round shapes are multiples of four, which lets a ring have vertices on both
// the x and z axes and reach its full width. Nine segments of radius 0.5 starting on +x would span
// only 0.5 + 0.47 = 0.97 in x. The last argument turns `name` into part of the test's name, so
// names must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Presentation, Shapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                    return Mesh::Box({2, 1, 0.5f});
                  },
                  {2, 1, 0.5f}},
        ShapeCase{"Cylinder", [] { return Mesh::Cylinder(0.5f, 2, 12); }, {1, 2, 1}},
        ShapeCase{"Sphere", [] { return Mesh::Sphere(0.25f, 16, 10); }, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Capsule", [] { return Mesh::Capsule(0.3f, 1.8f, 16, 4); }, {0.6f, 1.8f, 0.6f}},
        ShapeCase{
            "ShortCapsuleIsASphere", [] { return Mesh::Capsule(0.5f, 0.2f, 12, 3); }, {1, 1, 1}},
        ShapeCase{"Cone", [] { return Mesh::Cone(0.4f, 1, 12); }, {0.8f, 1, 0.8f}},
        // A can: flat ends meeting the side at creased rims.
        ShapeCase{
            "LatheWithCreases",
            [] {
              // Profile points are radius and height, from bottom to top. The rim points appear
              // twice to mark the creases.
              return Mesh::Lathe(
                  {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}},
                  12);
            },
            {1, 1, 1}},
        // A smooth lens: rounded without creases.
        ShapeCase{"SmoothLathe",
                  [] {
                    // The widest radius, 0.4, gives the 0.8 across, and the heights -0.4 to 0.4
                    // give the 0.8 upwards.
                    return Mesh::Lathe(
                        {{0, -0.4f}, {0.3f, -0.3f}, {0.4f, 0}, {0.3f, 0.3f}, {0, 0.4f}}, 12);
                  },
                  {0.8f, 0.8f, 0.8f}},
        ShapeCase{"Extrusion",
                  [] {
                    return Mesh::Extrude({{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, 0.5f);
                  },
                  {2, 1, 0.5f}},
        ShapeCase{"ExtrusionOfAnOutlineRunTheOtherWay",
                  [] {
                    // This outline runs clockwise where the one above runs counter-clockwise; both
                    // must come out facing outwards. Its height is 0.8 + 0.8 = 1.6.
                    return Mesh::Extrude(
                        {{-1, 0.5f}, {0, 0.8f}, {1, 0.5f}, {1, -0.8f}, {-1, -0.8f}}, 0.4f);
                  },
                  {2, 1.6f, 0.4f}}),
    [](const auto& info) { return info.param.name; });

TEST(Plane, FacesUpAndLiesFlat) {
  MeshRef plane = Mesh::Plane(4, 2);
  const auto& v = plane->vertices();
  const auto& i = plane->indices();
  for (size_t t = 0; t < i.size(); t += 3) {
    Vector3 face = Vector3::Cross(v[i[t + 1]].position - v[i[t]].position,
                                  v[i[t + 2]].position - v[i[t]].position);
    // A flat mesh has no inside: the direction from its centre to a triangle lies in the plane and
    // gives a dot product of zero, so upwards is tested instead.
    EXPECT_GT(face.y, 0);
  }
  EXPECT_EQ(plane->bounds().size(), (Vector3{4, 0, 2}));
}

TEST(MergedMesh, PlacesTintsAndKeepsMirroredPartsFacingOut) {
  MeshRef box = Mesh::Box();
  Matrix4x4 moved = Matrix4x4::TRS({3, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 2, 1});
  // A scale of -1 on one axis reverses the winding of the placed triangles, so the merge has to
  // make up for it.
  Matrix4x4 mirrored = Matrix4x4::TRS({-3, 0, 0}, {}, {-1, 1, 1});
  MeshRef merged =
      Mesh::Merge({{box, moved, Color{1, 0, 0}}, {box, mirrored, Color{0, 0, 1, 0.5f}}});

  ASSERT_EQ(merged->vertices().size(), 2 * box->vertices().size());
  EXPECT_EQ(merged->indices().size(), 2 * box->indices().size());
  EXPECT_NEAR(merged->bounds().min.x, -3.5f, 1e-5f);
  EXPECT_NEAR(merged->bounds().max.x, 3.5f, 1e-5f);
  EXPECT_NEAR(merged->bounds().max.y, 1.f, 1e-5f);  // the first part is twice as tall
  EXPECT_EQ(merged->vertices().front().color, (Color{1, 0, 0}));
  EXPECT_EQ(merged->vertices().back().color, (Color{0, 0, 1, 0.5f}));

  const auto& v = merged->vertices();
  const auto& idx = merged->indices();
  for (size_t t = 0; t < idx.size(); t += 3) {
    const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
    Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
    Vector3 mid = (a.position + b.position + c.position) / 3;
    // The parts span x 2.5 to 3.5 and -3.5 to -2.5, so the sign of x tells them apart. The merged
    // centre would not do: the face at x = 2.5 rightly points towards it.
    Vector3 partCentre{mid.x > 0 ? 3.f : -3.f, 0, 0};
    EXPECT_GT(Vector3::Dot(face, mid - partCentre), 0) << "triangle " << t / 3;
    EXPECT_GT(Vector3::Dot(face, a.normal), 0) << "normal of triangle " << t / 3;
  }
}

// The renderer draws every copy of one mesh in one call and keys its GPU copies by the mesh's
// identity: the same shape with the same measures must be one mesh, anything else its own.
TEST(SharedShapes, TheSameShapeAndMeasuresAreOneMeshAnythingElseItsOwn) {
  struct Pair {
    const char* what;
    std::function<MeshRef()> a, b;
    bool same;
  };
  const Pair pairs[] = {
      {"box, same size",
       [] {
         return Mesh::Box({1, 2, 3});
       },
       [] {
         return Mesh::Box({1, 2, 3});
       },
       true},
      {"box, other size",
       [] {
         return Mesh::Box({1, 2, 3});
       },
       [] {
         return Mesh::Box({1, 2, 4});
       },
       false},
      {"sphere, same", [] { return Mesh::Sphere(0.13f); }, [] { return Mesh::Sphere(0.13f); },
       true},
      {"sphere, other rings", [] { return Mesh::Sphere(0.5f, 16, 10); },
       [] { return Mesh::Sphere(0.5f, 16, 11); }, false},
      {"capsule, other height", [] { return Mesh::Capsule(0.3f, 1.6f); },
       [] { return Mesh::Capsule(0.3f, 1.7f); }, false},
      {"cylinder and cone of one size", [] { return Mesh::Cylinder(0.5f, 1, 16); },
       [] { return Mesh::Cone(0.5f, 1, 16); }, false},
      {"plane and box with the same numbers", [] { return Mesh::Plane(1, 1); },
       [] {
         return Mesh::Box({1, 1, 1});
       },
       false},
      {"merges of the same parts",
       [] {
         return Mesh::Merge({{Mesh::Box(), Matrix4x4()}});
       },
       [] {
         return Mesh::Merge({{Mesh::Box(), Matrix4x4()}});
       },
       false},
  };
  for (const Pair& p : pairs) {
    // Both meshes are held at once on purpose. A shape dropped before the second call would be
    // made anew, and equal measures would then give different ids.
    MeshRef a = p.a(), b = p.b();
    EXPECT_EQ(a->id() == b->id(), p.same) << p.what;
    EXPECT_EQ(a == b, p.same) << p.what;
  }
}

TEST(SharedShapes, AShapeNoLongerHeldIsMadeAnewWithTheSameTriangles) {
  MeshRef first = Mesh::Cylinder(0.21f, 0.7f, 9);
  uint64_t id = first->id();
  std::vector<uint32_t> indices = first->indices();
  // This must drop the last reference, so the measures have to be ones that nothing else still
  // holds. The id and indices were copied beforehand because they are needed after the mesh is
  // gone.
  first.reset();
  MeshRef again = Mesh::Cylinder(0.21f, 0.7f, 9);
  // Ids are compared and not pointers, since a new mesh may land at the freed address.
  EXPECT_NE(again->id(), id);
  EXPECT_EQ(again->indices(), indices);
}

}  // namespace
}  // namespace cs::test
