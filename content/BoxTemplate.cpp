// The delivery box: a cardboard body holding eight slots, a lid that opens, a label with the
// product's icon, name and count, and a pointer used by the tutorial.
#include "content/Art.h"
#include "content/CatalogData.h"
#include "content/HudBuilder.h"
#include "content/ProductLooks.h"
#include "content/ProductLooksShapes.h"
#include "content/StoreContent.h"
#include "floor/InteractableObjects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/runtime/Presentation.h"
#include "platform/scene/Templates.h"

namespace cs::content {

namespace {
const Color kCardboard = Hex("#c9995e");
const Color kTape = Hex("#e8d9b0");
constexpr Vector3 kBoxSize{0.56f, 0.34f, 0.42f};

// One panel of a product label, facing -z, `w` by `h`.
MeshRef LabelPanel(float w, float h) {
  MeshRef flat = Mesh::Plane(w, h);
  std::vector<Vertex> v = flat->vertices();
  float rows = static_cast<float>(kLabelRows) / kLabelHeight;
  for (Vertex& x : v) {
    // The plane lies facing up; stood up it faces -z with its far edge on top.
    x.position = {x.position.x, x.position.z, 0};
    x.normal = {0, 0, -1};
    x.uv = {x.uv.x * 0.5f, x.uv.y * rows};
  }
  std::vector<uint32_t> i = flat->indices();
  for (size_t t = 0; t + 2 < i.size(); t += 3) std::swap(i[t + 1], i[t + 2]);
  return std::make_shared<const Mesh>("LabelPanel", std::move(v), std::move(i));
}

// The box's sides print its product's label once the box knows what it holds; only drawn runs
// have the prints.
class BoxPrint : public Component {
 public:
  Ref<InteractableObjects> box;
  std::vector<Ref<MeshRenderer>> prints;

  void LateUpdate() override {
    const Template* product = box ? box->_mainProduct : nullptr;
    if (product == shown_) return;
    shown_ = product;
    const ItemList* row = product ? GameCatalog().Find(product->name) : nullptr;
    MaterialRef label = row ? ProductLabelMaterial(*row) : nullptr;
    for (const Ref<MeshRenderer>& p : prints)
      if (p) {
        p->sharedMaterial = label;
        p->SetEnabled(label != nullptr);
      }
  }

 private:
  const Template* shown_ = nullptr;
};

void AddPrints(GameObject& box, InteractableObjects& item, Transform& shell) {
  if (!Presentation::drawn()) return;
  auto& print = box.AddComponent<BoxPrint>();
  print.box = Ref<InteractableObjects>(item);
  static MeshRef panel = LabelPanel(kBoxSize.z * 0.7f, kBoxSize.y * 0.6f);
  for (float side : {-1.f, 1.f}) {
    auto& face =
        Shape("print", &shell, {side * (kBoxSize.x / 2 + 0.002f), 0, 0}, panel, Color::white());
    face.transform().SetLocalEulerAngles({0, side * -90, 0});
    auto* r = face.GetComponent<MeshRenderer>();
    r->SetEnabled(false);
    print.prints.emplace_back(*r);
  }
}
}  // namespace

GameObject& BuildDeliveryBox() {
  auto& box = GameObject::Create(kBoxTemplate);
  box.SetTag("Box");
  box.SetLayer(kInteractLayer);
  auto& item = box.AddComponent<InteractableObjects>();
  item.type = Type::box;
  box.AddComponent<BoxCollider>(kBoxSize, Vector3{0, kBoxSize.y / 2, 0});
  auto& body = box.AddComponent<Rigidbody>();
  body.mass = 2;
  box.AddComponent<Outline>().SetEnabled(false);

  // Child 0: the body, with the slots inside it (two rows of four).
  auto& shell =
      Block("body", &box.transform(), {0, kBoxSize.y / 2, 0}, kBoxSize, kCardboard, false);
  for (int i = 0; i < 8; ++i) {
    float x = -0.2f + 0.133f * static_cast<float>(i % 4);
    float z = i < 4 ? -0.09f : 0.09f;
    item.productsPlaceHolderBox.emplace_back(
        Point("slot" + std::to_string(i), &shell.transform(), {x, -0.12f, z}).transform());
  }
  AddPrints(box, item, shell.transform());
  // Child 1: the lid, hinged at the back edge.
  auto& lid = Point("lid", &box.transform(), {0, kBoxSize.y, kBoxSize.z / 2});
  Block("flap", &lid.transform(), {0, 0.005f, -kBoxSize.z / 2}, {kBoxSize.x, 0.01f, kBoxSize.z},
        kTape, false);
  auto& clips = box.AddComponent<ClipPlayer>();
  clips.clips = {{"Open", 0.35f, {{"lid", true, {0, 0, 0}, {-115, 0, 0}}}},
                 {"Close", 0.35f, {{"lid", true, {-115, 0, 0}, {0, 0, 0}}}}};
  item.anim = Ref<ClipPlayer>(clips);
  // Child 2: the label: background, icon, name, count, the free offer's time.
  auto& label = MakeCanvas("Canvas", {400, 200});
  label.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  label.transform().SetParent(&box.transform(), false);
  label.transform().SetLocalPosition({0, kBoxSize.y / 2, -kBoxSize.z / 2 - 0.005f});
  label.transform().SetLocalScale({0.0011f, 0.0011f, 0.0011f});
  MakeImage("background", label.transform(), {{0, 0}, {1, 1}, {}, {}},
            Color::FromBytes(250, 246, 235));
  MakeImage("icon", label.transform(), {{0, 0.5f}, {0, 0.5f}, {90, 0}, {150, 150}}, Color::white());
  MakeText("name", label.transform(), {{0.45f, 0.5f}, {1, 1}, {}, {-10, 0}}, "", 40,
           Color::black());
  MakeText("count", label.transform(), {{0.45f, 0}, {1, 0.5f}, {}, {-10, 0}}, "", 56,
           Color::black());
  // A free box on offer shows the time it stays, where a delivered box shows its count.
  item.adsRemainingTimeText =
      Ref<Text>(MakeText("adsRemainingTimeText", label.transform(),
                         {{0.45f, 0}, {1, 0.5f}, {}, {-10, 0}}, "", 56, Color::black()));
  label.SetActive(false);
  // Child 3: the tutorial's pointer above the box.
  auto& pointer =
      Shape("pointer", &box.transform(), {0, 0.75f, 0}, Mesh::Cone(0.08f, 0.22f), Hex("#ffcf33"));
  pointer.transform().SetLocalEulerAngles({180, 0, 0});
  pointer.SetActive(false);
  return box;
}

void RegisterBoxTemplate() {
  Templates::Register(kBoxTemplate, BuildDeliveryBox);
}

}  // namespace cs::content
