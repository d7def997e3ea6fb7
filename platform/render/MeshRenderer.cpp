/*
 * Keeps mesh renderers listed with their runtime while enabled, and settles which mesh, material
 * and bounds each is drawn with. The mesh comes from the MeshFilter on the same object, looked up
 * afresh on each call, so swapping it takes effect at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/runtime/RenderLists.h"
#include "platform/scene/GameObject.h"

namespace cs {

namespace {
const Material& DefaultMaterial() {
  static const MaterialRef m = Material::Create(Color{0.75f, 0.75f, 0.75f}, "Default");
  return *m;
}
}  // namespace

Material& MeshRenderer::material() {
  // A sharedMaterial assigned since the last call no longer equals own_, so it is copied anew.
  // That lets go of the old copy, so a reference kept from an earlier call may dangle.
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
  RenderLists::Of(*this).renderers.Add(this);
}

void MeshRenderer::OnDisable() {
  RenderLists::Of(*this).renderers.Remove(this);
}

const std::vector<MeshRenderer*>& MeshRenderer::active() {
  return RenderLists::Current().renderers.items();
}

MeshRenderer& AttachMesh(GameObject& object, MeshRef mesh, MaterialRef material) {
  // Components already there are reused, so a second call swaps the mesh and material.
  auto* filter = object.GetComponent<MeshFilter>();
  if (!filter) filter = &object.AddComponent<MeshFilter>();
  filter->mesh = std::move(mesh);
  auto* renderer = object.GetComponent<MeshRenderer>();
  if (!renderer) renderer = &object.AddComponent<MeshRenderer>();
  renderer->sharedMaterial = std::move(material);
  return *renderer;
}

}  // namespace cs
