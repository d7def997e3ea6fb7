/*
 * Derives world poses from local ones by walking up the parent links, and edits the tree those
 * links form. Setters store local values and call Touch, which takes a fresh number from a counter
 * shared by all transforms. The cached matrix and rotation are rebuilt when chainStamp, the
 * highest number from here to the root, differs from the one they were made at. A change high up
 * thus reaches descendants lazily, without visiting them.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneHost.h"

namespace cs {

Matrix4x4 Transform::localToWorldMatrix() const {
  uint64_t stamp = chainStamp();
  if (stamp != matrixStamp_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    matrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    matrixStamp_ = stamp;
  }
  return matrix_;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  uint64_t stamp = chainStamp();
  if (stamp != rotationStamp_) {
    rotation_ = (parent_->rotation() * localRotation_).normalized();
    rotationStamp_ = stamp;
  }
  return rotation_;
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ =
      parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
  Touch();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents endless.
  if (parent && (parent == this || parent->IsChildOf(*this)))
    throw std::invalid_argument("cannot parent " + name() + " under its own descendant");
  // Read while the old parent is still linked; afterwards these would come from the new chain.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject().activeInHierarchy();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  // Needed even if the local values stay: with own stamp 9, old parent 5 and new parent 7, the
  // chain maximum would remain 9 and the old matrix would pass as current.
  Touch();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis keeps the world
    // value.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    Touch();
  }
  gameObject().host().HierarchyActivityChanged(gameObject(), wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("child " + std::to_string(index) + " of " + gameObject().path() +
                            " does not exist (it has " + std::to_string(childCount()) + ")");
  return *children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    // "a/" ends here with an empty rest and yields a; an empty path yields this transform itself.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The size is taken after the removal: among three siblings, index 3 becomes 2, the last place,
  // as does -1.
  if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
  s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Ends because SetParent removes each child from this list; world poses are kept by its default.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace cs
