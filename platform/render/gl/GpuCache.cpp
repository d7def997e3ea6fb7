/*
 * Uploads meshes and textures to GL when they are first asked for and keeps the copies under the
 * source's id. MeshFor and TextureFor return the stored copy, BindInstances aims a mesh's instance
 * attributes at one batch, and Purge frees the copies whose source has expired. The cache holds
 * weak references, so it does not keep a mesh or texture alive. The GL context must be current for
 * these calls, and for the destructor while copies remain.
 */
#include "platform/render/gl/GpuCache.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <tuple>

#include "platform/render/DrawList.h"

namespace cs::gl {

// Works in two passes: the first sums the normals at each position, the second gives every vertex
// the normalised sum for its place. The result is in vertex order, one entry each, which MeshFor
// relies on when it indexes it beside the vertices.
std::vector<Vector3> SmoothNormals(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  // Rounds to a ten-thousandth of a unit so that float noise does not split a corner: 0.5 and
  // 0.50001 both become 5000.
  auto key = [](Vector3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                           std::lround(p.z * 1e4f));
  };
  std::map<std::tuple<long, long, long>, Vector3> sums;
  for (const Vertex& x : v) {
    Vector3& s = sums[key(x.position)];
    // A direction already summed (the same face normal twice) is counted once.
    s += x.normal;
  }
  std::vector<Vector3> out;
  out.reserve(v.size());
  for (const Vertex& x : v) {
    Vector3 n = sums[key(x.position)].normalized();
    // Opposite normals can cancel out, leaving no direction to push along; the vertex then keeps
    // its own normal.
    out.push_back(n.sqrMagnitude() > 0 ? n : x.normal);
  }
  return out;
}

GpuCache::~GpuCache() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
}

// The returned reference survives later additions, because unordered_map does not move its
// elements when it grows, but it ends when Purge erases the entry.
const GpuMesh& GpuCache::MeshFor(const MeshRef& mesh) {
  auto it = meshes_.find(mesh->id());
  if (it != meshes_.end()) return it->second;
  // Fifteen floats, 60 bytes a vertex. The offsets below come from this struct, while the
  // component counts passed to attr must be kept in step by hand.
  struct Packed {
    float position[3], normal[3], uv[2], color[4], smooth[3];
  };
  std::vector<Vector3> smooth = SmoothNormals(*mesh);
  std::vector<Packed> data;
  data.reserve(mesh->vertices().size());
  for (size_t i = 0; i < mesh->vertices().size(); ++i) {
    const Vertex& v = mesh->vertices()[i];
    data.push_back({{v.position.x, v.position.y, v.position.z},
                    {v.normal.x, v.normal.y, v.normal.z},
                    {v.uv.x, v.uv.y},
                    {v.color.r, v.color.g, v.color.b, v.color.a},
                    {smooth[i].x, smooth[i].y, smooth[i].z}});
  }
  GpuMesh g;
  g.source = mesh;
  g.indexCount = static_cast<GLsizei>(mesh->indices().size());
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Packed)), data.data(),
               GL_STATIC_DRAW);
  // Each pointer call records the buffer bound at that moment, so the vertex buffer has to be
  // bound first.
  auto attr = [](GLuint loc, GLint n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Packed),
                          reinterpret_cast<void*>(offset));
  };
  attr(0, 3, offsetof(Packed, position));
  attr(1, 3, offsetof(Packed, normal));
  attr(2, 2, offsetof(Packed, uv));
  attr(3, 4, offsetof(Packed, color));
  attr(4, 3, offsetof(Packed, smooth));
  glGenBuffers(1, &g.indices);
  // The index buffer binding is stored in the vertex array, so it must be made while that array is
  // bound and is not undone before the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  // Locations 5 to 13 advance once per instance, not per vertex. They have no buffer behind them
  // yet, so BindInstances has to run before the mesh is drawn.
  for (GLuint loc = 5; loc <= 13; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  return meshes_[mesh->id()] = g;
}

// GL 3.3 has no draw call that takes a first instance, so the batch is chosen by moving the
// attribute pointers. The vertex array stays bound for the draw that follows.
void GpuCache::BindInstances(const GpuMesh& m, size_t base) {
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = sizeof(DrawInstance);
  auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  // A 4x4 matrix fills four locations, one column of 16 bytes each: with base 0, column 2 starts
  // 32 bytes into model. The 3x3 matrix below steps by 12 bytes in the same way.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawInstance, model) + c * 16));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(9 + c, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawInstance, normalMatrix) + c * 12));
  glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, color)));
  glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(DrawInstance, emission)));
}

// Callers bind the result themselves: a hit binds nothing, while a miss leaves the new texture
// bound on whichever unit is active.
GLuint GpuCache::TextureFor(const TextureRef& tex) {
  auto it = textures_.find(tex->id());
  if (it != textures_.end()) return it->second.id;
  GpuTexture g;
  g.source = tex;
  glGenTextures(1, &g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (tex->kind() == TextureKind::Cube) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, g.id);
    // GL numbers its face targets consecutively in the same order as kCubeFaces, so adding the
    // index picks the face.
    for (int f = 0; f < kCubeFaces; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f), 0, GL_RGBA8,
                   tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   tex->pixels(f).data());
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, g.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, tex->pixels().data());
    bool point = tex->filter() == TextureFilter::Point;
    // Point textures get no mipmaps, so they must not use a mipmap filter: with levels lacking,
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (!point) glGenerateMipmap(GL_TEXTURE_2D);
  }
  textures_[tex->id()] = g;
  return g.id;
}

// GL objects are deleted before the entry that holds their names is erased, and erase supplies the
// next position so the loop can go on.
void GpuCache::Purge() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertices);
      glDeleteBuffers(1, &it->second.indices);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cs::gl
