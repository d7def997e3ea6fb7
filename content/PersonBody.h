#pragma once
// The body every person in the scene is drawn with (a customer, a pedestrian): rounded legs, a
// torso, arms, hands and a head with hair and a face, in one of six outfits and three builds,
// facing +z, turned at the hips, shoulders and neck by a CustomerRig. Every part is one of a few
// unit meshes (a capsule, a sphere, a box, a cone) scaled by its transform and coloured by its
// material, so a crowd of people of all builds draws in a handful of instanced batches.
#include <string>

#include "content/CustomerRig.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace cs::content {

struct PersonBuild {
  float height = 1.6f;
  float radius = 0.24f;  // of the body, for the agent or the capsule around it
};

// Builds vary with the person's number: taller, shorter, broader.
PersonBuild PersonBuildOf(int n);

struct PersonBody {
  Transform* leftShoulder = nullptr;
  Transform* rightShoulder = nullptr;
  float arm = 0;  // shoulder to wrist, the hands hang below
};

// Person n's body under person, its joints handed to rig.
PersonBody BuildPersonBody(GameObject& person, int n, CustomerRig& rig);

// A box of `size` centred at `center`, drawn with the shared unit box scaled to size. Its
// children are scaled with it: things hung from a part hang from its joint instead.
GameObject& BodyPart(const std::string& name, Transform& parent, Vector3 center, Vector3 size,
                     Color color);

}  // namespace cs::content
