/*
 * Turns the scene's renderers into draw batches in two stages. GatherRenderItems takes a snapshot
 * of each drawable renderer with its matrix and world box; BuildBatches then filters that list for
 * one view and groups it, so the same snapshot can serve both the camera and the shadow pass.
 * Items and batches hold raw pointers to renderers, and items to materials too, so they must not
 * outlive them.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"

namespace cs {

std::vector<RenderItem> GatherRenderItems(const Runtime& runtime) {
  std::vector<RenderItem> items;
  const std::vector<MeshRenderer*>& renderers = runtime.renderLists().renderers.items();
  items.reserve(renderers.size());
  for (const MeshRenderer* r : renderers) {
    GameObject& go = r->gameObject();
    if (!go.activeInHierarchy() || go.destroyPending()) continue;
    MeshRef mesh = r->mesh();
    // A mesh without indices has nothing to draw, and dropping it here means later stages can rely
    // on a non-null mesh.
    if (!mesh || mesh->indices().empty()) continue;
    RenderItem it;
    it.renderer = r;
    it.mesh = std::move(mesh);
    it.material = &r->drawnMaterial();
    it.model = r->transform().localToWorldMatrix();
    Bounds local = it.mesh->bounds();
    // The box grows in mesh space, before the transform, so the lift scales and turns with the
    // object. An amplitude of -0.2 widens it by 0.2 both up and down; without this, a rippling
    // surface could be culled while still in view.
    if (float lift = std::fabs(it.material->ripple.amplitude); lift > 0 && !local.empty()) {
      local.min.y -= lift;
      local.max.y += lift;
    }
    it.bounds = local.Transformed(it.model);
    it.layer = go.layer();
    it.castShadows = r->castShadows;
    it.receiveShadows = r->receiveShadows;
    const auto& m = it.model.m;
    Vector3 cx{m[0][0], m[0][1], m[0][2]}, cy{m[1][0], m[1][1], m[1][2]},
        cz{m[2][0], m[2][1], m[2][2]};
    // The sign of the determinant tells handedness: a negative scale on one axis makes it
    // negative, while on two axes they cancel out.
    it.mirrored = Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0;
    items.push_back(std::move(it));
  }
  return items;
}

DrawInstance MakeInstance(const Matrix4x4& model, Color color, Color emission,
                          bool receiveShadows) {
  DrawInstance d;
  std::copy(model.data(), model.data() + 16, d.model);
  // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale of 2
  // along x becomes 0.5 here.
  Matrix4x4 inv = model.inverse();
  // (M^-1)^T: column c of the result is row c of the inverse.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) d.normalMatrix[c * 3 + r] = inv.m[r][c];
  d.color[0] = color.r, d.color[1] = color.g, d.color[2] = color.b, d.color[3] = color.a;
  d.emission[0] = emission.r, d.emission[1] = emission.g, d.emission[2] = emission.b;
  d.emission[3] = receiveShadows ? 1.f : 0.f;
  return d;
}

BatchSet BuildBatches(const std::vector<RenderItem>& items, const Frustum& frustum, Vector3 eye,
                      int layerMask, BatchPurpose purpose) {
  BatchSet out;
  // Items with equal keys share one draw. Colour and emission are left out because they travel per
  // instance, while texture scale, offset and ripple belong to the batch, so a material with
  // distinctDraw() is keyed by its own address.
  struct Key {
    uint64_t mesh, texture;
    const Material* own;  // a material that draws on its own, else null
    bool mirrored;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<uint64_t>()(k.mesh * 1000003u ^ k.texture) ^
             std::hash<const void*>()(k.own) ^ (k.mirrored ? 0x9e37u : 0);
    }
  };
  std::unordered_map<Key, size_t, KeyHash> slots;
  struct Far {
    float distance;
    size_t item;
  };
  std::vector<Far> seeThrough;
  bool shadows = purpose == BatchPurpose::ShadowCasters;
  for (size_t i = 0; i < items.size(); ++i) {
    const RenderItem& it = items[i];
    // A mask of -1 skips the test altogether, even for a layer outside 0..31. With any other mask
    // such a layer is rejected before the shift, which would be undefined for it.
    if (layerMask != -1 && (it.layer < 0 || it.layer > 31 || !(layerMask & (1 << it.layer))))
      continue;
    // Items dropped by layer or by this test count as neither visible nor culled; culled counts
    // frustum misses only.
    if (shadows && !it.castShadows) continue;
    if (!frustum.Intersects(it.bounds)) {
      ++out.culled;
      continue;
    }
    ++out.visible;
    const Material& mat = *it.material;
    if (!shadows && mat.transparent()) {
      // The squared distance sorts the same as the distance and saves the root.
      seeThrough.push_back({(it.bounds.center() - eye).sqrMagnitude(), i});
      continue;
    }
    Key key{it.mesh->id(), mat.mainTexture ? mat.mainTexture->id() : 0,
            mat.distinctDraw() ? &mat : nullptr, it.mirrored};
    // The value is the index the new batch will get, and is ignored if the key exists. An index
    // stays valid when out.opaque grows, where a pointer would not.
    auto [slot, fresh] = slots.try_emplace(key, out.opaque.size());
    if (fresh) {
      DrawBatch b;
      b.mesh = it.mesh;
      b.texture = mat.mainTexture;
      b.textureScale = mat.mainTextureScale;
      b.textureOffset = mat.mainTextureOffset;
      b.ripple = mat.ripple;
      b.mirrored = it.mirrored;
      out.opaque.push_back(std::move(b));
    }
    DrawBatch& b = out.opaque[slot->second];
    b.instances.push_back(MakeInstance(it.model, mat.color, mat.emissionColor, it.receiveShadows));
    b.renderers.push_back(it.renderer);
  }
  // Blending depends on what is already drawn behind, so squared distances 4, 25, 9 are drawn as
  // 25, 9, 4. Each item stays a batch of its own, since merging could break that order.
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](const Far& a, const Far& b) { return a.distance > b.distance; });
  for (const Far& f : seeThrough) {
    const RenderItem& it = items[f.item];
    DrawBatch b;
    b.mesh = it.mesh;
    b.texture = it.material->mainTexture;
    b.textureScale = it.material->mainTextureScale;
    b.textureOffset = it.material->mainTextureOffset;
    b.ripple = it.material->ripple;
    b.mirrored = it.mirrored;
    b.transparent = true;
    b.instances.push_back(
        MakeInstance(it.model, it.material->color, it.material->emissionColor, it.receiveShadows));
    b.renderers.push_back(it.renderer);
    out.transparent.push_back(std::move(b));
  }
  return out;
}

}  // namespace cs
