// Pricing played through the game: a rack level stocked with Hulk_Head by hand, the price button
// pressed at it, ten plus steps from 2.00 and OK: the stored price is 2.20 to the cent and the
// level's tag shows it. Then five hundred minus steps: the price stops at the slider's bottom, a
// cent, and the last press says why.
#include <gmock/gmock.h>

#include "GameProcess.h"
#include "StoreScripts.h"
#include "TempDir.h"
#include "core/Money.h"

namespace cs::test {
namespace {

using nlohmann::json;

// A delivered Hulk_Head box carried in and three of its products put on Rack2's third level.
const std::string kStockTheLevel = std::string(kOpenBoxAtRack2Shelf3) + R"(press _interractButton
frames 3
press _interractButton
frames 3
press _interractButton
frames 30
)";

TEST(PricePanelScenario, TenPlusStepsFromTwoStoreTwoTwentyAndEveryTagShowsIt) {
  TempDir data;
  std::string script =
      "pref set tutsDone int 1\n"
      "pref set Hulk_HeadPREF_PICKED_PRICE float 2.00\n"
      "scene GamePlay\n"
      "frames 2\n";
  script += kStockTheLevel;
  script +=
      "shelf Rack2/Shelf3 => stocked\n"
      "text Rack2/Shelf3/priceTag/price => tag before\n"
      "aim Rack2/Shelf3\n"
      "frames 3\n"
      "active priceButton => offered\n"
      "press priceButton => opened\n"
      "active pricePanel => panel shown\n"
      "active _joyStick => joystick while pricing\n"
      "text textPrice => price shown\n"
      "text textCost => cost shown\n"
      "text textMarketPrice => market shown\n"
      "text textProfit => profit shown\n"
      "pref get Hulk_HeadPREF_PICKED_PRICE => after opening\n" +
      Repeat("press plus\n", 10) +
      "text textPrice => price after plus\n"
      "text textProfit => profit after plus\n"
      "text Rack2/Shelf3/priceTag/price => tag before OK\n"
      "press OKButton => confirmed\n"
      // Nothing is remembered until the aim's next look at the level.
      "press priceButton => opened with no product\n"
      "active pricePanel => panel after OK\n"
      "active _joyStick => joystick after OK\n"
      "pref get Hulk_HeadPREF_PICKED_PRICE => stored\n"
      "text Rack2/Shelf3/priceTag/price => tag after OK\n"
      "frames 3\n"
      "press priceButton => reopened\n" +
      Repeat("press minus\n", 499) + "press minus => last minus\n" +
      "pref get Hulk_HeadPREF_PICKED_PRICE => at the bottom\n"
      "text textPrice => price at the bottom\n"
      "press OKButton\n"
      "text Rack2/Shelf3/priceTag/price => tag at the bottom\n"
      "quit\n";
  auto run = PlayLabelled(data.path(), script);

  EXPECT_EQ(run["stocked"], json::parse(R"({"product":"Hulk_Head","count":3})"));
  EXPECT_EQ(run["tag before"], "2.00$");
  EXPECT_EQ(run["offered"], true);
  EXPECT_EQ(run["opened"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(run["panel shown"], true);
  EXPECT_EQ(run["joystick while pricing"], false);
  EXPECT_EQ(run["price shown"], "2.00$");
  EXPECT_EQ(run["cost shown"], "1.50$");
  EXPECT_EQ(run["market shown"], "2.10$");
  EXPECT_EQ(run["profit shown"], "0.50$");
  EXPECT_EQ(run["after opening"].get<float>(), 2.00f) << "opening the panel changed the price";

  EXPECT_EQ(run["price after plus"], "2.20$");
  EXPECT_EQ(run["profit after plus"], "0.70$");
  EXPECT_EQ(run["tag before OK"], "2.00$") << "tags follow the price once it is confirmed";
  EXPECT_EQ(run["confirmed"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(run["opened with no product"],
            json::parse(R"({"ok":true,"refused":"no shelf product is chosen"})"));
  EXPECT_EQ(run["panel after OK"], false);
  EXPECT_EQ(run["joystick after OK"], true);
  // Exactly the float nearest 2.20, not ten float steps' 2.1999998.
  ASSERT_TRUE(run["stored"].is_number()) << run["stored"].dump();
  EXPECT_EQ(run["stored"].get<float>(), 2.20f);
  EXPECT_EQ(money::Cents(run["stored"].get<double>()), 220);
  EXPECT_EQ(run["tag after OK"], "2.20$");

  EXPECT_EQ(run["reopened"], json::parse(R"({"ok":true})"));
  EXPECT_EQ(run["last minus"],
            json::parse(R"({"ok":true,"refused":"the price is at its lowest"})"));
  ASSERT_TRUE(run["at the bottom"].is_number()) << run["at the bottom"].dump();
  EXPECT_EQ(run["at the bottom"].get<float>(), 0.01f);
  EXPECT_GT(run["at the bottom"].get<float>(), 0.f);
  EXPECT_EQ(run["price at the bottom"], "0.01$");
  EXPECT_EQ(run["tag at the bottom"], "0.01$");
}

}  // namespace
}  // namespace cs::test
