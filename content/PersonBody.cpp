/*
 * Assembles a person from scaled boxes and a scaled sphere hung on unscaled joints.
 * BuildPersonBody takes its proportions from PersonBuildOf and its colours from the palettes by
 * person number, and fills the caller's rig with the joints to turn. It returns the shoulders and
 * the arm length so that the caller can hang things from the hands. Nothing here is random, so the
 * same number gives the same person again.
 */
#include "content/PersonBody.h"

#include <array>

#include "content/Art.h"

namespace cs::content {

namespace {

constexpr std::array kCoats = {"#e76f51", "#264653", "#e9c46a", "#8d5a97", "#3a86ff", "#6a994e",
                               "#bc4749", "#ff8fab", "#577590", "#f4a261", "#118ab2", "#a8763e"};

constexpr std::array kSkins = {"#f1c27d", "#c68642", "#8d5524", "#ffdbac", "#e0ac69"};
constexpr std::array kTrousers = {"#2b2d42", "#5c4d3c", "#3d5a80", "#6b705c"};
constexpr std::array kHair = {"#2b1d14", "#6f4e37", "#d9b26f", "#a0a0a0",
                              "#111111", "#8c3b1e", "#4a3222"};

// Wraps i round the palette, so with 12 coats person 13 gets index 1.
template <size_t N>
Color Pick(const std::array<const char*, N>& colours, int i) {
  return Hex(colours[static_cast<size_t>(i) % N]);
}

// A limb hanging from a joint at `at`: the joint turns, the limb follows.
Transform& Limb(const std::string& name, Transform& parent, Vector3 at, Vector3 size, Color color) {
  auto& joint = Point(name, &parent, at);
  BodyPart(name + "Limb", joint.transform(), {0, -size.y / 2, 0}, size, color);
  return joint.transform();
}

}  // namespace

// Heights cycle over five steps and radii over three, so a build comes back after 15 people;
// person 7 is 1.7 tall with a radius of 0.26.
PersonBuild PersonBuildOf(int n) {
  return {1.6f + 0.05f * static_cast<float>(n % 5), 0.24f + 0.02f * static_cast<float>(n % 3)};
}

GameObject& BodyPart(const std::string& name, Transform& parent, Vector3 center, Vector3 size,
                     Color color) {
  auto& part = Shape(name, &parent, center, Mesh::Box(Vector3::one()), color);
  part.transform().SetLocalScale(size);
  return part;
}

PersonBody BuildPersonBody(GameObject& person, int n, CustomerRig& rig) {
  PersonBuild build = PersonBuildOf(n);
  Transform& root = person.transform();
  // The shoulders sit at width / 2 + 0.05, which is the radius again, so the 0.1 wide arms just
  // touch the torso's sides.
  float height = build.height, width = 2 * build.radius - 0.1f;
  float leg = height * 0.46f, torso = height * 0.32f, arm = height * 0.34f;
  // Height and skin both cycle by five; adding n / 5 shifts the skin each round, so persons 0 and
  // 5 share a height but not a skin.
  Color coat = Pick(kCoats, n), skin = Pick(kSkins, n + n / 5);
  rig.leftHip = Ref<Transform>(
      Limb("leftHip", root, {-0.09f, leg, 0}, {0.13f, leg, 0.16f}, Pick(kTrousers, n)));
  rig.rightHip = Ref<Transform>(
      Limb("rightHip", root, {0.09f, leg, 0}, {0.13f, leg, 0.16f}, Pick(kTrousers, n)));
  BodyPart("torso", root, {0, leg + torso / 2, 0}, {width, torso, 0.24f}, coat);
  Vector3 shoulder{width / 2 + 0.05f, leg + torso * 0.95f, 0};
  Transform& left =
      Limb("leftShoulder", root, {-shoulder.x, shoulder.y, 0}, {0.1f, arm, 0.1f}, coat);
  Transform& right = Limb("rightShoulder", root, shoulder, {0.1f, arm, 0.1f}, coat);
  rig.leftShoulder = Ref<Transform>(left);
  rig.rightShoulder = Ref<Transform>(right);
  for (Transform* hand : {&left, &right})
    BodyPart("hand", *hand, {0, -arm - 0.04f, 0}, {0.09f, 0.09f, 0.09f}, skin);
  auto& neck = Point("neck", &root, {0, leg + torso, 0});
  rig.neck = Ref<Transform>(neck.transform());
  // The head is the unit sphere (radius 0.5) scaled to a radius of 0.12.
  auto& head = Shape("head", &neck.transform(), {0, 0.15f, 0}, Mesh::Sphere(0.5f), skin);
  head.transform().SetLocalScale(Vector3::one() * 0.24f);
  BodyPart("hair", neck.transform(), {0, 0.24f, -0.02f}, {0.23f, 0.07f, 0.22f}, Pick(kHair, n));
  BodyPart("nose", neck.transform(), {0, 0.14f, 0.12f}, {0.03f, 0.04f, 0.04f}, skin);
  return {&left, &right, arm};
}

}  // namespace cs::content
