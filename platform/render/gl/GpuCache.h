#pragma once
// GPU copies of meshes and textures, made on first draw and dropped once the mesh or texture
// they copy is gone. Every mesh's vertex array also reads the shared instance buffer; the
// instance attributes are pointed at a batch's slice before each draw.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace cs::gl {

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  std::weak_ptr<const Mesh> source;
};

class GpuCache {
 public:
  explicit GpuCache(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;

  const GpuMesh& MeshFor(const MeshRef& mesh);
  // Binds the mesh's vertex array with its instance attributes reading from byteOffset.
  void BindInstances(const GpuMesh& mesh, size_t byteOffset);
  GLuint TextureFor(const TextureRef& texture);
  // Drops copies whose mesh or texture no longer exists.
  void Purge();
  size_t meshCount() const { return meshes_.size(); }

 private:
  GLuint instanceBuffer_;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  struct GpuTexture {
    GLuint id = 0;
    std::weak_ptr<const Texture> source;
  };
  std::unordered_map<uint64_t, GpuTexture> textures_;
};

// Averaged normals of vertices that share a position: the outline pushes along these so that
// the rim of a box stays closed at its corners.
std::vector<Vector3> SmoothNormals(const Mesh& mesh);

}  // namespace cs::gl
