// The game's HUD buttons as a thumb meets them, on a desktop window and on a wide phone with a
// notch, at the normal HUD size and the largest: in each state the player passes through (the
// store floor, a box carried and opened, a level aimed, the price panel, a piece being placed,
// the desk, the computer store, the pause and settings panels), with the advertisement banner
// shown at the bottom, no two buttons a press can reach
// overlap, none outside the computer store's lists is smaller than 120 by 120 canvas units and none
// reaches outside the safe area or under the banner, and the banner leaves the desk's total clear.
#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "DeskScript.h"
#include "GameProcess.h"
#include "GameSession.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

struct Screen {
  const char* what;
  std::vector<std::string> options;
  float left = 0, right = 0, bottom = 0, top = 0;  // the safe area's insets in pixels
  int width, height;
};

struct Box {
  std::string path;
  float x, y, w, h;
};

bool Overlap(const Box& a, const Box& b) {
  constexpr float kSlack = 0.5f;  // shared edges are not an overlap
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
         b.y + kSlack < a.y + a.h;
}

Box RectOf(GameSession& game, const std::string& name) {
  json r = game.Value("rect " + name);
  return {name, r["x"], r["y"], r["w"], r["h"]};
}

// Every fault of the buttons shown now, one line each.
std::vector<std::string> Faults(GameSession& game, const Screen& screen, const std::string& state) {
  std::vector<Box> reachable;
  std::vector<std::string> faults;
  const Box banner = RectOf(game, "adBanner");
  const bool bannerShown = game.Value("rect adBanner")["shown"];
  std::string at = std::string(screen.what) + ", " + state + ": ";
  if (bannerShown && Overlap(RectOf(game, "deskTotal"), banner))
    faults.push_back(at + "the banner covers the desk's total");
  for (const json& b : game.Value("buttons")) {
    if (!b["reachable"].get<bool>()) continue;  // under a panel: no press reaches it
    Box box{b["path"], b["x"], b["y"], b["w"], b["h"]};
    std::string where = at + box.path;
    if (bannerShown && Overlap(box, banner)) faults.push_back(where + " is under the banner");
    // The computer store's lists keep rows of a list's height, six to a page.
    bool listRow = box.path.find("/StoreHandling/") != std::string::npos;
    if (!listRow && (b["unitsW"].get<float>() < 119.5f || b["unitsH"].get<float>() < 119.5f))
      faults.push_back(where + " is " + b["unitsW"].dump() + "x" + b["unitsH"].dump() + " units");
    if (box.x < screen.left - 0.5f || box.y < screen.bottom - 0.5f ||
        box.x + box.w > screen.width - screen.right + 0.5f ||
        box.y + box.h > screen.height - screen.top + 0.5f)
      faults.push_back(where + " reaches outside the safe area");
    for (const Box& other : reachable)
      if (Overlap(box, other)) faults.push_back(where + " overlaps " + other.path);
    reachable.push_back(box);
  }
  return faults;
}

void Play(GameSession& game, const std::string& lines) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) game.Value(line);
}

// Each state the player passes through, reached from the one before it.
struct Step {
  const char* state;
  const char* lines;
};
const Step kSteps[] = {
    {"the store floor", "frames 3"},
    {"the free offers' notices closed",
     "press notificationPopUpClose\nframes 1\npress furNotificationPopUpClose\nframes 1"},
    {"the banner shown", "ads banner on\nframes 2"},
    {"a box carried",
     "spawn box Hulk_Head\nwait 2\ngoto Box(Clone)\nframes 3\n"
     "press _interractButton\nframes 2"},
    {"the box open", "press _openBoxButton\nframes 2"},
    {"a level aimed with the box",
     "goto Rack2/Shelf3\naim Rack2/Shelf3\nframes 3\n"
     "press _interractButton\nframes 3"},
    {"the price panel", "press priceButton\nframes 2"},
    {"the price panel closed", "press OKButton\nframes 2"},
    {"the empty hands", "goto 8.2 7.7\naim Computer\nframes 3\npress _throwButton\nwait 1.5"},
    {"a piece being placed",
     "goto Fittings/Rack1\naim Fittings/Rack1\nframes 3\n"
     "press _interactFurniture\nframes 3\nwalk 0 -1 1.0\nframes 5"},
    {"the piece put down", "press _releaseButton\nwait 2"},
    {"the desk", "goto Desk\naim Desk\nframes 3\npress _interractButton\nwait 1"},
    {"the desk left", "press _leaveButton\nwait 1"},
    {"the computer store", "press storeBasketButton\nframes 2"},
    {"the computer store closed", "press OnClose\nframes 2"},
    {"the pause panel", "press pauseButton\nframes 2"},
    {"the settings over the pause", "press pauseSettings\nframes 2"},
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"1280x720", {"--width", "1280", "--height", "720"}, 0, 0, 0, 0, 1280, 720},
      {"2400x1080 with a notch",
       {"--width", "2400", "--height", "1080", "--safe-area", "120,0,90,40"},
       120,
       90,
       40,
       0,
       2400,
       1080},
  };
  return screens;
}

