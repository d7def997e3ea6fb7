/*
 * Puts colliders into the physics world and takes them out as they are enabled, disabled and
 * destroyed, and describes their shapes. Each kind of collider fills a LocalShape in its object's
 * own space; AppendWorldTriangles turns that into world triangles with the transform alone, and
 * GetWorldBounds is taken from those triangles, so neither asks the simulation. SetMesh stores
 * only what Checked let through, which is why the triangles can later be used as indices without a
 * test.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace cs {

void Collider::OnEnable() {
  PhysicsWorld::For(gameObject().runtime()).Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find(gameObject().runtime())) w->Remove(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Find(gameObject().runtime())) w->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object and goes up, so the nearest active Rigidbody
  // wins and disabled ones are passed over.
  for (Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

GameObject& Collider::owner() const {
  // Triggers and solid parts of a rigid body speak for the object that moves them.
  for (Transform* t = &transform(); t; t = t->parent()) {
    GameObject& go = t->gameObject();
    for (Rigidbody* rb : go.GetComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return go;
    // A trigger on a child of a CharacterController's object speaks for that object. A solid
    // collider in the same place does not; it keeps climbing for a Rigidbody and otherwise speaks
    // for itself.
    if (isTrigger)
      for (CharacterController* cc : go.GetComponents<CharacterController>())
        if (cc->isActiveAndEnabled()) return go;
  }
  return gameObject();
}

namespace {

// Corner i of a box: bit 0 picks +x, bit 1 +y, bit 2 +z.
Vector3 Corner(Vector3 c, Vector3 half, int i) {
  return {c.x + ((i & 1) ? half.x : -half.x), c.y + ((i & 2) ? half.y : -half.y),
          c.z + ((i & 4) ? half.z : -half.z)};
}

// The faces are +x, -x, +y, -y, +z, -z. Each lists its corners in order around the rim, which the
// split into two triangles relies on.
constexpr int kBoxFaces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                 {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};

Vector3 ShapeHalfExtents(const LocalShape& s) {
  switch (s.type) {
    case ColliderShape::Box:
      return s.size * 0.5f;
    case ColliderShape::Sphere:
      return {s.radius, s.radius, s.radius};
    case ColliderShape::Capsule: {
      Vector3 h{s.radius, s.radius, s.radius};
      // Height is end to end and counts as at least twice the radius: radius 0.5 and height 2 give
      // 1, while height 0.6 gives 0.5, a sphere. Any direction but 0 and 2 stands on y.
      float half = std::max(s.height * 0.5f, s.radius);
      if (s.direction == 0) h.x = half;
      if (s.direction == 2) h.z = half;
      if (s.direction != 0 && s.direction != 2) h.y = half;
      return h;
    }
    case ColliderShape::Mesh:
      break;
  }
  return {};
}

}  // namespace

// Adds to `out` without clearing it. Spheres and capsules come out as the box around them, and a
// mesh collider without a mesh adds nothing.
void Collider::AppendWorldTriangles(std::vector<Vector3>& out) const {
  LocalShape s = localShape();
  Matrix4x4 m = transform().localToWorldMatrix();
  if (s.type == ColliderShape::Mesh) {
    if (!s.mesh) return;
    const auto& v = s.mesh->vertices;
    for (int idx : s.mesh->triangles) out.push_back(m.MultiplyPoint(v[static_cast<size_t>(idx)]));
    return;
  }
  Vector3 half = ShapeHalfExtents(s);
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = m.MultiplyPoint(Corner(s.center, half, i));
  Vector3 mid = m.MultiplyPoint(s.center);
  for (auto& f : kBoxFaces) {
    for (int t = 0; t < 2; ++t) {
      // The two triangles fan out from the first corner: face 1, 3, 7, 5 gives 1, 3, 7 and 1, 7,
      // 5.
      Vector3 a = corners[f[0]], b = corners[f[t + 1]], c = corners[f[t + 2]];
      // Outward by the usual cross product, whatever mirroring the object's scale does.
      Vector3 n = Vector3::Cross(b - a, c - a);
      // A normal pointing back to the middle means the order is inward, and swapping two corners
      // turns it. For the +x face of a unit box the normal is +x; under a scale of -1 on x the
      // face moves to -x while the normal stays +x, so the swap happens.
      if (Vector3::Dot(n, (a + b + c) / 3.f - mid) < 0) std::swap(b, c);
      out.insert(out.end(), {a, b, c});
    }
  }
}

void Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
  // The bounds enclose the turned box, not the round shape: a sphere of radius 1 turned 45 degrees
  // about y reaches about 1.41 along x.
  std::vector<Vector3> tris;
  AppendWorldTriangles(tris);
  if (tris.empty()) {
    min = max = transform().position();
    return;
  }
  // Starting from a real point keeps the origin out of the bounds of a distant object.
  min = max = tris.front();
  for (const Vector3& p : tris) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
}

LocalShape BoxCollider::localShape() const {
  LocalShape s;
  s.type = ColliderShape::Box;
  s.center = center;
  s.size = size;
  return s;
}

LocalShape SphereCollider::localShape() const {
  LocalShape s;
  s.type = ColliderShape::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

LocalShape CapsuleCollider::localShape() const {
  LocalShape s;
  s.type = ColliderShape::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

LocalShape MeshCollider::localShape() const {
  LocalShape s;
  s.type = ColliderShape::Mesh;
  s.center = center;
  // A plain pointer, good only while this collider still holds the same mesh.
  s.mesh = mesh_.get();
  s.convex = convex;
  return s;
}

std::shared_ptr<const MeshData> MeshCollider::Checked(std::vector<Vector3> vertices,
                                                      std::vector<int> triangles,
                                                      const MeshCollider* self) {
  auto data = std::make_shared<MeshData>();
  // One or two indices left at the end count as one dropped triangle: 7 indices give two triangles
  // and one dropped.
  size_t dropped = triangles.size() % 3 != 0 ? 1 : 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    bool ok = true;
    for (size_t k = 0; k < 3; ++k) {
      int idx = triangles[i + k];
      // The sign is tested before the cast, which would turn a negative index into a huge one.
      if (idx < 0 || static_cast<size_t>(idx) >= vertices.size() ||
          !vertices[static_cast<size_t>(idx)].isFinite())
        ok = false;
    }
    if (!ok) {
      ++dropped;
      continue;
    }
    data->triangles.insert(data->triangles.end(), triangles.begin() + static_cast<long>(i),
                           triangles.begin() + static_cast<long>(i) + 3);
  }
  if (dropped > 0)
    Debug::LogErrorf("MeshCollider on {}: dropped {} triangle(s) with a bad vertex index or value",
                     self ? self->gameObject().path() : std::string("a new object"), dropped);
  // All vertices are kept, even non-finite ones, because removing any would shift the indices of
  // the triangles kept.
  data->vertices = std::move(vertices);
  return data;
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  // Makes a new mesh object each time; ShapeDiffers compares meshes by address, so editing the old
  // one in place would go unnoticed.
  mesh_ = Checked(std::move(vertices), std::move(triangles), this);
}

LocalShape CharacterController::localShape() const {
  LocalShape s;
  s.type = ColliderShape::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = 1;
  return s;
}

int CharacterController::Move(Vector3 motion) {
  PhysicsWorld* w = PhysicsWorld::Find(gameObject().runtime());
  if (!inWorld() || !w) {
    Debug::LogErrorf(
        "CharacterController.Move on {}: the controller is disabled or its object "
        "inactive; it does not move",
        gameObject().path());
    return kCollidedNone;
  }
  return w->Move(*this, motion);
}

}  // namespace cs
