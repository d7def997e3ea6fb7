// Customers in the game, on a fixed seed: two levels stocked by hand, one at its market price and
// one dearer than its market price, the store opened at the sign. They come in, take what is
// fairly priced, refuse the dear product until a customer from the sixth arrival on takes it,
// and queue on their own places at the desk; closing the store sends away whoever holds nothing,
// keeps the queue and lets nobody new in.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

#include "GameProcess.h"
#include "TempDir.h"

namespace cs::test {
namespace {

using nlohmann::json;

// A box of eight of the product fetched, emptied onto the level and thrown into the bin.
std::string StockLevel(const std::string& product, const std::string& level) {
  return "spawn box " + product + "\nwait 2\ngoto Box(Clone)\nframes 3\npress _interractButton\n" +
         "frames 2\npress _openBoxButton\nframes 2\ngoto " + level + "\naim " + level +
         "\nframes 3\n" + Repeat("press _interractButton\nframes 3\n", 8) +
         "frames 30\ngoto 8.2 7.7\naim Computer\nframes 3\npress _throwButton\nwait 1.5\n";
}

int CountOf(const json& customers, const std::string& product) {
  int n = 0;
  for (const json& c : customers)
    for (const json& h : c["held"]) n += h == product ? 1 : 0;
  return n;
}

TEST(CustomersScenario, FairPricesSellDearOnesWaitForLateArrivalsAndTheQueueStandsInItsPlaces) {
  TempDir data;
  auto out = PlayLabelled(
      data.path(),
      "pref set tutsDone int 1\n"
      // Hulk_Head at its market price, Oat_Flakes half a unit above its market price of 2.80.
      "pref set Hulk_HeadPREF_PICKED_PRICE float 2.10\n"
      "pref set Oat_FlakesPREF_PICKED_PRICE float 3.30\n"
      "scene GamePlay\nframes 2\nwalk 0 1 1.4\nframes 3\n" +
          StockLevel("Hulk_Head", "Fittings/Rack2/Shelf3") +
          StockLevel("Oat_Flakes", "Fittings/Rack1/Shelf2") +
          "shelf Fittings/Rack2/Shelf3 => fair stocked\n"
          "shelf Fittings/Rack1/Shelf2 => dear stocked\n"
          "state => before opening\n"
          "wait 5\n"
          "state => closed store\n"
          "goto SignBoard\nframes 3\npress _interractButton\n"
          "wait 40\n"
          "customers => after 40 s\n"
          "shelf Fittings/Rack2/Shelf3 => fair left\n"
          "shelf Fittings/Rack1/Shelf2 => dear left\n"
          "refusals => refusals\n"
          "state => open\n"
          "goto SignBoard\nframes 3\npress _interractButton\n"
          "frames 2\n"
          "customers => at closing\n"
          "wait 70\n"
          "customers => 70 s after closing\n"
          "state => closed\n"
          "quit\n");
  ASSERT_EQ(out["fair stocked"]["count"], 8);
  ASSERT_EQ(out["dear stocked"]["count"], 8);
  EXPECT_EQ(out["closed store"]["state"]["customers"], 0) << "nobody comes to a closed store";
  EXPECT_EQ(out["open"]["state"]["storeState"], "open");

  const json& walking = out["after 40 s"];
  ASSERT_FALSE(walking.empty());
  int fairLeft = out["fair left"]["count"];
  EXPECT_LT(fairLeft, 8) << "nobody took the fair-priced product";
  EXPECT_EQ(fairLeft + CountOf(walking, "Hulk_Head"), 8);

  // Whoever is inside came in through the entrance, which rang for it.
  for (const json& c : walking) {
    bool inside = c["z"].get<double>() > 2 && std::abs(c["x"].get<double>()) < 9;
    if (inside) {
      EXPECT_EQ(c["entered"], true) << c.dump();
    }
  }

  int queued = 0, standing = 0;
  std::set<int> places;
  for (const json& c : walking) {
    if (c["queuePlace"].is_null()) continue;
    ++queued;
    EXPECT_EQ(c["state"], "checkout");
    EXPECT_TRUE(places.insert(c["queuePlace"].get<int>()).second) << c.dump();
    if (c["arrived"] == true) {
      ++standing;
      EXPECT_NEAR(c["x"].get<double>(), c["placeX"].get<double>(), 1e-3) << c.dump();
      EXPECT_NEAR(c["z"].get<double>(), c["placeZ"].get<double>(), 1e-3) << c.dump();
    }
  }
  EXPECT_GT(queued, 0) << walking.dump();
  EXPECT_GT(standing, 0) << walking.dump();
  EXPECT_EQ(out["open"]["state"]["queue"], queued);

  // The dear product is refused as too expensive; whoever holds one arrived sixth or later.
  bool refusedDear = false;
  for (const json& r : out["refusals"])
    refusedDear |= r["product"] == "Oat_Flakes" && r["reason"] == "tooExpensive";
  EXPECT_TRUE(refusedDear) << out["refusals"].dump();
  for (const json& c : walking) {
    if (CountOf(json::array({c}), "Oat_Flakes") > 0) {
      EXPECT_GE(c["arrival"].get<int>(), 6) << c.dump();
    }
  }

  // After closing: the queue is still there, everyone left is in it, and nobody new came.
  int lastArrival = -1;
  std::set<std::string> queuedAtClosing;
  for (const json& c : out["at closing"]) {
    lastArrival = std::max(lastArrival, c["arrival"].get<int>());
    if (!c["queuePlace"].is_null()) queuedAtClosing.insert(c["id"]);
  }
  std::set<std::string> queuedLater;
  for (const json& c : out["70 s after closing"]) {
    EXPECT_EQ(c["state"], "checkout") << c.dump();
    EXPECT_LE(c["arrival"].get<int>(), lastArrival) << "a customer came into a closed store";
    queuedLater.insert(c["id"]);
  }
  for (const std::string& id : queuedAtClosing) EXPECT_TRUE(queuedLater.count(id)) << id;
}

TEST(CustomersScenario, OverTenMinutesOpenEveryShopperQueuesOrLeavesInTimeAndEveryLeaverGetsOut) {
  TempDir data;
  std::string script =
      "pref set tutsDone int 1\n"
      "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head\n"
      "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8\n"
      "pref set \"Shelf2(-5.00, 1.00, 8.00)product\" string Oat_Flakes\n"
      "pref set \"Shelf2(-5.00, 1.00, 8.00)Count\" int 8\n"
      "pref set Oat_FlakesPREF_PICKED_PRICE float 3.30\n"
      "scene GamePlay\nframes 2\nwait 2\ngoto SignBoard\nframes 3\npress _interractButton\n";
  constexpr int kSamples = 120;  // every 5 s
  for (int i = 0; i < kSamples; ++i) script += "wait 5\ncustomers => t" + std::to_string(i) + "\n";
  script += "quit\n";
  auto out = PlayLabelled(data.path(), script);
  // The stay limit (35 s) and a walk out of the store from anywhere in it.
  constexpr double kStay = 35, kWalkOut = 40, kSample = 5;
  std::map<std::string, double> leavingSince;
  int seenQueued = 0, seenLeaving = 0;
  for (int i = 0; i < kSamples; ++i) {
    double now = kSample * (i + 1);
    std::set<std::string> leavingNow;
    for (const json& c : out["t" + std::to_string(i)]) {
      std::string who = c["id"].get<std::string>() + "#" + std::to_string(c["arrival"].get<int>());
      if (c["state"] == "shopping") {
        EXPECT_LE(c["inStore"].get<double>(), kStay + 0.1) << "at " << now << " s: " << c.dump();
      } else if (c["state"] == "leaving") {
        leavingNow.insert(who);
        leavingSince.emplace(who, now);
        EXPECT_LE(now - leavingSince[who], kWalkOut) << "stuck on its way out: " << c.dump();
      } else {
        ++seenQueued;
      }
    }
    seenLeaving += static_cast<int>(leavingNow.size());
    std::erase_if(leavingSince, [&](const auto& e) { return !leavingNow.count(e.first); });
  }
  EXPECT_GT(seenQueued, 0);
  EXPECT_GT(seenLeaving, 0);
}

// A stocked store opened at night stays empty; opened by day, it fills.
TEST(CustomersScenario, NobodyComesAtNightToAStockedOpenStore) {
  for (bool night : {true, false}) {
    TempDir data;
    auto out = PlayLabelled(data.path(),
                            "pref set tutsDone int 1\n"
                            "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head\n"
                            "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int 8\n"
                            "scene GamePlay\nframes 2\nwait 2\n" +
                                std::string(night ? "clock 20 59\nwait 62\n" : "") +
                                "goto SignBoard\nframes 3\npress _interractButton\nwait 20\n"
                                "state => state\n");
    EXPECT_EQ(out["state"]["state"]["night"], night);
    EXPECT_EQ(out["state"]["state"]["storeState"], "open");
    if (night) {
      EXPECT_EQ(out["state"]["state"]["customers"], 0);
    } else {
      EXPECT_GT(out["state"]["state"]["customers"], 0);
    }
  }
}

TEST(CustomersScenario, AfterAQuitTheShelfHoldsWhatItHadPlusWhatCustomersHadNotPaidFor) {
  // Two products are soon all taken; eight are not.
  for (int stocked : {2, 8}) {
    TempDir data;
    auto first = PlayLabelled(data.path(),
                              "pref set tutsDone int 1\n"
                              "pref set \"Shelf3(-2.00, 1.00, 8.00)product\" string Hulk_Head\n"
                              "pref set \"Shelf3(-2.00, 1.00, 8.00)Count\" int " +
                                  std::to_string(stocked) +
                                  "\n"
                                  "scene GamePlay\nframes 2\nwait 2\ngoto SignBoard\nframes 3\n"
                                  "press _interractButton\nwait 30\n"
                                  "customers => customers\n"
                                  "shelf Fittings/Rack2/Shelf3 => left\n"
                                  "quit\n");
    int left = first["left"]["count"];
    int held = CountOf(first["customers"], "Hulk_Head");
    ASSERT_LT(left, stocked) << "nobody took anything";
    ASSERT_GT(held, 0) << first["customers"].dump();
    auto second = PlayLabelled(data.path(),
                               "scene GamePlay\nwait 3.5\nshelf Fittings/Rack2/Shelf3 => restored\n"
                               "quit\n");
    // Unpaid products go back to their level, an emptied one too.
    EXPECT_EQ(second["restored"]["count"], left + held) << stocked << " stocked";
  }
}

}  // namespace
}  // namespace cs::test
