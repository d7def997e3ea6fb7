#pragma once
// Collision shapes attached to scene objects. A collider follows its object's transform (scale
// included); on an object under a Rigidbody it moves with that body, otherwise it is static and
// picks up moves made by game code at the next physics step. Enabling, disabling and
// (de)activating the object adds it to and takes it out of the world.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
};

// A collider's shape in its object's local space, before the object's scale.
struct LocalShape {
  ColliderShape type = ColliderShape::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2.f;     // capsule, end to end
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
  const MeshData* mesh = nullptr;
  bool convex = false;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  // A trigger that still takes taps (a zone the player taps); solid colliders always take them.
  bool tappable = false;
  Vector3 center;  // offset of the shape from the object's origin, in local space

  virtual LocalShape localShape() const = 0;

  // The Rigidbody this collider moves with (on its object or the nearest parent), or null.
  Rigidbody* attachedRigidbody() const;
  // The object whose components hear this collider's triggers and contacts.
  GameObject& owner() const;
  // True while the collider is part of the physics world (enabled on an active object).
  bool inWorld() const { return record_ != nullptr; }

  // The shape in world space as triangles, three points each (round shapes as their boxes).
  void AppendWorldTriangles(std::vector<Vector3>& out) const;
  // World-space bounding box of the shape.
  void GetWorldBounds(Vector3& min, Vector3& max) const;

 protected:
  Collider() = default;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 private:
  friend struct PhysicsAccess;
  void* record_ = nullptr;  // the world's entry while in the world
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vector3 size_ = {1, 1, 1}, Vector3 center_ = {}) : size(size_) {
    center = center_;
  }
  Vector3 size;
  LocalShape localShape() const override;
};

class SphereCollider final : public Collider {
 public:
  explicit SphereCollider(float radius_ = 0.5f, Vector3 center_ = {}) : radius(radius_) {
    center = center_;
  }
  float radius;
  LocalShape localShape() const override;
};

class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(float radius_ = 0.5f, float height_ = 2.f, int direction_ = 1,
                           Vector3 center_ = {})
      : radius(radius_), height(height_), direction(direction_) {
    center = center_;
  }
  float radius;
  float height;   // end to end, at least twice the radius
  int direction;  // 0 x, 1 y, 2 z
  LocalShape localShape() const override;
};

// Triangles in local space. Under a Rigidbody the mesh collides as its convex hull (as does any
// mesh marked convex); static meshes collide triangle by triangle from both sides.
class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles)
      : mesh_(Checked(std::move(vertices), std::move(triangles), nullptr)) {}
  bool convex = false;
  // Triangles whose indices are out of range are dropped with a log line.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
  LocalShape localShape() const override;

 private:
  static std::shared_ptr<const MeshData> Checked(std::vector<Vector3> vertices,
                                                 std::vector<int> triangles,
                                                 const MeshCollider* self);
  std::shared_ptr<const MeshData> mesh_;
};

}  // namespace cs
