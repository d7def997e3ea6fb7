#include "content/ArtStore.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/Art.h"
#include "content/ProductLooksLabel.h"
#include "core/SkyCycle.h"
#include "platform/render/CanvasText.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/Runtime.h"

namespace cs::content {

namespace {

constexpr float kLampsFrom = 20;  // o'clock
const Color kLampGlow = Color(1.f, 0.93f, 0.78f);
const Color kSkirting = Hex("#4b4f54");
const Color kPanel = Hex("#d9cdb4");
const Color kRail = Hex("#3f6e8c");

Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, 1};
}

// A drawn-only box: no collider, casts no shadow (trim a few centimetres deep).
GameObject& Trim(const std::string& name, Transform* parent, Vector3 centre, Vector3 size,
                 Color c) {
  auto& go = Block(name, parent, centre, size, c, false);
  go.GetComponent<MeshRenderer>()->castShadows = false;
  return go;
}

// Square tiles of two tones with a grout line, 2 x 2 tiles to the texture.
TextureRef FloorTiles() {
  static TextureRef tiles = Texture::Create("FloorTiles", 128, 128, [](int x, int y) {
    int tx = x / 64, ty = y / 64, ix = x % 64, iy = y % 64;
    if (ix < 2 || iy < 2) return Color(0.55f, 0.53f, 0.5f);
    bool light = (tx + ty) % 2 == 0;
    // A faint speckle so a large floor does not look printed.
    float speckle = static_cast<float>((x * 73 + y * 151) % 17) / 17.f * 0.03f;
    return light ? Color(0.85f - speckle, 0.83f - speckle, 0.79f - speckle)
                 : Color(0.76f - speckle, 0.73f - speckle, 0.68f - speckle);
  });
  return tiles;
}

void TiledFloor(const std::string& name, Transform& parent, Vector2 lo, Vector2 hi) {
  float w = hi.x - lo.x, d = hi.y - lo.y;
  auto mat = Material::Textured(FloorTiles(), Color::white(), name);
  mat->mainTextureScale = {w / 1.2f, d / 1.2f};
  auto& floor = GameObject::Create(name, &parent);
  floor.transform().SetLocalPosition({(lo.x + hi.x) / 2, 0.004f, (lo.y + hi.y) / 2});
  AttachMesh(floor, Mesh::Plane(w, d), mat).castShadows = false;
}

// Skirting, a panelled dado and its rail along one wall's inside face, from a to b (on the
// floor), the face looking along `inward`.
void WallFinish(Transform& parent, Vector3 a, Vector3 b, Vector3 inward, bool panels) {
  Vector3 along = b - a;
  float length = along.magnitude();
  if (length < 0.05f) return;
  Vector3 mid = (a + b) * 0.5f;
  bool alongX = std::abs(along.x) > std::abs(along.z);
  auto size = [&](float h, float deep) {
    return alongX ? Vector3{length, h, deep} : Vector3{deep, h, length};
  };
  Trim("skirting", &parent, mid + inward * 0.02f + Vector3{0, 0.06f, 0}, size(0.12f, 0.04f),
       kSkirting);
  if (!panels) return;
  Trim("dado", &parent, mid + inward * 0.012f + Vector3{0, 0.6f, 0}, size(0.96f, 0.024f), kPanel);
  Trim("rail", &parent, mid + inward * 0.025f + Vector3{0, 1.1f, 0}, size(0.05f, 0.05f), kRail);
  // Upright battens split the dado into panels.
  int count = std::max(1, static_cast<int>(length / 0.9f));
  for (int k = 1; k < count; ++k) {
    Vector3 at = a + along * (static_cast<float>(k) / static_cast<float>(count));
    Trim("batten", &parent, at + inward * 0.026f + Vector3{0, 0.6f, 0},
         alongX ? Vector3{0.04f, 0.96f, 0.03f} : Vector3{0.03f, 0.96f, 0.04f}, kRail);
  }
}

