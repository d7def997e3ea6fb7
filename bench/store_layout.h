#pragma once
// A store-sized scene for the physics and navigation benchmarks: a 30 x 20 m shop floor behind
// a front wall with a door, eight racks in two columns, a counter by the door, and outside a
// 60 m stretch of sidewalk and street. Everything is a static box collider marked for the bake.
#include <random>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace cs::bench {

inline GameObject& StoreBox(const char* name, Vector3 center, Vector3 size, NavArea area) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetPosition(center);
  go.AddComponent<BoxCollider>(size);
  go.AddComponent<NavMeshSource>(area);
  return go;
}

inline void BuildStore() {
  // Ground: shop floor (x -15..15, z 0..20), sidewalk and street in front of it.
  StoreBox("ShopFloor", {0, -0.1f, 10}, {30, 0.2f, 20}, NavArea::Walkable);
  StoreBox("Sidewalk", {0, -0.1f, -2}, {60, 0.2f, 4}, NavArea::Walkable);
  StoreBox("Street", {0, -0.15f, -8}, {60, 0.2f, 8}, NavArea::Walkable);
  // Walls 3 m high; the front one has a 2.4 m door in its middle.
  const NavArea wall = NavArea::Obstacle;
  StoreBox("BackWall", {0, 1.5f, 20}, {30.4f, 3, 0.2f}, wall);
  StoreBox("LeftWall", {-15, 1.5f, 10}, {0.2f, 3, 20}, wall);
  StoreBox("RightWall", {15, 1.5f, 10}, {0.2f, 3, 20}, wall);
  StoreBox("FrontWallLeft", {-8.35f, 1.5f, 0}, {13.7f, 3, 0.2f}, wall);
  StoreBox("FrontWallRight", {8.35f, 1.5f, 0}, {13.7f, 3, 0.2f}, wall);
  // Racks 8 x 0.8 m, 1.8 m high, aisles of 2.7 m between them.
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 4; ++row)
      StoreBox("Rack", {col == 0 ? -7.f : 7.f, 0.9f, 6.f + row * 3.5f}, {8, 1.8f, 0.8f}, wall);
  StoreBox("Counter", {-10, 0.5f, 2.5f}, {3, 1, 1}, wall);
}

// Points people walk between, on the mesh: even ones inside the shop, odd ones out on the
// sidewalk and street.
inline std::vector<Vector3> StoreSpots(int count, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> shopX(-14, 14), shopZ(1, 19), outX(-29, 29), outZ(-11, -1);
  std::vector<Vector3> spots;
  while (static_cast<int>(spots.size()) < count) {
    bool inside = spots.size() % 2 == 0;
    Vector3 p = inside ? Vector3{shopX(rng), 0, shopZ(rng)} : Vector3{outX(rng), 0, outZ(rng)};
    NavMeshHit hit;
    if (NavMesh::SamplePosition(p, hit, 0.5f)) spots.push_back(hit.position);
  }
  return spots;
}

}  // namespace cs::bench
