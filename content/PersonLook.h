#pragma once
// How a person is drawn in the store's low-poly style: a coat-coloured capsule body and a round
// head, a little taller or shorter, broader or slimmer by their number. Anyone who walks the scene
// (a pedestrian, a customer) can be made with it.
#include <string>

#include "platform/scene/GameObject.h"

namespace cs::content {

struct PersonLook {
  float height = 1.7f;
  float radius = 0.26f;  // of the body, for the agent that walks it
};

// The look of person number `n`: its build and colours follow from n.
PersonLook PersonLookOf(int n);
// A person object under parent, feet at its origin, drawn with look n.
GameObject& MakePerson(const std::string& name, Transform* parent, int n);

}  // namespace cs::content