// The name over the door, white on the trim colour; glows from within at night.
MaterialRef SignMaterial() {
  TextureRef sign = Texture::Create("ShopSign", 512, 96, [](int x, int y) {
    static std::unique_ptr<SpriteCanvas> canvas;
    if (!canvas) {
      canvas = std::make_unique<SpriteCanvas>(512, 96);
      canvas->Clear(kRail);
      canvas->FillRect({6, 6, 500, 3}, Color(0.95f, 0.85f, 0.45f));
      canvas->FillRect({6, 87, 500, 3}, Color(0.95f, 0.85f, 0.45f));
      if (const FontFace* bold = PaintFace()) {
        const FontFace& face = *bold;
        const char* text = "CORNER SHOP";
        float size = FitCanvasText(face, text, 460, 64);
        float w = CanvasTextWidth(face, text, size);
        PaintCanvasText(*canvas, face, text, {(512 - w) / 2, 48 - size * 0.36f}, size,
                        Color(0.99f, 0.97f, 0.9f));
      }
    }
    Color c = canvas->GetPixel(x, y);
    if (x == 511 && y == 95) canvas.reset();
    return c;
  });
  return Material::Textured(sign, Color::white(), "ShopSign");
}

// The lamps' light and glow follow the hour; they fade in over a couple of seconds.
class StoreLamps : public Component {
 public:
  Ref<SkyCycle> sky;
  std::vector<Ref<Light>> rooms;
  MaterialRef glow, sign;
  float level = 0;

  void LateUpdate() override {
    Light* sun = sky ? sky->directionalLight.get() : nullptr;
    int hour = sky && sky->storeClock ? sky->storeClock->clockHours : 12;
    float target = LampsOn(sun ? sun->intensity : 1, hour) ? 1.f : 0.f;
    level += std::clamp(target - level, -Time::deltaTime(), Time::deltaTime());
    for (const Ref<Light>& r : rooms)
      if (r) r->intensity = 0.95f * level;
    if (glow) glow->emissionColor = Scaled(kLampGlow, 0.25f + 0.75f * level);
    if (sign) sign->emissionColor = Scaled(Color(0.55f, 0.55f, 0.55f), level);
  }
};

Light& RoomLight(Transform& parent, const char* name, Vector3 centre, Vector3 size) {
  auto& go = GameObject::Create(name, &parent);
  go.transform().SetPosition(centre);
  auto& light = go.AddComponent<Light>();
  light.type = LightType::Room;
  light.roomSize = size;
  light.color = kLampGlow;
  light.intensity = 0;
  light.shadows = LightShadows::None;
  return light;
}

void Lamp(Transform& parent, Vector3 at, const MaterialRef& glow) {
  Trim("lampHousing", &parent, at + Vector3{0, 0.03f, 0}, {1.34f, 0.06f, 0.52f}, kSkirting);
  auto& diffuser = GameObject::Create("lampDiffuser", &parent);
  diffuser.transform().SetLocalPosition(at - Vector3{0, 0.005f, 0});
  AttachMesh(diffuser, Mesh::Box({1.24f, 0.02f, 0.42f}), glow).castShadows = false;
}

