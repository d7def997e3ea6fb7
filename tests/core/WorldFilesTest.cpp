// The text of the world files: what a save puts on disk, and which texts a start-up accepts.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "core/WorldFiles.h"

namespace cs::test {
namespace {

// A quarter turn about the y axis: y and w are both the sine of 45 degrees, given to the digits
// that the expected texts below repeat.
const Quaternion kQuarterTurn{0, 0.70710677f, 0, 0.70710677f};

// The texts are compared whole, so order and number form both count. Whole floats keep a decimal,
// as 13.0 for the hours, while integers such as days and quantity have none.
TEST(WorldFileText, EachFileIsCompactWithItsMembersInTheSavedOrder) {
  EXPECT_EQ(WritePlayerData({{1.5f, 0, -6.25f}, 13, 42.5f, 3}),
            R"({"position":{"x":1.5,"y":0.0,"z":-6.25},"hours":13.0,"minutes":42.5,"days":3})");

  GameData world{{{"Milk", {4.62f, 0.15f, -2}, Quaternion::identity(), 8},
                  {"Rack", {1, 0, 2}, kQuarterTurn, 0}}};
  EXPECT_EQ(WriteGameData(world),
            R"({"instantiatedObjects":[)"
            R"({"prefabName":"Milk","position":{"x":4.62,"y":0.15,"z":-2.0},)"
            R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"quantity":8},)"
            R"({"prefabName":"Rack","position":{"x":1.0,"y":0.0,"z":2.0},)"
            R"("rotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},"quantity":0}]})");
  // An empty world still writes its list, because a text without that member is refused on
  // reading.
  EXPECT_EQ(WriteGameData({}), R"({"instantiatedObjects":[]})");

  EXPECT_EQ(WriteSelfData({InstantiatedSelfData{{6, 0.15f, 1}, kQuarterTurn}}),
            R"({"instantiatedObject":{"position":{"x":6.0,"y":0.15,"z":1.0},)"
            R"("rotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677}}})");
}

TEST(WorldFileText, TheShelfSnapshotIsPrettyPrintedWithFourSpaces) {
  // The product's rotation is left at its default, which is written as the identity with w at 1.
  ShelfData shelf{"Shelf3", {4.62f, 1.5f, -7.2f}, {{"Milk", {4.2f, 1.6f, -7.2f}, {1, 1, 1}, {}}}};
  EXPECT_EQ(WriteShelfData(shelf), R"({
    "shelfName": "Shelf3",
    "position": {
        "x": 4.62,
        "y": 1.5,
        "z": -7.2
    },
    "products": [
        {
            "productName": "Milk",
            "position": {
                "x": 4.2,
                "y": 1.6,
                "z": -7.2
            },
            "scale": {
                "x": 1.0,
                "y": 1.0,
                "z": 1.0
            },
            "rotation": {
                "x": 0.0,
                "y": 0.0,
                "z": 0.0,
                "w": 1.0
            }
        }
    ]
})");
}

// Floats whose shortest text is awkward: they must come back bit for bit, or a box would no
// longer recognise the entry it was saved as.
TEST(WorldFileText, EveryRecordReadsBackExactlyAsItWasWritten) {
  // Among these are the largest finite float, the smallest one above zero, negative zero, and 2 to
  // the power 24, after which floats can no longer hold every whole number.
  const float awkward[] = {0.1f, 1e-7f, 3.4028235e38f, -0.0f, 1e-45f, 16777216.f, 4.62f, -7.2f};
  GameData world;
  // The quotes in the name make the round trip cover escaping as well.
  ShelfData shelf{"Level \"1\"", {}, {}};
  for (float f : awkward) {
    // Dividing by 3 adds values with long digits, and the negative quantity shows that the sign
    // survives.
    world.instantiatedObjects.push_back({"Soap", {f, -f, f / 3}, {f, 0, -f, 1}, -3});
    shelf.products.push_back({"Milk", {f, f, f}, {f, 1, f}, {0, f, 0, 1}});
  }
  std::optional<GameData> world2 = ReadGameData(WriteGameData(world));
  ASSERT_TRUE(world2);
  EXPECT_EQ(*world2, world);
  // An optional that holds nothing is unequal to any value, so a failed read fails here without a
  // separate check.
  EXPECT_EQ(ReadShelfData(WriteShelfData(shelf)), shelf);
  PlayerData clock{{0.1f, 2, 3}, 23, 59.99f, 1};
  EXPECT_EQ(ReadPlayerData(WritePlayerData(clock)), clock);
  SelfData pose{InstantiatedSelfData{{1e-7f, 0, 2}, kQuarterTurn}};
  EXPECT_EQ(ReadSelfData(WriteSelfData(pose)), pose);
  HeldStock held{{{"Hulk Head", 3}, {"Milk", 11}}};
  // One line for each product: the count, one space, then the name up to the line's end. That is
  // why a name may contain spaces.
  EXPECT_EQ(WriteHeldStock(held), "3 Hulk Head\n11 Milk\n");
  EXPECT_EQ(ReadHeldStock(WriteHeldStock(held)), held);
  EXPECT_EQ(ReadHeldStock(""), HeldStock{}) << "nobody holds anything";
}

