/*
 * Builds the store's cashiers from blocks: one who stands behind the desk and two candidates for
 * the job, one paid in cash and one through an advertisement. All three share the same body
 * builder, start inactive and are wired to the duty object on the game manager, which receives
 * references to each of them. The candidates also get a walking agent, a trigger, a badge and
 * points to walk between, and are linked to each other once both exist. The manager's cashier must
 * be set before this runs, because it is written through.
 */
#include "content/StoreCashiers.h"

#include <string>
#include <vector>

#include "content/Art.h"
#include "content/CustomerRig.h"
#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "content/StoreLayout.h"
#include "customers/Cashier.h"
#include "customers/StandingCashier.h"
#include "game/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace cs::content {

namespace {

constexpr float kHeight = 1.75f;
constexpr float kRadius = 0.26f;
// What the cash candidate asks for a whole day at the desk.
constexpr float kCashierPrice = 150;
const Color kSkin = Hex("#e0ac69");
const Color kApron = Hex("#f4f1de");
const Color kTrousers = Hex("#2b2d42");
const Color kHair = Hex("#3b2a1e");

// What differs between the two candidates; the rest of their set-up is shared in Candidate.
struct CandidateLook {
  const char* name;
  const char* shirt;
  const char* icon;  // what the badge over the head says
  Color iconColour;
  Vector3 start, spot;
  float spotYaw;
};

// A limb hanging from a joint at `at`: the joint turns, the limb follows.
Transform& Limb(const std::string& name, Transform& parent, Vector3 at, Vector3 size, Color color,
                std::vector<Ref<MeshRenderer>>* shirt = nullptr) {
  // The block is centred half its length below the joint, so its top end sits at the pivot and
  // turning the joint swings it from there.
  auto& joint = Point(name, &parent, at);
  auto& limb = Block(name + "Limb", &joint.transform(), {0, -size.y / 2, 0}, size, color, false);
  if (shirt) shirt->emplace_back(limb.GetComponent<MeshRenderer>());
  return joint.transform();
}

// A person built as the customers are (legs, torso, arms and head on the customers' rig, which
// swings them as it walks), in the store's apron over its own shirt, facing +z. The shirt's
// pieces are handed back: the standing cashier wears the hired candidate's.
GameObject& Person(const std::string& name, Transform* parent, Color shirt,
                   std::vector<Ref<MeshRenderer>>& shirtParts) {
  auto& person = GameObject::Create(name, parent);
  Transform& root = person.transform();
  auto& rig = person.AddComponent<CustomerRig>();
  // Legs and torso together put the neck at 0.78 * 1.75 = 1.365. The hips sit at the same height
  // as the legs are long, so the feet just touch y = 0; change both together.
  float leg = kHeight * 0.46f, torso = kHeight * 0.32f, arm = kHeight * 0.34f;
  float width = 2 * kRadius - 0.1f;
  rig.leftHip =
      Ref<Transform>(Limb("leftHip", root, {-0.09f, leg, 0}, {0.13f, leg, 0.16f}, kTrousers));
  rig.rightHip =
      Ref<Transform>(Limb("rightHip", root, {0.09f, leg, 0}, {0.13f, leg, 0.16f}, kTrousers));
  auto& body = Block("torso", &root, {0, leg + torso / 2, 0}, {width, torso, 0.24f}, shirt, false);
  // Parts are added in the order torso, left arm, right arm; the trousers, apron and skin are left
  // out so that a change of shirt does not touch them.
  shirtParts.emplace_back(body.GetComponent<MeshRenderer>());
  // The torso's front is at z = 0.12 and the apron spans 0.115 to 0.135, so it shows in front of
  // the shirt without a gap.
  Block("apron", &root, {0, leg + torso * 0.35f, 0.125f}, {width * 0.8f, torso * 0.9f, 0.02f},
        kApron, false);
  // With a width of 0.42 the shoulder joints are 0.26 from the middle; an arm 0.1 thick then
  // starts at 0.21, exactly at the torso's side.
  Vector3 shoulder{width / 2 + 0.05f, leg + torso * 0.95f, 0};
  Transform& left = Limb("leftShoulder", root, {-shoulder.x, shoulder.y, 0}, {0.1f, arm, 0.1f},
                         shirt, &shirtParts);
  Transform& right = Limb("rightShoulder", root, shoulder, {0.1f, arm, 0.1f}, shirt, &shirtParts);
  rig.leftShoulder = Ref<Transform>(left);
  rig.rightShoulder = Ref<Transform>(right);
  // Hands hang from the shoulder joints and swing with the arms. They overlap the arm's end by
  // 0.005, which hides the seam.
  for (Transform* hand : {&left, &right})
    Block("hand", hand, {0, -arm - 0.04f, 0}, {0.09f, 0.09f, 0.09f}, kSkin, false);
  auto& neck = Point("neck", &root, {0, leg + torso, 0});
  rig.neck = Ref<Transform>(neck.transform());
  Shape("head", &neck.transform(), {0, 0.15f, 0}, Mesh::Sphere(0.12f), kSkin);
  Block("hair", &neck.transform(), {0, 0.24f, -0.02f}, {0.23f, 0.07f, 0.22f}, kHair, false);
  Block("nose", &neck.transform(), {0, 0.14f, 0.12f}, {0.03f, 0.04f, 0.04f}, kSkin, false);
  auto& anim = person.AddComponent<Animator>();
  // The states go in before the rig is given the animator.
  AddCustomerStates(anim);
  rig.anim = Ref<Animator>(anim);
  return person;
}

// A small world-space badge over the head; the candidate keeps it turned to the camera.
GameObject& HireIcon(Transform& head, const CandidateLook& look) {
  // A canvas of 200 units at a scale of 0.0025 is 0.5 across in the world. `head` receives the
  // person's root, so the badge's height of 1.75 + 0.45 = 2.2 is measured from the feet.
  auto& icon = MakeCanvas("hireImage", {200, 200});
  icon.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  icon.transform().SetParent(&head, false);
  icon.transform().SetLocalPosition({0, kHeight + 0.45f, 0});
  icon.transform().SetLocalScale({0.0025f, 0.0025f, 0.0025f});
  auto& disc =
      MakeImage("hireImageDisc", icon.transform(), {{0, 0}, {1, 1}, {}, {}}, look.iconColour);
  MakeText("hireImageText", disc.transform(), {{0, 0}, {1, 1}, {}, {}}, look.icon, 96,
           Color::white());
  icon.SetActive(false);
  return icon;
}

// Makes the candidate together with its start and destination points, then fills in the
// component's references. The person is switched off last, once everything is attached, and has to
// be activated before the candidate can appear.
Cashier& Candidate(GameManager& gm, Transform& group, const CandidateLook& look, bool onAd,
                   Transform& table) {
  auto& start = Point(std::string(look.name) + "Start", &group, look.start, 180);
  auto& spot = Point(std::string(look.name) + "Spot", &group, look.spot, look.spotYaw);
  // The spot's first child marks it on the floor while the offer stands; no offer, no marker.
  Shape("marker", &spot.transform(), {0, 0.01f, 0}, Mesh::Cylinder(0.45f, 0.02f),
        Color(look.iconColour.r, look.iconColour.g, look.iconColour.b, 0.8f))
      .SetActive(false);
  Color shirt = Hex(look.shirt);
  // Person needs somewhere to put the shirt's renderers, but a candidate does not keep them: it
  // carries the shirt's paint in materialTex instead.
  std::vector<Ref<MeshRenderer>> shirtParts;
  auto& person = Person(look.name, &group, shirt, shirtParts);
  person.transform().SetPosition(look.start);
  auto& agent = person.AddComponent<NavMeshAgent>();
  agent.speed = 2.2f;
  // A little wider than the body's 0.26, which leaves the agent some room when it passes
  // obstacles.
  agent.radius = kRadius + 0.05f;
  agent.height = kHeight;
  // Reaches 1.5 to each side and from the floor up to 2; as a trigger it reports contact without
  // blocking anyone.
  auto& trigger = person.AddComponent<BoxCollider>(Vector3{3, 2, 3}, Vector3{0, 1, 0});
  trigger.isTrigger = true;
  auto& c = person.AddComponent<Cashier>();
  c.duty = gm.cashier;
  c.rewards = gm.rewards;
  c.anim = Ref<Animator>(person.GetComponent<Animator>());
  c.startPos = Ref<Transform>(start.transform());
  c.target = Ref<Transform>(spot.transform());
  c.targetTable = Ref<Transform>(table);
  c.hireImage = Ref<GameObject>(HireIcon(person.transform(), look));
  c.boxCollider = Ref<Collider>(trigger);
  c.materialTex = Paint(shirt);
  c.onAd = onAd;
  // The advertisement candidate costs no cash; the other asks for the full day's price.
  c.cost = onAd ? 0 : kCashierPrice;
  person.SetActive(false);
  return c;
}

// Places the person one unit behind the desk along the desk's own axis: at yaw 0 that is z - 1, at
// yaw 180 it is z + 1.
void BuildStanding(GameManager& gm, const StoreLayout& s, Transform& group) {
  std::vector<Ref<MeshRenderer>> shirt;
  auto& standing = Person("cashierStanding", &group, Hex("#2a9d8f"), shirt);
  standing.transform().SetPosition(s.desk.position +
                                   Quaternion::Euler(0, s.desk.yaw, 0) * Vector3{0, 0, -1.0f});
  // Facing the customers across the counter.
  standing.transform().SetEulerAngles({0, s.desk.yaw, 0});
  auto& cashier = standing.AddComponent<StandingCashier>();
  cashier.anim = Ref<Animator>(standing.GetComponent<Animator>());
  // Unlike a candidate, this one keeps the renderers of its shirt, so the shirt can be repainted
  // to match whoever was hired.
  cashier.material = std::move(shirt);
  cashier.duty = gm.cashier;
  // 300 x 110 units at 0.0025 make a plate of 0.75 x 0.275 in the world, and its text starts out
  // empty.
  auto& badge = MakeCanvas("cashierBadge", {300, 110});
  badge.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  badge.transform().SetParent(&standing.transform(), false);
  badge.transform().SetLocalPosition({0, 2.1f, 0});
  badge.transform().SetLocalScale({0.0025f, 0.0025f, 0.0025f});
  cashier.badge = Ref<Transform>(badge.transform());
  auto& plate =
      MakeImage("timePlate", badge.transform(), {{0, 0}, {1, 1}, {}, {}}, palette::kPanel);
  cashier.timeText = Ref<Text>(
      MakeText("timeText", plate.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 80, palette::kButton));
  standing.SetActive(false);
  gm.cashier->cashierStanding = Ref<GameObject>(standing);
}

}  // namespace