void DressCounter(Transform& desk) {
  // The belt under the products laid on the desk, between its rails, ending in a roller.
  Trim("conveyorBelt", &desk, {-0.36f, 1.046f, 0.05f}, {1.62f, 0.012f, 0.56f}, Hex("#1f2124"));
  for (float z : {-0.245f, 0.345f})
    Trim("conveyorRail", &desk, {-0.36f, 1.06f, z}, {1.62f, 0.03f, 0.03f}, Hex("#9aa3aa"));
  for (float x = -1.1f; x < 0.4f; x += 0.18f)
    Trim("beltSeam", &desk, {x, 1.0525f, 0.05f}, {0.012f, 0.002f, 0.54f}, Hex("#34373b"));
  // The till beyond the scanner: a base with its cash drawer, a keypad and a screen.
  Trim("tillBase", &desk, {1.0f, 1.1f, -0.18f}, {0.38f, 0.12f, 0.36f}, Hex("#2b2e33"));
  Trim("tillDrawer", &desk, {1.0f, 1.08f, -0.365f}, {0.34f, 0.06f, 0.01f}, Hex("#474c53"));
  Trim("tillKeys", &desk, {1.0f, 1.165f, -0.24f}, {0.26f, 0.012f, 0.16f}, Hex("#c9ced3"));
  auto& screen =
      Trim("tillScreen", &desk, {1.0f, 1.3f, -0.06f}, {0.3f, 0.2f, 0.02f}, Hex("#1b262c"));
  screen.transform().SetLocalEulerAngles({-15, 0, 0});
  auto& glass = GameObject::Create("tillDisplay", &screen.transform());
  glass.transform().SetLocalPosition({0, 0, -0.011f});
  auto display = Material::Create(Hex("#2a6f97"), "TillDisplay");
  display->emissionColor = Color(0.1f, 0.35f, 0.5f);
  AttachMesh(glass, Mesh::Box({0.26f, 0.16f, 0.002f}), display).castShadows = false;
  Trim("tillStand", &desk, {1.0f, 1.2f, -0.04f}, {0.04f, 0.1f, 0.04f}, Hex("#2b2e33"));
}

}  // namespace

bool LampsOn(float sunIntensity, int hour) {
  return sunIntensity <= 0 || hour >= kLampsFrom;
}

