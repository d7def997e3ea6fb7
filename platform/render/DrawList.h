#pragma once
// What one frame draws, worked out without the GPU: the renderers of the running scene with their
// world matrices, culled against a frustum and grouped into instanced batches (one draw per mesh
// and texture; a material with a texture scale, offset or ripple draws on its own). See-through
// surfaces are drawn one by one, furthest first.
#include <cstdint>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace cs {

class MeshRenderer;
class Runtime;

// One enabled renderer with a mesh, as it stands this frame.
struct RenderItem {
  const MeshRenderer* renderer = nullptr;
  MeshRef mesh;
  const Material* material = nullptr;
  Matrix4x4 model;
  Bounds bounds;  // world space, a ripple's lift included
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
  bool mirrored = false;  // the matrix turns the mesh inside out
};

// Per-instance data in the layout the shaders read.
struct DrawInstance {
  float model[16];
  float normalMatrix[9];  // inverse transpose of the model's 3x3 part, column-major
  float color[4];
  float emission[4];  // rgb, then 1 when the instance receives shadows
};

struct DrawBatch {
  MeshRef mesh;
  TextureRef texture;
  Vector2 textureScale{1, 1}, textureOffset{0, 0};
  Material::Ripple ripple;
  bool mirrored = false;
  bool transparent = false;
  std::vector<DrawInstance> instances;
  std::vector<const MeshRenderer*> renderers;  // parallel to instances
};

struct BatchSet {
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;  // back to front, one instance each
  int visible = 0;
  int culled = 0;
};

// Every enabled renderer with a mesh on an active object of this runtime.
std::vector<RenderItem> GatherRenderItems(const Runtime& runtime);

enum class BatchPurpose { Camera, ShadowCasters };

// Items inside the frustum whose layer is in layerMask. For shadow casters, only items that cast
// shadows are kept and see-through ones are treated as solid.
BatchSet BuildBatches(const std::vector<RenderItem>& items, const Frustum& frustum, Vector3 eye,
                      int layerMask, BatchPurpose purpose);

DrawInstance MakeInstance(const Matrix4x4& model, Color color, Color emission, bool receiveShadows);

}  // namespace cs
