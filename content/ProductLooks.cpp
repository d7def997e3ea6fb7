// Shelf models of the products: a pack of the product's kind wearing its printed label, with a
// collider so a product in a customer's hand or on the desk can be tapped.
#include "content/ProductLooks.h"

#include <map>

#include "content/Art.h"
#include "content/CatalogData.h"
#include "content/ProductLooksLabel.h"
#include "content/ProductLooksShapes.h"
#include "content/StoreContent.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/runtime/Presentation.h"

namespace cs::content {

namespace {

// The space a product of each silhouette takes: its collider, which the pack is fitted to.
Vector3 SizeOfShape(const std::string& shape) {
  if (shape == "bottle") return {0.09f, 0.27f, 0.09f};
  if (shape == "can") return {0.08f, 0.12f, 0.08f};
  if (shape == "jar") return {0.1f, 0.14f, 0.1f};
  if (shape == "bag") return {0.12f, 0.18f, 0.06f};
  if (shape == "carton") return {0.07f, 0.23f, 0.07f};
  if (shape == "tube") return {0.05f, 0.19f, 0.05f};
  if (shape == "ball") return {0.14f, 0.14f, 0.14f};
  if (shape == "shirt" || shape == "trousers") return {0.16f, 0.05f, 0.14f};
  return {0.12f, 0.16f, 0.05f};
}

struct Look {
  MeshRef mesh;          // shared by every product of the same kind and size
  MaterialRef material;  // the product's own label
};

const Look& LookOf(const ItemList& row) {
  static std::map<std::string, Look> looks;  // one per product, shared by every copy
  auto it = looks.find(row.name());
  if (it == looks.end()) {
    PackShape pack = PackOfKind(row.look.kind, SizeOfShape(row.look.shape));
    MaterialRef label = Material::Textured(LabelTexture(row.name(), row.look, pack.panelAspect),
                                           Color::white(), "Label:" + row.name());
    it = looks.emplace(row.name(), Look{pack.mesh, std::move(label)}).first;
  }
  return it->second;
}

}  // namespace

void InstallProductLooks() {
  SetProductVisualBuilder([](GameObject& product, const ItemList& row) {
    Vector3 size = SizeOfShape(row.look.shape);
    // Only what is drawn needs the pack: a headless run keeps the collider alone.
    if (Presentation::drawn()) {
      const Look& look = LookOf(row);
      AttachMesh(product, look.mesh, look.material);
    }
    product.AddComponent<BoxCollider>(size, Vector3{0, size.y / 2, 0});
    product.SetLayer(kProductLayer);
  });
}

MaterialRef ProductLabelMaterial(const ItemList& row) {
  if (row.name().empty() || !Presentation::drawn()) return nullptr;
  return LookOf(row).material;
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
