/*
 * Makes a simple person from two capsules and a sphere, with build and colours worked out from one
 * number; the capsules scale with the build, while the head keeps its radius of 0.13 and only
 * moves up or down.
 */
#include "content/PersonLook.h"

#include <array>

#include "content/Art.h"

namespace cs::content {

namespace {

constexpr std::array kCoats = {"#e76f51", "#264653", "#e9c46a", "#8d5a97", "#3a86ff", "#6a994e",
                               "#bc4749", "#ff8fab", "#577590", "#f4a261", "#118ab2", "#a8763e"};
constexpr std::array kTrousers = {"#2b2d42", "#3d405b", "#5c4033", "#1d3557", "#495057"};
constexpr std::array kSkins = {"#f1c27d", "#c68642", "#8d5524", "#ffdbac", "#e0ac69"};

// Wraps n round the palette. The callers' offsets start each palette elsewhere: person 0 takes
// coat 0, trousers 1 and skin 2.
const char* Pick(const auto& palette, int n) {
  return palette[static_cast<size_t>(n) % palette.size()];
}

}  // namespace

PersonLook PersonLookOf(int n) {
  PersonLook look;
  look.height = 1.6f + 0.05f * static_cast<float>(n % 5);
  look.radius = 0.24f + 0.02f * static_cast<float>(n % 3);
  return look;
}

GameObject& MakePerson(const std::string& name, Transform* parent, int n) {
  PersonLook look = PersonLookOf(n);
  float h = look.height, r = look.radius;
  auto& person = GameObject::Create(name, parent);
  // Legs, then the coat over the upper body, then the head.
  Shape("legs", &person.transform(), {0, h * 0.24f, 0}, Mesh::Capsule(r * 0.8f, h * 0.48f),
        Hex(Pick(kTrousers, n + 1)));
  Shape("body", &person.transform(), {0, h * 0.58f, 0}, Mesh::Capsule(r, h * 0.44f),
        Hex(Pick(kCoats, n)));
  Shape("head", &person.transform(), {0, h * 0.88f, 0}, Mesh::Sphere(0.13f),
        Hex(Pick(kSkins, n + 2)));
  return person;
}

}  // namespace cs::content