void DressStore(const StoreLayout& s, Transform& fittings, const Ref<SkyCycle>& sky) {
  if (!Presentation::drawn()) return;
  Transform& root = GameObject::Create("StoreFinish").transform();
  float x0 = s.floorMin.x, x1 = s.floorMax.x, z0 = s.floorMin.y, z1 = s.floorMax.y;
  float e0 = s.expansionMin.x, e1 = s.expansionMax.x, f0 = s.expansionMin.y, f1 = s.expansionMax.y,
        h = s.wallHeight;
  TiledFloor("StoreTiles", root, s.floorMin, s.floorMax);
  TiledFloor("ExpansionTiles", root, s.expansionMin, s.expansionMax);
  // The store's walls: back, left, the right around its opening, the front's solid pieces.
  WallFinish(root, {x0, 0, z1}, {x1, 0, z1}, {0, 0, -1}, true);
  WallFinish(root, {x0, 0, z0}, {x0, 0, z1}, {1, 0, 0}, true);
  WallFinish(root, {x1, 0, z0}, {x1, 0, s.expansionOpening.x}, {-1, 0, 0}, true);
  WallFinish(root, {x1, 0, s.expansionOpening.y}, {x1, 0, z1}, {-1, 0, 0}, true);
  std::vector<Vector2> gaps = s.windows;
  gaps.push_back({s.entranceX - s.entranceWidth / 2, s.entranceX + s.entranceWidth / 2});
  std::sort(gaps.begin(), gaps.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
  float at = x0;
  for (Vector2 g : gaps) {
    WallFinish(root, {at, 0, z0}, {g.x, 0, z0}, {0, 0, 1}, false);
    at = g.y;
  }
  WallFinish(root, {at, 0, z0}, {x1, 0, z0}, {0, 0, 1}, false);
  // The expansion's walls and a ceiling of its own.
  WallFinish(root, {e0, 0, f1}, {e1, 0, f1}, {0, 0, -1}, true);
  WallFinish(root, {e1, 0, f0}, {e1, 0, f1}, {-1, 0, 0}, true);
  WallFinish(root, {e0, 0, f0}, {e1, 0, f0}, {0, 0, 1}, true);
  Trim("ExpansionCeiling", &root, {(e0 + e1) / 2, h + 0.05f, (f0 + f1) / 2},
       {e1 - e0, 0.1f, f1 - f0}, Hex("#f1ebe0"));
  // A frieze under the ceiling all round the store.
  Trim("frieze", &root, {(x0 + x1) / 2, h - 0.15f, z1 - 0.02f}, {x1 - x0, 0.1f, 0.04f}, kRail);
  Trim("frieze", &root, {x0 + 0.02f, h - 0.15f, (z0 + z1) / 2}, {0.04f, 0.1f, z1 - z0}, kRail);

  // The sign over the entrance, on the fascia's street side.
  auto& sign = GameObject::Create("ShopSign", &root);
  sign.transform().SetLocalPosition({s.entranceX, h + 0.3f, z0 - 0.27f});
  // A plane stood up to face the street (-z), its far edge on top.
  sign.transform().SetLocalEulerAngles({-90, 0, 0});
  MaterialRef signMat = SignMaterial();
  AttachMesh(sign, Mesh::Plane(3.6f, 0.62f), signMat).castShadows = false;

  // Ceiling lamps: the store's own panels take the lamp glow, and the expansion gets its own.
  auto glow = Material::Create(Color(1, 0.98f, 0.92f), "LampGlow");
  if (GameObject* store = GameObject::Find("Store"))
    for (int k = 0; k < store->transform().childCount(); ++k) {
      GameObject& child = store->transform().GetChild(k).gameObject();
      if (child.name() != "CeilingLight") continue;
      if (auto* r = child.GetComponent<MeshRenderer>()) r->sharedMaterial = glow;
      Trim("lampHousing", &root, child.transform().position() + Vector3{0, 0.035f, 0},
           {1.34f, 0.05f, 0.52f}, kSkirting);
    }
  for (float x = e0 + 1.5f; x < e1; x += 3)
    for (float z = f0 + 3; z < f1 - 1; z += 5) Lamp(root, {x, h - 0.02f, z}, glow);
  auto& lamps = root.gameObject().AddComponent<StoreLamps>();
  lamps.sky = sky;
  lamps.glow = glow;
  lamps.sign = signMat;
  lamps.rooms.emplace_back(RoomLight(root, "StoreLamps", {(x0 + x1) / 2, h / 2, (z0 + z1) / 2},
                                     {x1 - x0, h + 0.3f, z1 - z0}));
  lamps.rooms.emplace_back(RoomLight(root, "ExpansionLamps", {(e0 + e1) / 2, h / 2, (f0 + f1) / 2},
                                     {e1 - e0, h + 0.3f, f1 - f0}));

  if (Transform* desk = fittings.Find("Desk")) DressCounter(*desk);
}

void DressFridge(Transform& unit, float width, float height, float depth) {
  if (!Presentation::drawn()) return;
  // A cold white back panel and a strip lamp under the top, both glowing.
  auto& back = GameObject::Create("fridgeBackLight", &unit);
  back.transform().SetLocalPosition({0, height / 2, -depth / 2 + 0.085f});
  auto panel = Material::Create(Hex("#dff3ff"), "FridgeBackLight");
  panel->emissionColor = Color(0.3f, 0.38f, 0.42f);
  AttachMesh(back, Mesh::Box({width - 0.14f, height - 0.3f, 0.01f}), panel).castShadows = false;
  auto& strip = GameObject::Create("fridgeLamp", &unit);
  strip.transform().SetLocalPosition({0, height - 0.06f, depth / 2 - 0.08f});
  auto lamp = Material::Create(Color::white(), "FridgeLamp");
  lamp->emissionColor = Color(0.85f, 0.95f, 1.f);
  AttachMesh(strip, Mesh::Box({width - 0.16f, 0.025f, 0.05f}), lamp).castShadows = false;
  Trim("fridgeHeader", &unit, {0, height - 0.02f, depth / 2 + 0.005f}, {width, 0.12f, 0.02f},
       Hex("#2d6fd6"));
}

}  // namespace cs::content
