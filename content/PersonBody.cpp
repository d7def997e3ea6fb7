#include "content/PersonBody.h"

#include <array>

#include "content/Art.h"

namespace cs::content {

namespace {

// What a person wears: a top and its sleeves' length, trousers or a skirt, and shoes.
struct Outfit {
  const char* top;
  const char* bottom;
  const char* shoes;
  bool longSleeves;
  bool skirt;
  bool hood;
};

constexpr std::array<Outfit, 6> kOutfits = {{
    {"#e76f51", "#2b2d42", "#3a2e2a", false, false, false},  // red tee, dark jeans
    {"#264653", "#c9b79c", "#6b4f3a", true, false, true},    // teal hoodie, chinos
    {"#e9c46a", "#3d5a80", "#f1f1f1", false, false, false},  // yellow tee, blue jeans
    {"#8d5a97", "#2f2f36", "#1d1d1f", true, true, false},    // plum jumper, black skirt
    {"#6a994e", "#5c4d3c", "#2b2b2b", true, false, false},   // green jacket, brown trousers
    {"#f1faee", "#457b9d", "#c0392b", false, true, false},   // white top, blue skirt
}};
constexpr std::array kSkins = {"#f1c27d", "#c68642", "#8d5524", "#ffdbac", "#e0ac69"};
constexpr std::array kHair = {"#2b1d14", "#6f4e37", "#d9b26f", "#a0a0a0",
                              "#111111", "#8c3b1e", "#4a3222"};
// Slim, average and broad: the torso's width and depth, and the waist's.
struct Build {
  float width, depth, belly;
};
constexpr std::array<Build, 3> kBuilds = {{{0.86f, 0.9f, 0}, {1, 1, 0}, {1.16f, 1.15f, 0.22f}}};

enum class Hair { Short, Long, Bun, Bald, Ponytail };

// Wraps i round the palette, so with 12 coats person 13 gets index 1.
template <size_t N>
Color Pick(const std::array<const char*, N>& colours, int i) {
  return Hex(colours[static_cast<size_t>(i) % N]);
}

// Rounded parts: a capsule, a sphere and a box, each one unit mesh scaled to size, so a crowd of
// every build draws in a few instanced batches.
MeshRef UnitCapsule() {
  return Mesh::Capsule(0.5f, 1, 8, 2);
}
MeshRef UnitSphere() {
  return Mesh::Sphere(0.5f, 10, 6);
}

GameObject& Rounded(const std::string& name, Transform& parent, MeshRef mesh, Vector3 centre,
                    Vector3 size, Color color) {
  auto& part = Shape(name, &parent, centre, std::move(mesh), color);
  part.transform().SetLocalScale(size);
  return part;
}

// A limb hanging from a joint at `at`: the joint turns, the limb follows. The limb is a capsule
// of the given thickness and length, and the lower part may be of another colour (bare arms).
Transform& Limb(const std::string& name, Transform& parent, Vector3 at, float thick, float length,
                Color upper, Color lower, float split = 1) {
  auto& joint = Point(name, &parent, at);
  if (split >= 1) {
    Rounded(name + "Limb", joint.transform(), UnitCapsule(), {0, -length / 2, 0},
            {thick, length, thick}, upper);
  } else {
    float up = length * split;
    Rounded(name + "Limb", joint.transform(), UnitCapsule(), {0, -up / 2, 0},
            {thick * 1.08f, up + thick * 0.3f, thick * 1.08f}, upper);
    Rounded(name + "Fore", joint.transform(), UnitCapsule(), {0, -up - (length - up) / 2, 0},
            {thick * 0.88f, length - up + thick * 0.2f, thick * 0.88f}, lower);
  }
  return joint.transform();
}

void BuildHead(Transform& neck, int n, Color skin) {
  Color hair = Pick(kHair, n * 3 + 1);
  auto style = static_cast<Hair>((n * 7 + n / 6) % 5);
  Rounded("neckPart", neck, UnitCapsule(), {0, 0.03f, 0}, {0.08f, 0.1f, 0.08f}, skin);
  Rounded("head", neck, UnitSphere(), {0, 0.15f, 0}, {0.2f, 0.24f, 0.22f}, skin);
  // The face looks along +z: eyes, brows, a nose and a mouth.
  Color dark = Hex("#1d1b1a");
  for (float side : {-1.f, 1.f}) {
    Rounded("eye", neck, UnitSphere(), {side * 0.042f, 0.17f, 0.1f}, {0.03f, 0.032f, 0.02f},
            Hex("#f7f4ef"));
    Rounded("pupil", neck, UnitSphere(), {side * 0.042f, 0.17f, 0.109f}, {0.016f, 0.018f, 0.01f},
            dark);
    BodyPart("brow", neck, {side * 0.044f, 0.2f, 0.104f}, {0.04f, 0.008f, 0.01f}, hair);
  }
  Rounded("nose", neck, UnitSphere(), {0, 0.14f, 0.112f}, {0.03f, 0.04f, 0.03f}, skin);
  BodyPart("mouth", neck, {0, 0.1f, 0.1f}, {0.05f, 0.01f, 0.01f}, Hex("#8e4a49"));
  if (style != Hair::Bald)
    Rounded("hair", neck, UnitSphere(), {0, 0.19f, -0.012f}, {0.215f, 0.2f, 0.23f}, hair);
  else
    Rounded("cap", neck, UnitSphere(), {0, 0.22f, 0}, {0.21f, 0.13f, 0.23f}, Hex("#1e3a5f"));
  if (style == Hair::Long)
    Rounded("hairBack", neck, UnitCapsule(), {0, 0.1f, -0.07f}, {0.2f, 0.26f, 0.09f}, hair);
  if (style == Hair::Bun)
    Rounded("bun", neck, UnitSphere(), {0, 0.29f, -0.06f}, {0.09f, 0.09f, 0.09f}, hair);
  if (style == Hair::Ponytail)
    Rounded("ponytail", neck, UnitCapsule(), {0, 0.12f, -0.13f}, {0.06f, 0.18f, 0.06f}, hair);
}

}  // namespace

PersonBuild PersonBuildOf(int n) {
  // Heights from 1.55 m to 1.90 m; the width of a person's volume stays with their build.
  return {1.55f + 0.0875f * static_cast<float>(n % 5), 0.24f + 0.02f * static_cast<float>(n % 3)};
}

GameObject& BodyPart(const std::string& name, Transform& parent, Vector3 center, Vector3 size,
                     Color color) {
  auto& part = Shape(name, &parent, center, Mesh::Box(Vector3::one()), color);
  part.transform().SetLocalScale(size);
  return part;
}

PersonBody BuildPersonBody(GameObject& person, int n, CustomerRig& rig) {
  PersonBuild build = PersonBuildOf(n);
  const Outfit& outfit = kOutfits[static_cast<size_t>(n) % kOutfits.size()];
  const Build& shape = kBuilds[static_cast<size_t>(n) % kBuilds.size()];
  // Everything drawn hangs from the figure, which the rig may turn on its own.
  Transform& root = Point("figure", &person.transform(), {}).transform();
  rig.figure = Ref<Transform>(root);
  float height = build.height, width = 2 * build.radius - 0.1f;
  float leg = height * 0.46f, torso = height * 0.32f, arm = height * 0.34f;
  Color top = Hex(outfit.top), bottom = Hex(outfit.bottom), shoes = Hex(outfit.shoes);
  Color skin = Pick(kSkins, n + n / 5);
  Color legColour = outfit.skirt ? skin : bottom;
  rig.leftHip =
      Ref<Transform>(Limb("leftHip", root, {-0.09f, leg, 0}, 0.13f, leg, legColour, legColour));
  rig.rightHip =
      Ref<Transform>(Limb("rightHip", root, {0.09f, leg, 0}, 0.13f, leg, legColour, legColour));
  for (const Ref<Transform>& hip : {rig.leftHip, rig.rightHip})
    Rounded("shoe", *hip, UnitSphere(), {0, -leg + 0.04f, 0.05f}, {0.11f, 0.08f, 0.22f}, shoes);
  // The torso: a capsule of the top's colour over a hip piece of the trousers' or the skirt's.
  float w = width * shape.width, d = 0.24f * shape.depth;
  Rounded("torso", root, UnitCapsule(), {0, leg + torso * 0.55f, 0}, {w, torso * 1.05f, d}, top);
  if (outfit.skirt)
    Rounded("skirt", root, Mesh::Cone(0.5f, 1, 12), {0, leg - 0.1f, 0},
            {w * 1.25f, 0.34f, d * 1.3f}, bottom);
  else
    Rounded("hips", root, UnitCapsule(), {0, leg + 0.02f, 0}, {w * 0.95f, 0.2f, d * 0.95f}, bottom);
  if (shape.belly > 0)
    Rounded("belly", root, UnitSphere(), {0, leg + torso * 0.35f, d * 0.2f},
            {w * 0.82f, torso * 0.5f, d + shape.belly * 0.2f}, top);
  if (outfit.hood)
    Rounded("hood", root, UnitSphere(), {0, leg + torso * 0.98f, -d * 0.42f},
            {w * 0.6f, 0.12f, 0.12f}, top);
  Vector3 shoulder{width / 2 + 0.05f, leg + torso * 0.95f, 0};
  Rounded("shoulders", root, UnitCapsule(), {0, shoulder.y - 0.02f, 0},
          {2 * shoulder.x + 0.04f, 0.12f, d * 0.9f}, top);
  float split = outfit.longSleeves ? 1 : 0.42f;
  Transform& left =
      Limb("leftShoulder", root, {-shoulder.x, shoulder.y, 0}, 0.1f, arm, top, skin, split);
  Transform& right = Limb("rightShoulder", root, shoulder, 0.1f, arm, top, skin, split);
  rig.leftShoulder = Ref<Transform>(left);
  rig.rightShoulder = Ref<Transform>(right);
  for (Transform* hand : {&left, &right})
    Rounded("hand", *hand, UnitSphere(), {0, -arm - 0.03f, 0}, {0.085f, 0.1f, 0.07f}, skin);
  auto& neck = Point("neck", &root, {0, leg + torso, 0});
  rig.neck = Ref<Transform>(neck.transform());
  BuildHead(neck.transform(), n, skin);
  return {&left, &right, arm};
}

}  // namespace cs::content
