#pragma once
// The components that put a mesh in the 3D view: MeshFilter holds the mesh, MeshRenderer the
// material and the shadow switches. Only enabled renderers on active objects are drawn; the
// runtime keeps a list of them (RenderLists) so drawing never walks every scene object.
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace cs {

class MeshFilter : public Component {
 public:
  MeshRef mesh;
};

class MeshRenderer : public Component {
 public:
  // Shared with every renderer that was given the same material.
  MaterialRef sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own material: copied from the shared one on first use, so changing it
  // (a product's colour) leaves other renderers alone.
  Material& material();
  // The material drawn with: the own copy, the shared one, or the default grey.
  const Material& drawnMaterial() const;
  MeshRef mesh() const;
  // World-space box around the mesh (empty without a mesh).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  // Enabled renderers on active objects of the current runtime, in the order they were enabled.
  static const std::vector<MeshRenderer*>& active();

 private:
  MaterialRef own_;
};

// Adds a MeshFilter and a MeshRenderer to an object.
MeshRenderer& AttachMesh(GameObject& object, MeshRef mesh, MaterialRef material);

}  // namespace cs