TEST(WorldFileText, ValuesThatAreNotFiniteAreSavedAsZeroSoTheFileStaysReadable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // JSON has no form for NaN or infinity, so a record like this could not be read back if they
  // were written as they are.
  InstantiatedObjectData flung{"Milk", {nan, 1, -inf}, {inf, 0, 0, nan}, 4};
  std::optional<GameData> back = ReadGameData(WriteGameData({{flung}}));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->instantiatedObjects.size(), 1u);
  // AsWritten() makes the same replacement in memory, so a live object can still be matched with
  // its saved entry. Each component is replaced on its own: the finite 1 stays, and a NaN w
  // becomes 0, not the identity's 1.
  EXPECT_EQ(back->instantiatedObjects[0], AsWritten(flung));
  EXPECT_EQ(AsWritten(flung).position, (Vector3{0, 1, 0}));
  EXPECT_EQ(AsWritten(flung).rotation, (Quaternion{0, 0, 0, 0}));
}

TEST(WorldFileText, HandWrittenVariantsOfTheSameShapeAreAccepted) {
  // Whole numbers for floats, members in another order, members this game does not know.
  auto clock =
      ReadPlayerData(R"({"days":2,"minutes":30,"hours":7,"position":{"z":1,"y":0,"x":0}})");
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->hours, 7);
  EXPECT_EQ(clock->minutes, 30);
  auto world = ReadGameData(
      R"({"version":2,"instantiatedObjects":[{"prefabName":"Milk","colour":"red","quantity":3,)"
      R"("position":{"x":1,"y":2,"z":3},"rotation":{"x":0,"y":0,"z":0,"w":1}}]})");
  ASSERT_TRUE(world);
  // The empty braces stand for the default rotation, which equals the identity spelled out in the
  // text.
  EXPECT_EQ(world->instantiatedObjects.at(0), (InstantiatedObjectData{"Milk", {1, 2, 3}, {}, 3}));
  // The pose is optional, so a text without it is read as a record with none. A member that is
  // present but null is refused, as the list below shows.
  auto self = ReadSelfData("{}");
  ASSERT_TRUE(self);
  EXPECT_FALSE(self->instantiatedObject);
}

// The readers return different optional types. Reducing each to a bool gives them all one function
// type, so a single table can hold them.
template <auto Read>
bool Reads(std::string_view text, std::string* why) {
  return Read(text, why).has_value();
}

struct Refused {
  const char* file;
  // The reader this text is given to; the file name beside it only labels the case in the output.
  bool (*reads)(std::string_view, std::string*);
  const char* text;
};

std::ostream& operator<<(std::ostream& os, const Refused& r) {
  return os << r.file << ": " << r.text;
}

class RefusedText : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedText, GivesNothingAndSaysWhy) {
  std::string why;
  EXPECT_FALSE(GetParam().reads(GetParam().text, &why));
  // A refusal has to come with a reason, whichever reader made it.
  EXPECT_FALSE(why.empty());
}

constexpr auto kGame = Reads<ReadGameData>;
constexpr auto kPlayer = Reads<ReadPlayerData>;
constexpr auto kSelf = Reads<ReadSelfData>;
constexpr auto kShelf = Reads<ReadShelfData>;
constexpr auto kHeld = Reads<ReadHeldStock>;

// Adjacent string literals are joined, so this wraps the members in a world of one entry, and each
// case can differ from an accepted text in a single respect.
#define ENTRY(members) R"({"instantiatedObjects":[{)" members R"(}]})"
// A complete pose without a comma at either end, so the cases supply the commas around it.
#define POSE R"("position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1})"

