#pragma once
// Low-poly building blocks for the store: flat-coloured boxes, cylinders and merged meshes, with
// or without a collider, marked for the navigation mesh as floor or obstacle.
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"

namespace cs::content {

enum class Nav { None, Walkable, Obstacle };

MaterialRef Paint(Color color);
Color Hex(const char* rgb);

// A box of `size` centred at `center` (local to parent), drawn and, when solid, collided.
GameObject& Block(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                  Color color, bool solid = true, Nav nav = Nav::None);
// A mesh without a collider.
GameObject& Shape(const std::string& name, Transform* parent, Vector3 at, MeshRef mesh,
                  Color color);
// An empty object at a local pose (slots, points, anchors).
GameObject& Point(const std::string& name, Transform* parent, Vector3 at, float yaw = 0);
// A box-shaped trigger volume on a layer (set before its collider joins the physics world).
GameObject& Trigger(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                    int layer = 0);

}  // namespace cs::content
