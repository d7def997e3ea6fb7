// Shelf models of the products: small merged meshes by silhouette, in the product's two colours,
// with a collider so a product in a customer's hand or on the desk can be tapped.
#include "content/ProductLooks.h"
#include "content/Art.h"
#include "content/CatalogData.h"
#include "content/StoreContent.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteAtlas.h"

namespace cs::content {

namespace {

struct Look {
  MeshRef mesh;  // body and trim in one mesh, coloured per part
  Vector3 size;  // for the collider
};

// Only moves the part: the turn is identity and the scale one, so sizes must already be in the
// mesh.
MeshPart Part(MeshRef m, Vector3 at, Color c) {
  return {std::move(m), Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one()), c};
}

// Picks the model by an exact match on the shape's name; an unknown name falls through to the
// printed carton at the end. Models stand on y = 0, so the main body is raised by half its own
// height. Trim that wraps a body is made slightly wider than it, as 0.047 against 0.045 on the
// bottle, because surfaces at the same depth would flicker.
Look MakeLook(const ProductLook& l) {
  Color a = l.primary, b = l.secondary;
  const std::string& shape = l.shape;
  // The cap's centre at 0.235 plus half its 0.07 height puts the top at 0.27, which is the
  // collider's height.
  if (shape == "bottle")
    return {Mesh::Merge({Part(Mesh::Cylinder(0.045f, 0.2f), {0, 0.1f, 0}, a),
                         Part(Mesh::Cylinder(0.047f, 0.06f), {0, 0.11f, 0}, b),
                         Part(Mesh::Cylinder(0.018f, 0.07f), {0, 0.235f, 0}, b)}),
            {0.09f, 0.27f, 0.09f}};
  if (shape == "can")
    return {Mesh::Merge({Part(Mesh::Cylinder(0.038f, 0.12f), {0, 0.06f, 0}, a),
                         Part(Mesh::Cylinder(0.039f, 0.05f), {0, 0.06f, 0}, b)}),
            {0.08f, 0.12f, 0.08f}};
  if (shape == "jar")
    return {Mesh::Merge({Part(Mesh::Cylinder(0.05f, 0.12f), {0, 0.06f, 0}, a),
                         Part(Mesh::Cylinder(0.052f, 0.025f), {0, 0.13f, 0}, b)}),
            {0.1f, 0.14f, 0.1f}};
  if (shape == "bag")
    return {Mesh::Merge({Part(Mesh::Box({0.12f, 0.18f, 0.06f}), {0, 0.09f, 0}, a),
                         Part(Mesh::Box({0.122f, 0.03f, 0.062f}), {0, 0.17f, 0}, b)}),
            {0.12f, 0.18f, 0.06f}};
  if (shape == "carton")
    return {Mesh::Merge({Part(Mesh::Box({0.07f, 0.2f, 0.07f}), {0, 0.1f, 0}, a),
                         Part(Mesh::Box({0.072f, 0.03f, 0.05f}), {0, 0.21f, 0}, b)}),
            {0.07f, 0.23f, 0.07f}};
  if (shape == "tube")
    return {Mesh::Merge({Part(Mesh::Cylinder(0.025f, 0.16f), {0, 0.08f, 0}, a),
                         Part(Mesh::Cylinder(0.015f, 0.03f), {0, 0.175f, 0}, b)}),
            {0.05f, 0.19f, 0.05f}};
  if (shape == "ball")
    return {Mesh::Merge({Part(Mesh::Sphere(0.07f), {0, 0.07f, 0}, a),
                         Part(Mesh::Cylinder(0.071f, 0.015f), {0, 0.07f, 0}, b)}),
            {0.14f, 0.14f, 0.14f}};
  if (shape == "shirt" || shape == "trousers")
    return {Mesh::Merge({Part(Mesh::Box({0.16f, 0.05f, 0.14f}), {0, 0.025f, 0}, a),
                         Part(Mesh::Box({0.06f, 0.052f, 0.03f}), {0, 0.026f, 0.05f}, b)}),
            {0.16f, 0.05f, 0.14f}};
  // "box" and anything new: a printed carton.
  return {Mesh::Merge({Part(Mesh::Box({0.12f, 0.16f, 0.05f}), {0, 0.08f, 0}, a),
                       Part(Mesh::Box({0.122f, 0.05f, 0.052f}), {0, 0.09f, 0}, b)}),
          {0.12f, 0.16f, 0.05f}};
}

}  // namespace

