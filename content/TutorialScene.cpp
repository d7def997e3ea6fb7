/*
 * Prepares the scene for the guided run: it places a product box, lays floor paths, adds a
 * pointer, a crosshair and two panels, and looks up parts of the built store by name. What it
 * creates here starts inactive, and the references go into the tutorial flow, the guide or the UI
 * manager, through which it can be switched on later. Path corners come from the store layout and
 * the first rack, so the paths follow those when they move.
 */
#include "content/TutorialScene.h"

#include <cmath>

#include "content/Art.h"
#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "content/HudStoryFilm.h"
#include "content/MenuArt.h"
#include "content/StoreContent.h"
#include "content/StoreLayout.h"
#include "floor/InteractableObjects.h"
#include "floor/TrashBin.h"
#include "game/GameManager.h"
#include "hud/UIManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Templates.h"

namespace cs::content {

namespace {

// The product the guided run is about: the box on the pavement holds eight of it.
constexpr const char* kGuidedProduct = "Hulk_Head";

const Color kPathColour = Hex("#ffd23f");

// Chevrons on the floor every kStep metres along the points, pointing the way.
GameObject& FloorPath(const std::string& name, const std::vector<Vector3>& points) {
  // Spacing starts afresh on each stretch between two points, with the first chevron 0.3 in. A
  // stretch of length 2 gets them at 0.3, 1.05 and 1.8; one of 0.3 or less gets none.
  constexpr float kStep = 0.75f;
  auto& path = GameObject::Create(name);
  int n = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vector3 a = points[i], b = points[i + 1];
    Vector3 d = b - a;
    float length = std::sqrt(d.x * d.x + d.z * d.z);
    // Repeated points, or points that differ only in height, have no direction on the floor and
    // would divide by zero below.
    if (length <= 0) continue;
    // Yaw is measured from +z towards +x, hence x before z, and converted from radians to degrees:
    // a stretch along +x gives 90.
    float yaw = std::atan2(d.x, d.z) * 57.29578f;
    for (float t = 0.3f; t < length; t += kStep) {
      Vector3 at = a + d * (t / length);
      // Height is fixed at 0.02 whatever the points' own y, so a path may start or end at an
      // object's position without leaving the floor.
      auto& chevron =
          Point("chevron" + std::to_string(n++), &path.transform(), {at.x, 0.02f, at.z}, yaw);
      // The two arms mirror each other, with their inner ends forward and their outer ends swept
      // back, so the tip faces along the yaw.
      for (int side : {-1, 1}) {
        auto& arm = Block("arm", &chevron.transform(), {side * 0.11f, 0, -0.06f},
                          {0.3f, 0.012f, 0.07f}, kPathColour, false);
        arm.transform().SetLocalEulerAngles({0, side * 35.f, 0});
      }
    }
  }
  path.SetActive(false);
  return path;
}

// Null when no object has this name or when the object found has no collider, so callers must
// allow for both.
Collider* OwnCollider(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go ? go->GetComponent<Collider>() : nullptr;
}

// The opening picture: a welcome card over the store, closed by a tap anywhere. Returns the card.
Transform& BuildOpeningPicture(TutorialFlow& flow, GameManager& gm, Transform& hudRoot) {
  auto& picture = MakeButton("lastImage", hudRoot, {{0, 0}, {1, 1}, {}, {}}, "",
                             Color::FromBytes(12, 16, 24, 200));
  // Done before the card is attached, so child 0 is still what MakeButton itself put there and not
  // the card.
  picture.transform().GetChild(0).gameObject().SetActive(false);
  auto& card = MakeImage("lastImageCard", picture.transform(),
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1100, 620}}, palette::kPanel);
  card.sprite = RoundedFace(1100, 620);
  // The card and its art let taps through to the full-screen button behind them; otherwise the
  // middle of the screen would not close the picture.
  card.raycastTarget = false;
  auto& art = MakeImage("lastImageArt", card.transform(),
                        {{0.5f, 1}, {0.5f, 1}, {0, -170}, {480, 270}}, Color::white());
  art.sprite = TitleBackdrop();
  art.raycastTarget = false;
  MakeText("lastImageTitle", card.transform(), {{0, 0}, {1, 0}, {0, 230}, {0, 80}},
           "Welcome to your corner shop!", 58, palette::kButton)
      .bold = true;
  MakeText("lastImageBody", card.transform(), {{0, 0}, {1, 0}, {0, 150}, {-80, 80}},
           "Stock a shelf, open the store and serve your first customers.", 36);
  MakeText("lastImageHint", card.transform(), {{0, 0}, {1, 0}, {0, 60}, {0, 60}}, "Tap to start",
           40, palette::kGo)
      .bold = true;
  // Holds the manager by reference, so the manager has to outlive this button.
  picture.onClick += [&gm] { gm.LastImageDone(); };
  picture.gameObject().SetActive(false);
  flow.lastImage = Ref<GameObject>(picture.gameObject());
  return card.transform();
}

}  // namespace

