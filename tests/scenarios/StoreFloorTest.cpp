// The store floor played through the script driver: from the street into the store, aiming at
// each kind of fitting, with the buttons and highlights a player would see.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "TempDir.h"

#include <map>
#include <sstream>

namespace cs::test {
namespace {

using nlohmann::json;

// Walks and jumps the player around the store, then reads which buttons, labels and highlights are
// active, and checks that furniture and the clock survive a restart. PlayLabelled returns the
// replies by label; a query's entry is its bare value, while a press or a state gives the whole
// reply. A few frames run after each move, because the buttons follow what the player is aiming at
// and need time to catch up. The restart tests start a new game on the same directory.
TEST(StoreFloor, FromTheStreetIntoTheStoreEachFittingOffersItsAction) {
  TempDir dir;
  // The order carries the meaning. The shelf is read first with empty hands and no stock, where it
  // offers nothing, and again after three products are placed and the box is gone, where the price
  // button appears. Dragging the view up takes the aim off the shelf, so the throw button can be
  // used. The desk is left before going on to the computer, since taking it moves the camera. The
  // same drag at the end checks that the interact button goes away when nothing is aimed at.
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "scene GamePlay\n"
                        "frames 2\n"
                        "state => outside\n"
                        "walk 0 1 1.4\n"
                        "frames 3\n"
                        "state => inside\n"
                        "spawn box Hulk_Head\n"
                        "frames 2\n"
                        "goto Box(Clone)\n"
                        "frames 3\n"
                        "active _interractButton => box interact\n"
                        "active Box(Clone)/Canvas => box label\n"
                        "goto Rack2/Shelf3\n"
                        "frames 3\n"
                        "active _interractButton => empty shelf interact\n"
                        "active priceButton => empty shelf price\n"
                        "active Rack2/Shelf3/highLight => empty shelf highlight\n"
                        // Three products stocked by hand, then the box thrown aside; the box
                        // fills itself a moment after it arrives.
                        "wait 2\n"
                        "goto Box(Clone)\n"
                        "frames 3\n"
                        "press _interractButton\n"
                        "press _openBoxButton\n"
                        "goto Rack2/Shelf3\n"
                        "frames 3\n"
                        "press _interractButton\n"
                        "frames 2\n"
                        "press _interractButton\n"
                        "frames 2\n"
                        "press _interractButton\n"
                        "frames 2\n"
                        // Away from the shelf, where the box can be thrown.
                        "drag 0 -2000\n"
                        "frames 3\n"
                        "press _throwButton\n"
                        "wait 1\n"
                        "goto Rack2/Shelf3\n"
                        "frames 3\n"
                        "active priceButton => stocked shelf price\n"
                        "goto Desk\n"
                        "frames 3\n"
                        "active _interractButton => desk interact\n"
                        "active Desk/highLight => desk highlight\n"
                        "active priceButton => desk price\n"
                        "press _interractButton => desk press\n"
                        "press _leaveButton\n"
                        "wait 1\n"
                        "goto Computer\n"
                        "frames 3\n"
                        "active _interractButton => computer interact\n"
                        "active Computer/highLight => computer highlight\n"
                        "goto SignBoard\n"
                        "frames 3\n"
                        "active _interractButton => board interact\n"
                        "active SignBoard/highLight => board highlight\n"
                        "drag 0 -2000\n"
                        "frames 3\n"
                        "active _interractButton => looking at the sky\n"
                        "quit\n");
  EXPECT_EQ(r["outside"]["state"]["insideStore"], false);
  EXPECT_EQ(r["inside"]["state"]["insideStore"], true);
  // Each label repeats one from the script above. The two "shelf price" rows are the same button
  // at the same shelf, before and after stocking.
  struct Expect {
    const char* label;
    bool value;
  } expected[] = {
      {"box interact", true},
      {"box label", true},
      {"empty shelf interact", false},
      {"empty shelf price", false},
      {"empty shelf highlight", false},
      {"stocked shelf price", true},
      {"desk interact", true},
      {"desk highlight", true},
      {"desk price", false},
      {"computer interact", true},
      {"computer highlight", true},
      {"board interact", true},
      {"board highlight", true},
      {"looking at the sky", false},
  };
  // The label is printed because a failure in the loop would otherwise not say which row it was.
  for (auto& e : expected) EXPECT_EQ(r[e.label], e.value) << e.label;
  // The desk is taken: the camera goes to it and the leave button is offered.
  EXPECT_EQ(r["desk press"], json::parse(R"({"ok":true})"));
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

TEST(StoreFloor, ABoughtPieceOfFurnitureArrivesAndIsThereAfterARestart) {
  TempDir dir;
  auto first = PlayLabelled(dir.path(),
                            "pref set tutsDone int 1\n"
                            "scene GamePlay\n"
                            "frames 2\n"
                            "spawn furniture Fridge => spawned\n"
                            "spawn furniture Rack => second\n"
                            "frames 2\n"
                            "objects Furniture => arrived\n"
                            "quit\n");
  // A successful spawn answers with the name of the piece, and that name is what the object list
  // shows later.
  EXPECT_EQ(first["spawned"], "Fridge");
  EXPECT_EQ(first["second"], "Rack");
  // Each piece takes the next furniture delivery point, so they never stand in each other.
  std::map<std::string, json> at;
  // Keying by name works because the two pieces differ; two of one kind would overwrite each other
  // here.
  for (auto& o : first["arrived"]) at[o["name"]] = o["position"];
  // This has to stop the test: a missing piece would read as null, which differs from a real
  // position, and the comparison below would pass for the wrong reason.
  ASSERT_TRUE(at.count("Fridge") && at.count("Rack")) << first["arrived"].dump();
  EXPECT_NE(at["Fridge"], at["Rack"]);
  // Hulk_Head is a product that comes in boxes and Nowhere is no item at all, so both are refused.
  // This run uses the same directory, so the furniture has to come through two restarts before it
  // is counted.
  GameRun bad = RunGameScript(dir.path(), "spawn furniture Hulk_Head\nspawn furniture Nowhere\n");
  ASSERT_EQ(bad.replies.size(), 2u);
  for (auto& r : bad.replies) EXPECT_EQ(r["ok"], false);
  auto second = PlayLabelled(dir.path(), "wait 2\nobjects Furniture => pieces\n");
  // A list rather than a map, so that a piece restored twice shows up as two entries.
  std::vector<std::string> names;
  for (auto& o : second["pieces"]) names.push_back(o["name"]);
  EXPECT_THAT(names, ::testing::Contains("Fridge"));
  // Exactly one of each: loading must neither lose a piece nor add a copy to one already there.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Fridge"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Rack"), 1);
}

}  // namespace
}  // namespace cs::test

namespace cs::test {
namespace {

TEST(StoreFloor, TheClockRunsAMinuteAGameSecondAndGoesOnWhereItWasAfterARestart) {
  TempDir dir;
  // The extra tenth of a second carries the clock clearly past the turn to 07:30, so small errors
  // in adding up frame times cannot leave it at 07:29.
  auto first = PlayLabelled(dir.path(),
                            "pref set tutsDone int 1\n"
                            "scene GamePlay\n"
                            "wait 30.1\n"
                            "state => s\n"
                            "quit\n");
  EXPECT_EQ(first["s"]["state"]["clock"], "07:30");
  // Nothing sets or advances the clock in this run before it is read, so 07:30 can only come from
  // the saved data.
  auto second = PlayLabelled(dir.path(), "state => s\ntext clock => shown\n");
  EXPECT_EQ(second["s"]["state"]["clock"], "07:30");
  // The text on screen must agree with the state, not just the stored time.
  EXPECT_EQ(second["shown"], "07:30");
}

}  // namespace
}  // namespace cs::test