void InstallProductLooks() {
  // The builder runs for each product, later than this call, so it captures nothing and works from
  // its arguments and its static map.
  SetProductVisualBuilder([](GameObject& product, const ItemList& row) {
    // Entries last as long as the program and are keyed by name alone: a look changed after the
    // first copy is built does not reach later copies.
    static std::map<std::string, Look> looks;  // one mesh per product, shared by every copy
    auto it = looks.find(row.name());
    if (it == looks.end()) it = looks.emplace(row.name(), MakeLook(row.look)).first;
    // The colours are already in the merged mesh, so the paint is plain white.
    AttachMesh(product, it->second.mesh, Paint(Color::white()));
    // Models stand on their origin, so the box is raised by half its height: 0.135 for a bottle
    // 0.27 tall.
    product.AddComponent<BoxCollider>(it->second.size, Vector3{0, it->second.size.y / 2, 0});
    product.SetLayer(kProductLayer);
  });
}

namespace {

// The product's silhouette in its colours on a light card, for panels and price tags.
void DrawIcon(SpriteCanvas& c, const ProductLook& l, int size) {
  // Positions below are fractions of the cell, so the drawing scales with size; y counts upwards,
  // with the bottle's neck at 0.62 above its body at 0.12.
  float s = static_cast<float>(size);
  c.Clear();
  c.FillRoundedRect({2, 2, s - 4, s - 4}, s * 0.14f, Color(0.97f, 0.96f, 0.93f));
  Color a = l.primary, b = l.secondary;
  const std::string& shape = l.shape;
  if (shape == "ball") {
    c.FillCircle({s / 2, s / 2}, s * 0.3f, a);
    c.FillRect({s * 0.2f, s * 0.46f, s * 0.6f, s * 0.08f}, b);
  } else if (shape == "bottle") {
    c.FillRoundedRect({s * 0.34f, s * 0.12f, s * 0.32f, s * 0.52f}, s * 0.08f, a);
    c.FillRect({s * 0.43f, s * 0.62f, s * 0.14f, s * 0.24f}, a);
    c.FillRect({s * 0.34f, s * 0.3f, s * 0.32f, s * 0.14f}, b);
  } else if (shape == "can" || shape == "jar" || shape == "tube") {
    float w = shape == "tube" ? 0.22f : (shape == "jar" ? 0.5f : 0.4f);
    // Starting at 0.5 - w / 2 keeps the pack centred: a can of width 0.4 runs from 0.3 to 0.7.
    c.FillRoundedRect({s * (0.5f - w / 2), s * 0.16f, s * w, s * 0.62f}, s * 0.06f, a);
    c.FillRect({s * (0.5f - w / 2), s * 0.38f, s * w, s * 0.16f}, b);
    if (shape == "jar") c.FillRect({s * 0.27f, s * 0.74f, s * 0.46f, s * 0.08f}, b);
  } else if (shape == "shirt" || shape == "trousers") {
    if (shape == "shirt") {
      c.FillRect({s * 0.3f, s * 0.14f, s * 0.4f, s * 0.54f}, a);
      c.FillRect({s * 0.14f, s * 0.5f, s * 0.72f, s * 0.2f}, a);
      c.FillRect({s * 0.44f, s * 0.6f, s * 0.12f, s * 0.1f}, b);
    } else {
      c.FillRect({s * 0.3f, s * 0.66f, s * 0.4f, s * 0.12f}, b);
      c.FillRect({s * 0.3f, s * 0.14f, s * 0.18f, s * 0.54f}, a);
      c.FillRect({s * 0.52f, s * 0.14f, s * 0.18f, s * 0.54f}, a);
    }
  } else {
    // box, bag, carton and anything new: a printed pack.
    float w = shape == "carton" ? 0.34f : 0.5f;
    c.FillRoundedRect({s * (0.5f - w / 2), s * 0.14f, s * w, s * 0.66f}, s * 0.04f, a);
    c.FillRect({s * (0.5f - w / 2), s * 0.4f, s * w, s * 0.18f}, b);
  }
}

}  // namespace

void InstallProductIcons(ProductLIst& catalog) {
  for (ItemList& row : catalog.products) {
    // The name is the sprite's key in the atlas, so a nameless row is passed over and keeps the
    // sprite it had.
    if (row.name().empty()) continue;
    // Copied so that the painter holds its own look and does not depend on the row.
    ProductLook look = row.look;
    row.productSprite =
        SpriteAtlas::Shared().Add(row.name(), kIconCellPixels, kIconCellPixels,
                                  [look](SpriteCanvas& c) { DrawIcon(c, look, kIconCellPixels); });
  }
}

}  // namespace cs::content
