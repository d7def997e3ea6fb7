// The store and its street, built from content/data/store.json: the shell with its windows and
// entrance, the racks and fridges, the checkout desk, the computer, the sign board, the trash bin,
// the delivery points, the free-offer places, the closed-off expansion and the street outside.
#include "content/StoreScene.h"

#include "ambient/AutoTextureChanger.h"
#include "ambient/PedestrianCrowd.h"
#include "ambient/ScenicMotion.h"
#include "ambient/SelfHiding.h"
#include "content/Art.h"
#include "content/ArtStore.h"
#include "content/HudBuilder.h"
#include "content/LicenceData.h"
#include "content/StoreContent.h"
#include "content/StoreLayout.h"
#include "content/StreetLife.h"
#include "floor/DoorBehaviour.h"
#include "floor/FridgeOpener.h"
#include "floor/FurniturePlacement.h"
#include "floor/InteractableObjects.h"
#include "floor/SelfPosition.h"
#include "floor/ShelfManager.h"
#include "floor/StoreTriggers.h"
#include "floor/TrashBin.h"
#include "game/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ProceduralSky.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Templates.h"

namespace cs::content {

namespace {

const Color kFloorTile = Hex("#a9a293");
const Color kWall = Hex("#f1ebe0");
const Color kWallTrim = Hex("#3f6e8c");
const Color kGlass = Color(0.70f, 0.85f, 0.95f, 0.35f);
const Color kRackMetal = Hex("#5b6770");
const Color kRackShelf = Hex("#c8cdd1");
const Color kFridgeBody = Hex("#e9eef2");
const Color kCounter = Hex("#8c5a3c");
const Color kAsphalt = Hex("#3b3d40");
const Color kPavement = Hex("#a7a39a");
const Color kLine = Hex("#f2f2f2");

Transform& Root(const char* name) {
  return GameObject::Create(name).transform();
}

void Place(Transform& t, Vector3 position, float yaw) {
  t.SetPosition(position);
  t.SetEulerAngles({0, yaw, 0});
}

void BuildShell(const StoreLayout& s) {
  Transform& shell = Root("Store");
  float x0 = s.floorMin.x, x1 = s.floorMax.x, z0 = s.floorMin.y, z1 = s.floorMax.y;
  float w = x1 - x0, d = z1 - z0, h = s.wallHeight, t = 0.2f;
  Block("Floor", &shell, {(x0 + x1) / 2, -0.05f, (z0 + z1) / 2}, {w, 0.1f, d}, kFloorTile, true,
        Nav::Walkable);
  // The ceiling lets the daylight through to the floor: it stands in for the lamps above the
  // aisles, which one sun cannot light.
  auto& ceiling = Block("Ceiling", &shell, {(x0 + x1) / 2, h + 0.05f, (z0 + z1) / 2}, {w, 0.1f, d},
                        kWall, false);
  ceiling.GetComponent<MeshRenderer>()->castShadows = false;
  Block("BackWall", &shell, {(x0 + x1) / 2, h / 2, z1 + t / 2}, {w + 2 * t, h, t}, kWall, true,
        Nav::Obstacle);
  Block("LeftWall", &shell, {x0 - t / 2, h / 2, (z0 + z1) / 2}, {t, h, d}, kWall, true,
        Nav::Obstacle);
  // The right wall has the opening to the expansion.
  float o0 = s.expansionOpening.x, o1 = s.expansionOpening.y;
  Block("RightWallFront", &shell, {x1 + t / 2, h / 2, (z0 + o0) / 2}, {t, h, o0 - z0}, kWall, true,
        Nav::Obstacle);
  Block("RightWallBack", &shell, {x1 + t / 2, h / 2, (o1 + z1) / 2}, {t, h, z1 - o1}, kWall, true,
        Nav::Obstacle);
  Block("RightWallLintel", &shell, {x1 + t / 2, h - 0.4f, (o0 + o1) / 2}, {t, 0.8f, o1 - o0}, kWall,
        false);
  // Front wall: solid pieces around the windows and the entrance.
  float e0 = s.entranceX - s.entranceWidth / 2, e1 = s.entranceX + s.entranceWidth / 2;
  std::vector<Vector2> gaps = s.windows;
  gaps.push_back({e0, e1});
  std::sort(gaps.begin(), gaps.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
  float at = x0 - t;
  int piece = 0;
  for (Vector2 g : gaps) {
    if (g.x > at)
      Block("FrontWall" + std::to_string(piece++), &shell, {(at + g.x) / 2, h / 2, z0 - t / 2},
            {g.x - at, h, t}, kWall, true, Nav::Obstacle);
    at = g.y;
  }
  Block("FrontWall" + std::to_string(piece), &shell, {(at + x1 + t) / 2, h / 2, z0 - t / 2},
        {x1 + t - at, h, t}, kWall, true, Nav::Obstacle);
  for (size_t i = 0; i < s.windows.size(); ++i) {
    Vector2 g = s.windows[i];
    std::string n = "Window" + std::to_string(i + 1);
    Block(n + "Sill", &shell, {(g.x + g.y) / 2, 0.45f, z0 - t / 2}, {g.y - g.x, 0.9f, t}, kWallTrim,
          true, Nav::Obstacle);
    Block(n + "Glass", &shell, {(g.x + g.y) / 2, 1.75f, z0 - t / 2}, {g.y - g.x, 1.7f, 0.04f},
          kGlass, true, Nav::Obstacle);
    Block(n + "Top", &shell, {(g.x + g.y) / 2, (2.6f + h) / 2, z0 - t / 2},
          {g.y - g.x, h - 2.6f, t}, kWall, false);
  }
  Block("EntranceLintel", &shell, {s.entranceX, (2.5f + h) / 2, z0 - t / 2},
        {s.entranceWidth, h - 2.5f, t}, kWallTrim, false);
  Block("Fascia", &shell, {(x0 + x1) / 2, h + 0.3f, z0 - t}, {w + 0.6f, 0.6f, 0.1f}, kWallTrim,
        false);
  // Ceiling lights: bright panels.
  for (float x = x0 + 3; x < x1 - 1; x += 5)
    for (float z = z0 + 3; z < z1 - 1; z += 5)
      Block("CeilingLight", &shell, {x, h - 0.02f, z}, {1.2f, 0.04f, 0.4f}, Color(1, 1, 0.95f),
            false)
          .GetComponent<MeshRenderer>()
          ->castShadows = false;
}

void BuildMainDoor(const StoreLayout& s, Transform& parent) {
  // Two leaves hinged at the sides of the entrance, swinging inwards; the volume around the
  // doorway reaches far enough out that the door is open before the player gets to it.
  float half = s.entranceWidth / 2;
  auto& door = Point("MainDoor", &parent, {s.entranceX, 0, s.floorMin.y - 0.1f});
  auto& animator = door.AddComponent<Animator>();
  animator.AddState(0, {"MainDoorClose", 0.5f, false});  // the first state: the door starts shut
  animator.AddState(0, {"MainDoorOpen", 3.f, false});    // how long it stands open for a passer
  auto& behaviour = door.AddComponent<DoorBehaviour>();
  for (int side : {-1, 1}) {
    auto& hinge = Point(side < 0 ? "MainDoorLeft" : "MainDoorRight", &door.transform(),
                        {static_cast<float>(side) * half, 0, 0});
    Block("leaf", &hinge.transform(), {-side * half / 2, 1.25f, 0}, {half - 0.04f, 2.5f, 0.05f},
          kGlass, true);
    Block("handle", &hinge.transform(), {-side * (half - 0.15f), 1.1f, -0.05f},
          {0.04f, 0.3f, 0.04f}, kRackMetal, false);
    behaviour.leaves.push_back({Ref<Transform>(hinge.transform()), 0, 90.f * side});
  }
  door.AddComponent<BoxCollider>(Vector3{s.entranceWidth + 1, 2.5f, 5}, Vector3{0, 1.25f, 0})
      .isTrigger = true;
}

InteractableObjects& Interactable(GameObject& go, Type type) {
  go.SetLayer(kInteractLayer);
  auto& item = go.AddComponent<InteractableObjects>();
  item.type = type;
  return item;
}

GameObject& HighlightFrame(Transform& parent, Vector3 center, Vector3 size) {
  auto& hl = Block("highLight", &parent, center, size, Color(1, 0.85f, 0.2f, 0.35f), false);
  hl.SetActive(false);
  return hl;
}

// A fridge's glass door, hinged at its left edge, swings open while someone stands in front.
void BuildFridgeDoor(Transform& unit, float width, float height, float depth) {
  auto& hinge = Point("fridgeDoor", &unit, {-width / 2, 0, depth / 2 + 0.03f});
  Block("glass", &hinge.transform(), {width / 2, height / 2, 0},
        {width - 0.02f, height - 0.06f, 0.03f}, kGlass, false);
  Block("handle", &hinge.transform(), {width - 0.12f, height / 2, 0.04f}, {0.03f, 0.4f, 0.03f},
        kRackMetal, false);
  auto& zone = Trigger("fridgeZone", &unit, {0, 1, depth / 2 + 0.9f}, {width, 2, 1.4f});
  auto& opener = zone.AddComponent<FridgeOpener>();
  opener.fridgeDoor = Ref<GameObject>(hinge);
  opener.startRotation = 0;
  opener.endRotation = -100;  // outwards, into the aisle
}

GameObject& BuildShelfUnit(const ShelfUnitLayout& u, Transform* parent, bool builtIn) {
  auto& unit = GameObject::Create(u.name, parent);
  Place(unit.transform(), u.position, u.yaw);
  auto& manager = unit.AddComponent<ShelfManager>();
  auto& furniture = Interactable(unit, Type::Furniture);
  furniture.furnitureShelf = Ref<GameObject>(unit);
  furniture.isBuiltIn = builtIn;
  // A built-in piece the player moved stands where it was last put down.
  if (builtIn) unit.AddComponent<SelfPosition>();
  unit.AddComponent<Outline>().SetEnabled(false);
  float width = kPieceWidth, depth = u.fridge ? kFridgeDepth : kRackDepth,
        height = u.fridge ? 2.1f : 2.0f;
  Color bodyColor = u.fridge ? kFridgeBody : kRackMetal;
  // Racks move at run time, so they cut themselves out of the walkable floor as obstacles.
  unit.AddComponent<NavMeshObstacle>(Vector3{width, height, depth}, Vector3{0, height / 2, 0});
  // The unit is aimed at through its back panel; the shelf levels in front of it are their own
  // targets.
  unit.AddComponent<BoxCollider>(Vector3{width, height, 0.08f},
                                 Vector3{0, height / 2, -depth / 2 + 0.04f});
  auto& body = Block("body", &unit.transform(), {0, height / 2, -depth / 2 + 0.04f},
                     {width, height, 0.08f}, bodyColor, false);
  furniture.mainObject = Ref<GameObject>(body);
  for (int side : {-1, 1})
    Block("side", &body.transform(), {side * (width / 2 - 0.03f), 0, depth / 2 - 0.04f},
          {0.06f, height, depth}, bodyColor, false);
  auto& footprint =
      Block("footprint", &unit.transform(), {0, 0.1f, 0}, {width, 0.2f, depth}, bodyColor, true);
  furniture.mainCollider = Ref<GameObject>(footprint);
  float levelGap = (height - 0.25f) / static_cast<float>(u.levels);
  for (int l = 0; l < u.levels; ++l) {
    float y = 0.22f + levelGap * static_cast<float>(u.levels - 1 - l);
    auto& level =
        Block("Shelf" + std::to_string(l + 1), &unit.transform(), {0, y, 0.02f},
              {width - 0.1f, 0.04f, depth - 0.08f}, u.fridge ? Hex("#cfe6f2") : kRackShelf, false);
    // The aim meets the whole space a level stocks, from its board up to just under the next
    // one, not just the thin board: a stocked level, or the top one at eye height, is aimed at
    // wherever its products stand.
    float room = levelGap - 0.03f;
    level.AddComponent<BoxCollider>(Vector3{width - 0.1f, room, depth - 0.08f},
                                    Vector3{0, room / 2 - 0.02f, 0});
    auto& shelf = Interactable(level, Type::Shelf);
    shelf.isClothShelf = l == u.clothingLevel;
    shelf.furnitureShelf = Ref<GameObject>(unit);
    shelf.highLight = Ref<GameObject>(
        HighlightFrame(level.transform(), {0, 0.12f, 0}, {width - 0.1f, 0.2f, depth - 0.1f}));
    float pitch = (width - 0.3f) / static_cast<float>(u.slots);
    for (int i = 0; i < u.slots; ++i)
      shelf.productsPlaceHolderShelf.emplace_back(
          Point("slot" + std::to_string(i), &level.transform(),
                {-(width - 0.3f) / 2 + pitch * (static_cast<float>(i) + 0.5f), 0.02f, 0.02f})
              .transform());
    // The tag hangs under the level's front edge, a few millimetres proud of the board so the
    // two never fight over the same depth.
    auto& tag = MakeCanvas("priceTag", {300, 100});
    tag.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    tag.transform().SetParent(&level.transform(), false);
    tag.transform().SetLocalPosition({0, -0.05f, depth / 2 - 0.015f});
    tag.transform().SetLocalEulerAngles({0, 180, 0});
    tag.transform().SetLocalScale({0.001f, 0.001f, 0.001f});
    MakeImage("background", tag.transform(), {{0, 0}, {1, 1}, {}, {}}, Color::white());
    shelf.icon = Ref<Image>(MakeImage("icon", tag.transform(),
                                      {{0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80}}, Color::white()));
    shelf.priceTag = Ref<Text>(
        MakeText("price", tag.transform(), {{0.33f, 0}, {1, 1}, {}, {}}, "", 54, Color::black()));
    furniture.priceTags.emplace_back(tag);
    manager.shelfList.emplace_back(shelf);
  }
  for (int i = 0; i < 3; ++i)
    manager.shelfPositions.emplace_back(
        Point("stand" + std::to_string(i), &unit.transform(),
              {-0.6f + 0.6f * static_cast<float>(i), 0, depth / 2 + 0.7f}, 180)
            .transform());
  if (u.fridge) {
    BuildFridgeDoor(unit.transform(), width, height, depth);
    DressFridge(unit.transform(), width, height, depth);
  }
  return unit;
}

GameObject& BuildDesk(const StoreLayout& s, Transform& parent) {
  auto& desk = GameObject::Create("Desk", &parent);
  Place(desk.transform(), s.desk.position, s.desk.yaw);
  auto& item = Interactable(desk, Type::desk);
  desk.AddComponent<BoxCollider>(Vector3{2.5f, 1.1f, 0.9f}, Vector3{0, 0.55f, 0});
  desk.AddComponent<Outline>().SetEnabled(false);
  // Local frame: the customer side is +z, the cashier stands at -z.
  Block("counter", &desk.transform(), {0, 0.5f, 0}, {2.4f, 1.0f, 0.8f}, kCounter, true,
        Nav::Obstacle);
  Block("top", &desk.transform(), {0, 1.02f, 0}, {2.5f, 0.04f, 0.9f}, Hex("#2f2f33"), false);
  Block("scanner", &desk.transform(), {0.6f, 1.1f, -0.1f}, {0.3f, 0.12f, 0.3f}, Hex("#222831"),
        false);
  item.highLight =
      Ref<GameObject>(HighlightFrame(desk.transform(), {0, 1.1f, 0}, {2.5f, 0.1f, 0.9f}));
  // Behind the counter, looking down over the desk top to the customer at the front.
  auto& camPose = Point("camPoseCashier", &desk.transform(), {-0.1f, 1.9f, -1.25f});
  camPose.transform().SetLocalEulerAngles({30, 0, 0});
  item.camPoseCashier = Ref<Transform>(camPose.transform());
  Point("scannerPoint", &desk.transform(), {0.6f, 1.2f, -0.1f});
  auto& card = Block("cardOnCashier", &desk.transform(), {-0.4f, 1.05f, 0.2f},
                     {0.09f, 0.005f, 0.055f}, Hex("#2e86de"), false);
  item.cardOnCashier = Ref<GameObject>(card);
  // The queue runs along the desk's side into the store, clear of the entrance.
  for (int i = 0; i < s.queuePlaces; ++i)
    Point(
        "queue" + std::to_string(i), &desk.transform(),
        desk.transform().InverseTransformPoint(s.queueFront + s.queueStep * static_cast<float>(i)),
        180);
  for (int i = 0; i < s.deskPlaces; ++i)
    Point("deskPlace" + std::to_string(i), &desk.transform(),
          {-0.9f + 0.25f * static_cast<float>(i % 6), 1.06f,
           0.15f - 0.25f * static_cast<float>(i / 6)});
  return desk;
}

GameObject& BuildComputer(const StoreLayout& s, Transform& parent) {
  auto& pc = GameObject::Create("Computer", &parent);
  Place(pc.transform(), s.computer.position, s.computer.yaw);
  auto& item = Interactable(pc, Type::PC);
  pc.AddComponent<BoxCollider>(Vector3{1.2f, 1.35f, 0.6f}, Vector3{0, 0.675f, 0});
  pc.AddComponent<Outline>().SetEnabled(false);
  Block("table", &pc.transform(), {0, 0.4f, 0}, {1.2f, 0.8f, 0.6f}, kCounter, true, Nav::Obstacle);
  // The player works at the front (+z): the screen faces that way.
  Block("screen", &pc.transform(), {0, 1.1f, -0.1f}, {0.6f, 0.4f, 0.05f}, Hex("#1b262c"), true);
  Block("display", &pc.transform(), {0, 1.1f, -0.07f}, {0.54f, 0.34f, 0.01f}, Hex("#62c3ff"),
        false);
  Block("keyboard", &pc.transform(), {0, 0.82f, 0.12f}, {0.45f, 0.03f, 0.15f}, Hex("#30363d"),
        false);
  item.highLight =
      Ref<GameObject>(HighlightFrame(pc.transform(), {0, 1.1f, 0.1f}, {0.7f, 0.5f, 0.1f}));
  return pc;
}

void BuildBoard(const StoreLayout& s, Transform& parent) {
  auto& board = GameObject::Create("SignBoard", &parent);
  Place(board.transform(), s.board.position, s.board.yaw);
  auto& item = Interactable(board, Type::board);
  if (Transform* door = parent.Find("MainDoor"))
    item.animatorDoor = Ref<Animator>(door->gameObject().GetComponent<Animator>());
  board.AddComponent<BoxCollider>(Vector3{0.9f, 1.7f, 0.2f}, Vector3{0, 0.85f, 0});
  board.AddComponent<Outline>().SetEnabled(false);
  Block("post", &board.transform(), {0, 0.6f, 0}, {0.08f, 1.2f, 0.08f}, kRackMetal, true);  // 0
  Block("panel", &board.transform(), {0, 1.35f, 0}, {0.9f, 0.6f, 0.06f}, Hex("#fdfdfd"),
        true);  // 1
  auto& openFace = Block("openBoard", &board.transform(), {0, 1.35f, 0.035f}, {0.8f, 0.5f, 0.01f},
                         Hex("#2ecc71"), false);  // 2
  auto& closedFace = Block("closeBoard", &board.transform(), {0, 1.35f, 0.035f},
                           {0.8f, 0.5f, 0.01f}, Hex("#e74c3c"), false);  // 3
  openFace.SetActive(false);
  item.openBoard = Ref<GameObject>(openFace);
  item.closeBoard = Ref<GameObject>(closedFace);
  auto& tutorialPointer = Shape("tutorialPointer", &board.transform(), {0, 2.0f, 0},
                                Mesh::Cone(0.1f, 0.25f), Hex("#ffcf33"));  // 4
  tutorialPointer.transform().SetLocalEulerAngles({180, 0, 0});
  tutorialPointer.SetActive(false);
  auto& closedPointer = Shape("closedPointer", &board.transform(), {0, 2.0f, 0},
                              Mesh::Cone(0.1f, 0.25f), Hex("#ff7043"));  // 5
  closedPointer.transform().SetLocalEulerAngles({180, 0, 0});
  item.highLight =
      Ref<GameObject>(HighlightFrame(board.transform(), {0, 1.35f, 0}, {1.0f, 0.7f, 0.1f}));
}

void BuildTrashBin(const StoreLayout& s, Transform& parent) {
  auto& bin = GameObject::Create("TrashBin", &parent);
  bin.transform().SetPosition(s.trashBin);
  Shape("can", &bin.transform(), {0, 0.45f, 0}, Mesh::Cylinder(0.35f, 0.9f), Hex("#2d6a4f"));
  bin.AddComponent<BoxCollider>(Vector3{0.7f, 0.9f, 0.7f}, Vector3{0, 0.45f, 0});
  auto& trash = bin.AddComponent<TrashBin>();
  // The lid is hinged at the back edge; turned round, it lifts towards the player at the front.
  auto& cap = Point("binCap", &bin.transform(), {0, 0.92f, 0.35f}, 180);
  Shape("lid", &cap.transform(), {0, 0, 0.35f}, Mesh::Cylinder(0.37f, 0.04f), Hex("#1b4332"));
  trash.placeHolder =
      Ref<Transform>(Point("placeHolder", &bin.transform(), {0, 0.6f, 0}).transform());
  auto& arrow = Shape("tutorialPointer", &bin.transform(), {0, 1.5f, 0}, Mesh::Cone(0.1f, 0.25f),
                      Hex("#ffcf33"));
  arrow.transform().SetLocalEulerAngles({180, 0, 0});
  arrow.SetActive(false);
  trash.tutorailArrow = Ref<GameObject>(arrow);
  auto& zone =
      Trigger("binZone", &bin.transform(), {0, 0.8f, 0}, {2.0f, 1.6f, 2.0f}, kPlayerZoneLayer);
  zone.AddComponent<TrasahBinInteraction>().binCap = Ref<Transform>(cap.transform());
}

void BuildPlaces(const StoreLayout& s, GameManager& gm, Transform& parent) {
  auto& points = GameObject::Create("DeliveryPoints", &parent);
  gm.deliveries->spotArea.x = kPieceWidth;
  // The floor kept clear around each spot is painted, so a player sees where no piece may stand.
  Vector2 area = gm.deliveries->spotArea;
  auto keepClear = [&](GameObject& spot) {
    Block("keepClear", &spot.transform(), {0, 0.003f, 0}, {area.x, 0.004f, area.y}, Hex("#c9b27c"),
          false)
        .GetComponent<MeshRenderer>()
        ->castShadows = false;
  };
  for (size_t i = 0; i < s.deliveryPoints.size(); ++i) {
    auto& point =
        Point("deliveryPoint" + std::to_string(i), &points.transform(), s.deliveryPoints[i]);
    keepClear(point);
    gm.deliveries->deliveryPoints.emplace_back(point.transform());
  }
  auto offer = [&](const char* name, Vector3 at) -> Transform& {
    auto& place = Point(name, &parent, at);
    auto& marker = Shape(std::string(name) + "Marker", &place.transform(), {0, 0.01f, 0},
                         Mesh::Cylinder(0.6f, 0.02f), Hex("#ffd166"));
    // A small diamond spins above the marked spot.
    auto& spinner = Block("spinner", &marker.transform(), {0, 1.8f, 0}, {0.3f, 0.3f, 0.3f},
                          Hex("#ffd166"), false);
    spinner.transform().SetLocalEulerAngles({45, 0, 45});
    spinner.AddComponent<Rotate>();
    // A tag beside it that turns to face whoever looks.
    auto& tag = Block("offerIcon", &marker.transform(), {0, 2.45f, 0}, {0.5f, 0.32f, 0.03f},
                      Hex("#ef476f"), false);
    tag.AddComponent<ImageRotation>();
    marker.SetActive(false);
    keepClear(place);  // after the marker, which is child 0
    return place.transform();
  };
  gm.offers->randomlyInstantiatedPosition =
      Ref<Transform>(offer("randomlyInstantiatedPosition", s.freeBoxOffer));
  gm.offers->deliveryPosOnAd = Ref<Transform>(offer("deliveryPosOnAd", s.freeFurnitureOffer));
}

void BuildExpansion(const StoreLayout& s, GameManager& gm, Transform& parent) {
  auto& area = GameObject::Create("Expansion", &parent);
  float x0 = s.expansionMin.x, x1 = s.expansionMax.x, z0 = s.expansionMin.y, z1 = s.expansionMax.y;
  Block("ExpansionFloor", &area.transform(), {(x0 + x1) / 2, -0.05f, (z0 + z1) / 2},
        {x1 - x0, 0.1f, z1 - z0}, Hex("#bfb8a8"), true, Nav::Walkable);
  Block("ExpansionBackWall", &area.transform(), {(x0 + x1) / 2, s.wallHeight / 2, z1 + 0.1f},
        {x1 - x0, s.wallHeight, 0.2f}, kWall, true, Nav::Obstacle);
  Block("ExpansionSideWall", &area.transform(), {x1 + 0.1f, s.wallHeight / 2, (z0 + z1) / 2},
        {0.2f, s.wallHeight, z1 - z0}, kWall, true, Nav::Obstacle);
  Block("ExpansionFrontWall", &area.transform(), {(x0 + x1) / 2, s.wallHeight / 2, z0 - 0.1f},
        {x1 - x0, s.wallHeight, 0.2f}, kWall, true, Nav::Obstacle);
  float gap = s.expansionOpening.y - s.expansionOpening.x;
  for (size_t i = 0; i < s.barricades.size(); ++i) {
    auto& b = Block("Barricade" + std::to_string(i + 1), &area.transform(),
                    {x0 + 0.3f, 0.55f, s.barricades[i]},
                    {0.15f, 1.1f, gap / static_cast<float>(s.barricades.size())}, Hex("#f4a261"),
                    true, Nav::Obstacle);
    Block("stripe", &b.transform(), {0, 0.25f, 0},
          {0.17f, 0.15f, gap / static_cast<float>(s.barricades.size())}, Hex("#222222"), false);
    gm.expansion->thingsToDisable.emplace_back(b);
  }
}

// The cars and the bus, hidden until the controller shows the traffic. Vehicles have no collider:
// they wait for whoever stands in their lane and never push anyone.
void BuildTraffic(const StoreLayout& s, GameManager& gm) {
  auto& group = GameObject::Create("TrafficCars");
  auto& routes = GameObject::Create("TrafficRoutes");
  for (const VehicleLayout& v : s.traffic) {
    Vector3 size = v.bus ? Vector3{2.5f, 2.8f, 10} : Vector3{1.8f, 1.0f, 4.2f};
    auto& body = Point(v.name, &group.transform(), v.route.front());
    Block("body", &body.transform(), {0, size.y / 2 + 0.35f, 0}, size, v.color, false);
    Block("cabin", &body.transform(),
          {0, size.y + 0.35f + (v.bus ? 0.05f : 0.3f), v.bus ? 0 : -0.3f},
          {size.x * 0.9f, v.bus ? 0.1f : 0.6f, size.z * (v.bus ? 0.95f : 0.5f)}, Hex("#2b3a42"),
          false);
    for (float side : {-1.f, 1.f})
      for (float end : {-1.f, 1.f})
        Block("wheel", &body.transform(), {side * size.x / 2, 0.35f, end * (size.z / 2 - 0.9f)},
              {0.3f, 0.7f, 0.7f}, Hex("#1c1c1c"), false);
    auto& route = Point("Route" + v.name, &routes.transform(), {});
    std::vector<Ref<Transform>> points;
    for (size_t i = 0; i < v.route.size(); ++i)
      points.emplace_back(
          Point("point" + std::to_string(i), &route.transform(), v.route[i]).transform());
    CarMoving& car = v.bus ? body.AddComponent<BusMoving>() : body.AddComponent<CarMoving>();
    car.waypoints = points;
    car.speed = v.speed;
    if (v.bus) {
      auto& bus = static_cast<BusMoving&>(car);
      for (size_t stop : v.stops) bus.stoppingWayPoints.push_back(points[stop]);
      bus.anim = Ref<Animator>(body.AddComponent<Animator>());
      car.laneReach = 8;
    }
    auto& horn = body.AddComponent<AudioSource>();
    horn.clip = SoundLibrary::Shared().Get("horn");
    car.horn = Ref<AudioSource>(horn);
    // The mark over the roof while the horn sounds.
    auto& mark = Block("hornMark", &body.transform(), {0, size.y + 1.6f, 0}, {0.6f, 0.6f, 0.04f},
                       Hex("#ffd166"), false);
    mark.AddComponent<ImageRotation>();
    mark.AddComponent<selfDistruct>().timeTaken = 1.5f;
    mark.SetActive(false);
    car.hornMark = Ref<GameObject>(mark);
    gm.traffic->cars.emplace_back(car);
  }
  gm.traffic->TrafficCars = Ref<GameObject>(group);
  group.SetActive(false);
}

// Three posters for the billboard across the street, drawn in code: a sunset over the sea, a
// checked sale banner and three bright rings.
std::vector<TextureRef> BillboardPosters() {
  std::vector<TextureRef> out;
  out.push_back(Texture::Create("posterSunset", 64, 32, [](int x, int y) {
    float dx = static_cast<float>(x - 32), dy = static_cast<float>(y - 12);
    if (y < 10) return Hex("#1d4e89");
    if (dx * dx + dy * dy < 64) return Hex("#ffd166");
    Color low = Hex("#f4845f"), high = Hex("#7b2d8b");
    float t = static_cast<float>(y) / 32;
    return Color(math::Lerp(low.r, high.r, t), math::Lerp(low.g, high.g, t),
                 math::Lerp(low.b, high.b, t), 1);
  }));
  out.push_back(Texture::Create("posterSale", 64, 32, [](int x, int y) {
    bool check = ((x / 8) + (y / 8)) % 2 == 0;
    if (y > 10 && y < 22) return Hex("#e63946");
    return check ? Color::white() : Hex("#222222");
  }));
  out.push_back(Texture::Create("posterRings", 64, 32, [](int x, int y) {
    const Color rings[] = {Hex("#06d6a0"), Hex("#118ab2"), Hex("#ef476f")};
    for (int i = 0; i < 3; ++i) {
      float dx = static_cast<float>(x - 12 - 20 * i), dy = static_cast<float>(y - 16);
      float r = dx * dx + dy * dy;
      if (r < 81 && r > 30) return rings[i];
    }
    return Hex("#f1faee");
  }));
  return out;
}

void BuildStreet(const StoreLayout& s, GameManager& gm) {
  Transform& street = Root("Street");
  float L = s.streetLength;
  auto strip = [&](const char* name, Vector2 z, float y, Color c) {
    Block(name, &street, {0, y, (z.x + z.y) / 2}, {L, 0.1f, z.y - z.x}, c, true, Nav::Walkable);
  };
  strip("Sidewalk", s.sidewalk, -0.05f, kPavement);
  strip("Road", s.road, -0.15f, kAsphalt);
  strip("FarSidewalk", s.farSidewalk, -0.05f, kPavement);
  for (float x = -L / 2 + 2; x < L / 2; x += 6)
    Block("RoadLine", &street, {x, -0.095f, (s.road.x + s.road.y) / 2}, {3, 0.01f, 0.15f}, kLine,
          false);
  // Ground around the store.
  Block("Lot", &street, {0, -0.06f, (s.floorMax.y + s.sidewalk.y) / 2 + 4},
        {L, 0.1f, s.floorMax.y - s.sidewalk.y + 8}, Hex("#7a9a5b"), true, Nav::Walkable);
  for (size_t i = 0; i < s.buildings.size(); ++i) {
    const BuildingLayout& b = s.buildings[i];
    auto& house =
        Block("Building" + std::to_string(i + 1), &street,
              {b.position.x, b.size.y / 2, b.position.z}, b.size, b.color, true, Nav::Obstacle);
    for (float y = 1.5f; y < b.size.y - 1; y += 2.5f)
      for (float x = -b.size.x / 2 + 1.5f; x < b.size.x / 2 - 1; x += 2.5f)
        Block("window", &house.transform(), {x, y - b.size.y / 2, b.size.z / 2 + 0.01f},
              {1.2f, 1.2f, 0.02f}, Hex("#9ec9e2"), false);
  }
  if (s.buildings.size() > 1) {
    // The billboard on the second house across the street, facing the store.
    const BuildingLayout& b = s.buildings[1];
    auto& board = Block("Billboard", &street,
                        {b.position.x, b.size.y * 0.55f, b.position.z + b.size.z / 2 + 0.15f},
                        {b.size.x * 0.7f, b.size.y * 0.3f, 0.1f}, Color::white(), false);
    board.AddComponent<AutoTextureChanger>().textures = BillboardPosters();
  }
  auto& spawns = GameObject::Create("CustomerSpawns");
  for (size_t i = 0; i < s.customerSpawns.size(); ++i)
    gm.customerPool->customerSpawnPose.emplace_back(
        Point("spawn" + std::to_string(i), &spawns.transform(), s.customerSpawns[i]).transform());
  auto& exits = GameObject::Create("CustomerExits");
  for (size_t i = 0; i < s.customerExits.size(); ++i) {
    auto& exit = Point("exit" + std::to_string(i), &exits.transform(), s.customerExits[i]);
    exit.AddComponent<BoxCollider>(Vector3{1.5f, 2, 1.5f}, Vector3{0, 1, 0}).isTrigger = true;
    gm.customerPool->killNPC.emplace_back(exit.transform());
  }
  BuildTraffic(s, gm);
  gm.traffic->crowd = Ref<PedestrianCrowd>(BuildPedestrians(s));
  BuildStreetScenery(s, gm.run);
}

// What a moved rack or fridge must leave free: the store's floor (and the expansion's once open)
// and a way from just inside the entrance to every place of the desk's queue, to where the player
// stands at the computer and to every shelf's stand points.
void BuildPlacementChecks(const StoreLayout& s, GameManager& gm, Transform& desk, Transform& pc,
                          Transform& parent) {
  FurniturePlacement& p = *gm.placement;
  p.storeFloor = {{s.floorMin.x, s.floorMin.y, s.floorMax.x, s.floorMax.y}};
  p.expansionFloor =
      placement::FloorArea{s.expansionMin.x, s.expansionMin.y, s.expansionMax.x, s.expansionMax.y};
  p.entrance = Ref<Transform>(
      Point("placementEntrance", &parent, {s.entranceX, 0, s.floorMin.y + 1.0f}).transform());
  p.mustReach.clear();
  for (int i = 0; i < s.queuePlaces; ++i) {
    Vector3 at = s.queueFront + s.queueStep * static_cast<float>(i);
    p.mustReach.emplace_back(
        "the desk", Ref<Transform>(Point(i == 0 ? "deskApproach" : "deskQueueApproach", &desk,
                                         desk.InverseTransformPoint(at))
                                       .transform()));
  }
  p.mustReach.emplace_back(
      "the computer", Ref<Transform>(Point("computerApproach", &pc, {0, 0, 0.9f}).transform()));
}

void BuildTriggers(const StoreLayout& s, Transform& parent, GameObject* weather) {
  auto& outside = Trigger("OutsideTrigger", &parent, {s.entranceX, 1, s.floorMin.y - 1.4f},
                          {s.entranceWidth + 1, 2, 1}, kPlayerZoneLayer);
  outside.AddComponent<collisionCheck>().snowParticles = Ref<GameObject>(weather);
  auto& entrance = Trigger("EntranceTrigger", &parent, {s.entranceX, 1, s.floorMin.y + 1.0f},
                           {s.entranceWidth + 1, 2, 1});
  entrance.AddComponent<StoreEntrance>().snowParticles = Ref<GameObject>(weather);
}

// The sun and the four skies of the day; the sky cycle sets the sky, the sun's intensity (0 to 3)
// and the ambient grey (0.7 to 1) by the hour. The sun's colour and the ambient intensity scale
// those to the store's pale materials: a midday like the light the store was first built under,
// a dimmer sunrise and sunset, and a night lit by the ambient light alone.
void BuildLighting(GameManager& gm) {
  auto& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  auto& light = sun.AddComponent<Light>();
  light.color = Color(0.37f, 0.355f, 0.333f);
  light.intensity = 2.5f;
  RenderSettings::Get().ambientLight = Color(0.93f, 0.93f, 0.93f);
  RenderSettings::Get().ambientIntensity = 0.6f;
  SkyCycle& sky = *gm.sky;
  sky.directionalLight = Ref<Light>(light);
  sky.skyMaterial = RenderSettings::Get().skybox;
  sky.sunRise = ProceduralSky(SkyPreset::Morning);
  sky.day = ProceduralSky(SkyPreset::Day);
  sky.sunSet = ProceduralSky(SkyPreset::Evening);
  sky.night = ProceduralSky(SkyPreset::Night);
}

}  // namespace

void RegisterFurnitureTemplates() {
  // Pieces bought at the computer: racks and fridges of the sizes the store sells.
  for (const FurnitureOffer& f : GameLicences().furniture) {
    ShelfUnitLayout unit{f.name, {}, 0, f.levels, f.slots, -1, f.fridge};
    Templates::Register(f.name,
                        [unit]() -> GameObject& { return BuildShelfUnit(unit, nullptr, false); });
  }
}

void BuildStore(GameManager& gm, GameObject* weather) {
  const StoreLayout& s = GameStoreLayout();
  BuildLighting(gm);
  BuildShell(s);
  Transform& fittings = Root("Fittings");
  BuildMainDoor(s, fittings);
  for (const ShelfUnitLayout& u : s.shelfUnits)
    gm.shelves->shelfes.emplace_back(BuildShelfUnit(u, &fittings, true));
  GameObject& desk = BuildDesk(s, fittings);
  GameObject& pc = BuildComputer(s, fittings);
  BuildPlacementChecks(s, gm, desk.transform(), pc.transform(), fittings);
  BuildBoard(s, fittings);
  BuildTrashBin(s, fittings);
  BuildPlaces(s, gm, fittings);
  BuildExpansion(s, gm, fittings);
  BuildTriggers(s, fittings, weather);
  BuildStreet(s, gm);
  DressStore(s, fittings, gm.sky);
}

}  // namespace cs::content
