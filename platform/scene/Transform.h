#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the ordered list of
// its children. World values are derived from the parent chain on demand.
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace cs {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    Touch();
  }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // Rotates by Euler angles about the object's own axes.
  void Rotate(Vector3 euler) { SetLocalRotation(localRotation_ * Quaternion::Euler(euler)); }
  void LookAt(Vector3 target, Vector3 up = Vector3::up());

  Transform* parent() const { return parent_; }
  // Re-parents (null for the scene root). With worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for a bad index, which the runtime reports.
  Transform& GetChild(int index) const;
  // A direct child by name, or a path of names "a/b/c" below this transform.
  Transform* Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& other) const;

  void DetachChildren();

  // The newest change to this transform or to any above it, as a number that only ever grows:
  // a world pose worked out once holds until this changes.
  uint64_t chainStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = s > p->stamp_ ? s : p->stamp_;
    return s;
  }

 private:
  friend class Runtime;
  void RemoveChild(Transform* child);
  void Touch() { stamp_ = ++changes_; }

  static inline uint64_t changes_ = 0;
  uint64_t stamp_ = ++changes_;
  // The world matrix and rotation as last worked out, and the chain stamp they were made at.
  mutable uint64_t matrixStamp_ = 0, rotationStamp_ = 0;
  mutable Matrix4x4 matrix_;
  mutable Quaternion rotation_;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace cs