// The manager's tutorialFlow, tutorial and shelves are used without a check and must be set before
// this call.
void BuildTutorialObjects(GameManager& gm, UIManager& ui, Transform& hudRoot) {
  const StoreLayout& s = GameStoreLayout();
  TutorialFlow& flow = *gm.tutorialFlow;
  TutorialGuide& guide = *gm.tutorial;

  // The box waits on the pavement in front of the player, holding the product the tutorial
  // prices.
  Vector3 boxAt = s.player.position + Vector3{1.3f, 0, 2.6f};
  flow.guidedProduct = kGuidedProduct;
  // Without a box template the guide's box reference is left as it was, while the paths and panels
  // are still built.
  if (const Template* boxTemplate = Templates::Find(kBoxTemplate)) {
    GameObject& box = Instantiate(*boxTemplate, boxAt, Quaternion::identity());
    box.SetName("tutorialBox");
    if (auto* item = box.GetComponent<InteractableObjects>()) {
      item->_mainProduct = Resources::Load(std::string(Resources::kFolder) + kGuidedProduct);
      // Its pointer shows until it is picked up.
      if (box.transform().childCount() > 3)
        box.transform().GetChild(3).gameObject().SetActive(true);
    }
    box.SetActive(false);
    guide.tutorialBox = Ref<GameObject>(box);
  }

  // The paths: to the first rack's front, from there round the desk to the bin, and from the
  // cashier's place to the computer.
  Vector3 rackFront{-5, 0, 7};
  // The path ends 1.1 in front of the rack along the rack's own facing: at a yaw of 90 that offset
  // lies along +x. With no first rack the fixed spot above is used.
  if (!gm.shelves->shelfes.empty() && gm.shelves->shelfes.front()) {
    Transform& rack = gm.shelves->shelfes.front()->transform();
    rackFront = rack.position() + rack.rotation() * Vector3{0, 0, 1.1f};
  }
  // floorMin is a point on the floor plan, so its y is the world's z.
  Vector3 entrance{s.entranceX, 0, s.floorMin.y};
  // The second and third points share the entrance's x, from 1 outside to 1.5 inside, so the path
  // goes straight through the doorway.
  guide.rackPath =
      Ref<GameObject>(FloorPath("rackPath", {boxAt + Vector3{0, 0, 0.5f},
                                             entrance + Vector3{0, 0, -1},
                                             entrance + Vector3{0, 0, 1.5f},
                                             {rackFront.x + 1.5f, 0, rackFront.z - 2.5f},
                                             rackFront}));
  Vector3 bin = s.trashBin;
  // Starts where the rack path ends, so the two read as one route.
  guide.binPath = Ref<GameObject>(FloorPath("binPath", {rackFront,
                                                        {0, 0, rackFront.z - 1},
                                                        {bin.x - 2.5f, 0, bin.z - 1.5f},
                                                        bin + Vector3{-0.9f, 0, -0.6f}}));
  // The desk's yaw turns the offset, so the spot stays on the desk's -z side however the desk is
  // placed; the computer's spot uses its +z side in the same way.
  Vector3 cashier = s.desk.position + Quaternion::Euler(0, s.desk.yaw, 0) * Vector3{0, 0, -1.0f};
  Vector3 pc = s.computer.position + Quaternion::Euler(0, s.computer.yaw, 0) * Vector3{0, 0, 1.0f};
  guide.pcPath = Ref<GameObject>(FloorPath(
      "pcPath", {cashier, {cashier.x + 0.8f, 0, cashier.z + 4}, {pc.x - 0.4f, 0, pc.z - 3}, pc}));
  auto& arrow = Shape("PCArrow", nullptr, s.computer.position + Vector3{0, 1.9f, 0},
                      Mesh::Cone(0.14f, 0.35f), kPathColour);
  // Half a turn about x turns the cone upside down above the computer.
  arrow.transform().SetLocalEulerAngles({180, 0, 0});
  arrow.SetActive(false);
  guide.PCArrow = Ref<GameObject>(arrow);

  // What stays off until its objective.
  flow.board = Ref<Collider>(OwnCollider("SignBoard"));
  if (GameObject* sign = GameObject::Find("SignBoard"))
    flow.signBoard = Ref<InteractableObjects>(sign->GetComponent<InteractableObjects>());
  flow.trashCan = Ref<Collider>(OwnCollider("TrashBin"));
  // The desk and computer lists receive only colliders that were found, whereas the board and bin
  // references above take the lookup's result even when it is null.
  if (Collider* c = OwnCollider("Desk")) flow.desk.emplace_back(*c);
  if (Collider* c = OwnCollider("Computer")) flow.pc.emplace_back(*c);

  auto& crosshair = MakeImage("characterCrosshair", hudRoot,
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {14, 14}}, Color::white());
  crosshair.raycastTarget = false;
  crosshair.gameObject().SetActive(false);
  flow.characterCrosshair = Ref<GameObject>(crosshair.gameObject());

  // The opening picture is built first, as an argument, so flow.lastImage is already set when the
  // film is built on the returned card.
  BuildStoryFilm(flow, gm, hudRoot, BuildOpeningPicture(flow, gm, hudRoot));

  // Title and text are anchored to the upper and lower half of the panel, so they divide its
  // height whatever it is.
  auto& end = MakeImage("tutorialEndPanel", hudRoot,
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1000, 260}}, palette::kPanel);
  end.sprite = RoundedFace(1000, 260);
  MakeText("tutorialEndTitle", end.transform(), {{0, 0.5f}, {1, 1}, {}, {}}, "Tutorial complete!",
           64, palette::kButton)
      .bold = true;
  MakeText("tutorialEndText", end.transform(), {{0, 0}, {1, 0.5f}, {}, {-60, 0}},
           "The store is yours: keep the shelves full and the customers happy.", 34);
  end.gameObject().SetActive(false);
  ui.tutorialEndPanel = Ref<GameObject>(end.gameObject());
}

}  // namespace cs::content
