#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace cs {

namespace {
std::vector<MeshRenderer*>& Active() {
  static std::vector<MeshRenderer*> list;
  return list;
}
const Material& DefaultMaterial() {
  static const MaterialRef m = Material::Create(Color{0.75f, 0.75f, 0.75f}, "Default");
  return *m;
}
}  // namespace

Material& MeshRenderer::material() {
  if (!own_ || sharedMaterial != own_) {
    own_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                          : std::make_shared<Material>(DefaultMaterial());
    own_->name += " (Instance)";
    sharedMaterial = own_;
  }
  return *own_;
}

const Material& MeshRenderer::drawnMaterial() const {
  return sharedMaterial ? *sharedMaterial : DefaultMaterial();
}

MeshRef MeshRenderer::mesh() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
  MeshRef m = mesh();
  if (!m) return {};
  return m->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  Active().push_back(this);
}

void MeshRenderer::OnDisable() {
  std::erase(Active(), this);
}

const std::vector<MeshRenderer*>& MeshRenderer::active() {
  return Active();
}

MeshRenderer& AttachMesh(GameObject& object, MeshRef mesh, MaterialRef material) {
  auto* filter = object.GetComponent<MeshFilter>();
  if (!filter) filter = &object.AddComponent<MeshFilter>();
  filter->mesh = std::move(mesh);
  auto* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) renderer = &object.AddComponent<MeshRenderer>();
  renderer->sharedMaterial = std::move(material);
  return *renderer;
}

}  // namespace cs