TEST(HudLayoutScenario, NoTwoButtonsOverlapAndEachTakesAThumbOnEveryScreen) {
  for (const Screen& screen : Screens()) {
    for (int hudScale : {100, 150}) {
      TempDir dir;
      // A player who agreed to the advertisements: the banner's network starts with the game.
      PlayLabelled(dir.path(), "pref set adsConsent int 1\nquit\n");
      GameSession game(dir.path(), 7, screen.options);
      Play(game, "pref set tutsDone int 1\npref set hudScale int " + std::to_string(hudScale) +
                     "\nscene GamePlay\nframes 2\nwalk 0 1 1.4");
      for (const Step& step : kSteps) {
        Play(game, step.lines);
        std::string state = std::string(step.state) + " at " + std::to_string(hudScale) + " %";
        for (const std::string& fault : Faults(game, screen, state)) ADD_FAILURE() << fault;
      }
    }
  }
}

// The desk's two payment panels, reached by serving shoppers until both a cash and a card payment
// have been taken: their coins, notes and keys take a thumb too and none overlaps another.
TEST(HudLayoutScenario, ThePaymentPanelsKeysTakeAThumbOnEveryScreen) {
  for (const Screen& screen : Screens()) {
    TempDir dir;
    PlayLabelled(dir.path(), "pref set adsConsent int 1\nquit\n");
    GameSession game(dir.path(), 7, screen.options);
    Play(game,
         "pref set tutsDone int 1\npref set _level int 6\npref set PREF_MONEY_COUNT float 150\n"
         "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head\n"
         "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8\n"
         "pref set Hulk_HeadPREF_PICKED_PRICE float 2.00\nscene GamePlay\nframes 2\nwait 12");
    ASSERT_NO_FATAL_FAILURE(OpenAndWaitForTheFirstAtDesk(game));
    TakeDesk(game);
    std::set<std::string> seen;
    for (int wait = 0; wait < 240 && seen.size() < 2; ++wait) {
      json desk = game.Value("checkout");
      for (const json& p : desk["products"]) game.Value("tap " + p["id"].get<std::string>());
      if (desk["products"].empty() && !desk["payment"].is_null()) {
        const int64_t total = Cents(desk["total"]);
        ASSERT_EQ(game.Send("tap payment"), json::parse(R"({"ok":true})"));
        std::string panel = game.Value("checkout")["panel"];
        seen.insert(panel);
        for (const std::string& fault : Faults(game, screen, "the " + panel + " panel"))
          ADD_FAILURE() << fault;
        // Settled from here, as PayAtDesk settles it after its own tap.
        char line[32];
        if (panel == "change") {
          std::snprintf(line, sizeof line, "give %.2f",
                        game.Value("checkout")["change"].get<double>());
          game.Value(line);
          game.Value("press changeConfirm");
        } else {
          std::snprintf(line, sizeof line, "type %.2f", static_cast<double>(total) / 100);
          game.Value(line);
          game.Value("press cardConfirm");
        }
      }
      game.Value("wait 1");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"card", "change"})) << screen.what;
  }
}

// The guided run's pointers beside the buttons they point at never cover an amount the player
// reads there (shown or not, they stand where they would show).
TEST(HudLayoutScenario, TheGuidedRunsPointersCoverNoAmount) {
  struct Pointer {
    const char* name;
    std::vector<const char*> amounts;
  };
  const Pointer pointers[] = {
      {"plusHint", {"textCost", "textMarketPrice", "textPrice", "textProfit"}},
      {"give0Hint",
       {"textReceivedMoeny", "textTotalMoeny", "textChangeMoeny", "textGiveMoeny",
        "textReceivedMoenyLabel", "textTotalMoenyLabel", "textChangeMoenyLabel",
        "textGiveMoenyLabel"}},
      {"leaveHint", {"textDeskTotal"}},
      {"dayEndPointer", {"canvasTextMoney", "energy", "clock", "dayCounter", "levelText"}},
  };
  for (const char* size : {"1280x720", "2400x1080"}) {
    std::string text(size);
    TempDir dir;
    GameSession game(
        dir.path(), 7,
        {"--width", text.substr(0, text.find('x')), "--height", text.substr(text.find('x') + 1)});
    Play(game, "pref set tutsDone int 1\nscene GamePlay\nframes 2");
    for (const Pointer& p : pointers) {
      Box pointer = RectOf(game, p.name);
      for (const char* amount : p.amounts)
        EXPECT_FALSE(Overlap(pointer, RectOf(game, amount)))
            << size << ": " << p.name << " covers " << amount;
    }
  }
}

}  // namespace
}  // namespace cs::test
