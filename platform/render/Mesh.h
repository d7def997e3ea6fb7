#pragma once
// Triangle meshes made in code: the low-poly shapes the store is built from (boxes, cylinders,
// spheres, capsules, planes) and merged meshes, so a piece of furniture made of many parts is one
// mesh and one draw. A mesh never changes once made; renderers share it through MeshRef.
//
// Winding: seen from outside, a triangle's corners run clockwise in our left-handed world, so
// Cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/render/Bounds.h"

namespace cs {

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color =
      Color::white();  // multiplies the material colour (merged meshes keep parts' colours)
};

class Mesh;
using MeshRef = std::shared_ptr<const Mesh>;

// One part of a merged mesh: a mesh placed by a matrix and tinted.
struct MeshPart {
  MeshRef mesh;
  Matrix4x4 transform;
  Color color = Color::white();
};

class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }
  // Unique per mesh made in this process; the renderer keys its GPU copies by it.
  uint64_t id() const { return id_; }

  // Centred on the origin.
  static MeshRef Box(Vector3 size = Vector3::one());
  // Facing up (+y), centred on the origin, in the x-z plane.
  static MeshRef Plane(float width = 1, float depth = 1);
  // Axis along y, centred on the origin, with flat caps.
  static MeshRef Cylinder(float radius = 0.5f, float height = 1, int segments = 16);
  static MeshRef Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  // Height is the whole length tip to tip (at least twice the radius), axis along y.
  static MeshRef Capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 4);
  // A cone along y with its base at -height/2 and its tip at +height/2.
  static MeshRef Cone(float radius = 0.5f, float height = 1, int segments = 16);
  // A profile of (radius, height) points, bottom to top, turned around the y axis. A point given
  // twice in a row is a crease (a can's rim); v runs 0 to 1 along the profile, u once around.
  // Start and end at radius 0 for a closed body.
  static MeshRef Lathe(const std::vector<Vector2>& profile, int segments = 16,
                       std::string name = "Lathe");
  // A convex outline in the x-y plane pushed along z from -depth/2 to +depth/2, capped at both
  // ends. Each cap's uv spans the outline's bounds as seen from its own side; the sides run u
  // along the outline and v along the depth.
  static MeshRef Extrude(const std::vector<Vector2>& outline, float depth,
                         std::string name = "Extrusion");
  // Parts placed, tinted and joined into one mesh. A mirroring matrix keeps faces outward.
  static MeshRef Merge(const std::vector<MeshPart>& parts, std::string name = "Merged");

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  uint64_t id_;
};

}  // namespace cs