// World texts come first: broken or cut off, of the wrong shape, then with one member missing or
// of the wrong type. 3000000000 does not fit a 32-bit integer, 1e39 is past the largest float of
// about 3.4e38, and the byte ff is never valid UTF-8. The shelf's product is refused for lacking a
// scale. In the held stock the last line needs its line break, which tells a cut-off file from a
// whole one; counts must be above zero and a product may appear only once.
INSTANTIATE_TEST_SUITE_P(
    , RefusedText,
    ::testing::Values(
        Refused{"gamedata", kGame, ""}, Refused{"gamedata", kGame, "{\"instantiatedObjects\":["},
        Refused{"gamedata", kGame, "[]"}, Refused{"gamedata", kGame, "null"},
        Refused{"gamedata", kGame, "{}"},
        Refused{"gamedata", kGame, R"({"instantiatedObjects":{}})"},
        Refused{"gamedata", kGame, R"({"instantiatedObjects":[1]})"},
        Refused{"gamedata", kGame, R"({"instantiatedObjects":[]} and more)"},
        Refused{"gamedata", kGame, ENTRY(R"("prefabName":"Milk",)" POSE)},
        Refused{"gamedata", kGame, ENTRY(R"("prefabName":"Milk",)" POSE R"(,"quantity":2.5)")},
        Refused{"gamedata", kGame, ENTRY(R"("prefabName":"Milk",)" POSE R"(,"quantity":"8")")},
        Refused{"gamedata", kGame,
                ENTRY(R"("prefabName":"Milk",)" POSE R"(,"quantity":3000000000)")},
        Refused{"gamedata", kGame,
                ENTRY(R"("prefabName":"Milk",)" POSE R"(,"quantity":-3000000000)")},
        Refused{"gamedata", kGame, ENTRY(R"("prefabName":7,)" POSE R"(,"quantity":1)")},
        Refused{"gamedata", kGame,
                ENTRY(R"("prefabName":"Milk","position":{"x":"1","y":0,"z":0},)"
                      R"("rotation":{"x":0,"y":0,"z":0,"w":1},"quantity":1)")},
        Refused{"gamedata", kGame,
                ENTRY(R"("prefabName":"Milk","position":{"x":1e39,"y":0,"z":0},)"
                      R"("rotation":{"x":0,"y":0,"z":0,"w":1},"quantity":1)")},
        Refused{"gamedata", kGame,
                ENTRY(R"("prefabName":"Milk","position":{"x":0,"y":0,"z":0},)"
                      R"("rotation":{"x":0,"y":0,"z":0},"quantity":1)")},
        Refused{"gamedata", kGame, "{\"instantiatedObjects\":[{\"prefabName\":\"\xff\"}]}"},
        Refused{"playerFile", kPlayer, R"({"position":{"x":0,"y":0,"z":0},"hours":7,"minutes":0})"},
        Refused{"playerFile", kPlayer,
                R"({"position":{"x":0,"y":0,"z":0},"hours":7,"minutes":0,"days":1.5})"},
        Refused{"playerFile", kPlayer,
                R"({"position":{"x":0,"y":0,"z":0},"hours":null,"minutes":0,"days":1})"},
        Refused{"playerFile", kPlayer, R"({"position":[0,0,0],"hours":7,"minutes":0,"days":1})"},
        Refused{"selfdata", kSelf, R"({"instantiatedObject":[]})"},
        Refused{"selfdata", kSelf, R"({"instantiatedObject":null})"},
        Refused{"selfdata", kSelf, R"({"instantiatedObject":{"position":{"x":0,"y":0,"z":0}}})"},
        Refused{"shelfSaveData", kShelf, R"({"shelfName":"S","position":{"x":0,"y":0,"z":0}})"},
        Refused{"shelfSaveData", kShelf,
                R"({"shelfName":"S","position":{"x":0,"y":0,"z":0},"products":[)"
                R"({"productName":"Milk",)" POSE R"(}]})"},
        Refused{"heldStock", kHeld, "3 Milk"}, Refused{"heldStock", kHeld, "3\n"},
        Refused{"heldStock", kHeld, "3 \n"}, Refused{"heldStock", kHeld, "Milk 3\n"},
        Refused{"heldStock", kHeld, "0 Milk\n"}, Refused{"heldStock", kHeld, "-2 Milk\n"},
        Refused{"heldStock", kHeld, "99999999999 Milk\n"},
        Refused{"heldStock", kHeld, "1 Milk\n2 Milk\n"}));

#undef ENTRY
#undef POSE

}  // namespace
}  // namespace cs::test