// Runs once per store scene, after the manager's cashier and rewards are in place, since both are
// copied into the candidates here.
void BuildCashiers(GameManager& gm) {
  const StoreLayout& s = GameStoreLayout();
  auto& group = GameObject::Create("Cashiers");
  BuildStanding(gm, s, group.transform());
  // The same spot and yaw as the standing cashier, so a hired candidate walks to where that one
  // appears. Move both together.
  auto& table = Point("cashierTable", &group.transform(),
                      s.desk.position + Quaternion::Euler(0, s.desk.yaw, 0) * Vector3{0, 0, -1.0f},
                      s.desk.yaw);
  // Each waits at its spot facing into the store, on a way in that keeps clear of the queue.
  const CandidateLook cash{"cashier",
                           "#2a6f97",
                           "$",
                           palette::kGo,
                           s.cashCandidate.start,
                           s.cashCandidate.spot,
                           s.cashCandidate.spotYaw};
  const CandidateLook ad{"cashierOnAd",        "#9d4edd",           "AD",
                         palette::kEnergy,     s.adCandidate.start, s.adCandidate.spot,
                         s.adCandidate.spotYaw};
  Cashier& paid = Candidate(gm, group.transform(), cash, false, table.transform());
  Cashier& onAd = Candidate(gm, group.transform(), ad, true, table.transform());
  // Each candidate knows the other, which can only be set once both have been built.
  paid.secondCashier = Ref<Cashier>(onAd);
  onAd.secondCashier = Ref<Cashier>(paid);
  gm.cashier->cashier = Ref<Cashier>(paid);
  gm.cashier->cashierOnAd = Ref<Cashier>(onAd);
}

}  // namespace cs::content
