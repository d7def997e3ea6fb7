// The delivery box: a cardboard body holding eight slots, a lid that opens, a label with the
// product's icon, name and count, and a pointer used by the tutorial.
#include "content/Art.h"
#include "content/HudBuilder.h"
#include "content/StoreContent.h"
#include "floor/InteractableObjects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Outline.h"
#include "platform/scene/Templates.h"

namespace cs::content {

namespace {
const Color kCardboard = Hex("#c9995e");
const Color kTape = Hex("#e8d9b0");
constexpr Vector3 kBoxSize{0.56f, 0.34f, 0.42f};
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
