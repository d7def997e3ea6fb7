/*
 * Makes scene objects under a parent at a local position, with a mesh, a collider or nothing more
 * on them. Drawn ones get their material from one shared cache, so blocks of the same colour share
 * a material.
 */
#include "content/Art.h"

#include <map>
#include <tuple>

#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace cs::content {

// Changing a returned material changes everything painted in that colour.
MaterialRef Paint(Color c) {
  static std::map<std::tuple<int, int, int, int>, MaterialRef> cache;
  // Channels are cut to whole steps of 255, so 0.5 becomes 127, and colours with the same four
  // numbers share the first one's material.
  auto key = std::make_tuple(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                             static_cast<int>(c.b * 255), static_cast<int>(c.a * 255));
  auto& m = cache[key];
  if (!m) m = Material::Create(c);
  return m;
}

// The caller must pass six hex digits after an optional '#', in either case; "#ffcf33" gives 255,
// 207 and 51.
Color Hex(const char* rgb) {
  auto v = [&](int i) {
    auto h = [](char ch) { return ch <= '9' ? ch - '0' : (ch | 32) - 'a' + 10; };
    return h(rgb[i]) * 16 + h(rgb[i + 1]);
  };
  int o = rgb[0] == '#' ? 1 : 0;
  return Color::FromBytes(v(o), v(o + 2), v(o + 4));
}

GameObject& Block(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                  Color color, bool solid, Nav nav) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetLocalPosition(center);
  AttachMesh(go, Mesh::Box(size), Paint(color));
  // The collider gets the mesh's size, so what is seen and what is hit coincide.
  if (solid) go.AddComponent<BoxCollider>(size);
  if (nav != Nav::None)
    go.AddComponent<NavMeshSource>().area =
        nav == Nav::Walkable ? NavArea::Walkable : NavArea::Obstacle;
  return go;
}

GameObject& Shape(const std::string& name, Transform* parent, Vector3 at, MeshRef mesh,
                  Color color) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetLocalPosition(at);
  AttachMesh(go, std::move(mesh), Paint(color));
  return go;
}

GameObject& Point(const std::string& name, Transform* parent, Vector3 at, float yaw) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalEulerAngles({0, yaw, 0});
  return go;
}

GameObject& Trigger(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                    int layer) {
  auto& go = GameObject::Create(name, parent);
  go.SetLayer(layer);
  go.transform().SetLocalPosition(center);
  go.AddComponent<BoxCollider>(size).isTrigger = true;
  return go;
}

}  // namespace cs::content
