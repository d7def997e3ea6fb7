// The notices that wait for an OK, played through the driver: the two free offers of a normal
// run's start arrive while a panel is open and come one after the other once it closes, and a
// panel opened over a shown notice sends it back to the front of the line; so do the next two,
// arriving while the player sets a price.
#include <gmock/gmock.h>

#include <string>

#include "GameProcess.h"
#include "StoreScripts.h"
#include "TempDir.h"

namespace cs::test {
namespace {

TEST(NoticeQueue, TwoOffersArrivingBehindAPanelComeOneAfterTheOtherOnceItCloses) {
  TempDir dir;
  auto r = PlayLabelled(dir.path(),
                        "pref set tutsDone int 1\n"
                        "pref set firstactive int 1\n"
                        "scene GamePlay\n"
                        // Open before the offers arrive in the first frames.
                        "press settingsButton\n"
                        "frames 3\n"
                        "active notificationPopUp => box behind the panel\n"
                        "active furNotificationPopUp => furniture behind the panel\n"
                        "press CloseSettings\n"
                        "frames 1\n"
                        "active notificationPopUp => box first\n"
                        "active furNotificationPopUp => furniture waits\n"
                        "press settingsButton\n"
                        "frames 1\n"
                        "active notificationPopUp => box under a new panel\n"
                        "press CloseSettings\n"
                        "frames 1\n"
                        "active notificationPopUp => box again\n"
                        "press notificationPopUpClose\n"
                        "frames 1\n"
                        "active notificationPopUp => box closed\n"
                        "active furNotificationPopUp => furniture next\n"
                        "press furNotificationPopUpClose\n"
                        "frames 1\n"
                        "active furNotificationPopUp => furniture closed\n"
                        "active notificationPopUp => box stays closed\n");
  EXPECT_EQ(r["box behind the panel"], false);
  EXPECT_EQ(r["furniture behind the panel"], false);
  EXPECT_EQ(r["box first"], true);
  EXPECT_EQ(r["furniture waits"], false);
  EXPECT_EQ(r["box under a new panel"], false);
  EXPECT_EQ(r["box again"], true);
  EXPECT_EQ(r["box closed"], false);
  EXPECT_EQ(r["furniture next"], true);
  EXPECT_EQ(r["furniture closed"], false);
  EXPECT_EQ(r["box stays closed"], false);
}

// The next two offers come two minutes on while the player sets a price: the price panel open, a
// level stocked by hand behind it. They wait for it, and come one after the other once it closes.
TEST(NoticeQueue, TwoOffersArrivingWhileAPriceIsSetComeOneAfterTheOtherOnceThePanelCloses) {
  TempDir dir;
  auto r =
      PlayLabelled(dir.path(),
                   "pref set tutsDone int 1\n"
                   "pref set firstactive int 1\n"
                   "scene GamePlay\n"
                   "frames 2\n"
                   "press notificationPopUpClose\n"
                   "frames 1\n"
                   "press furNotificationPopUpClose\n"
                   "frames 1\n" +
                       std::string(kOpenBoxAtRack2Shelf3) +
                       "press _interractButton\n"
                       "frames 30\n"
                       "aim Rack2/Shelf3\n"
                       "frames 3\n"
                       "press priceButton\n"
                       // Past both offers' next turns: the box's at 120 s, the furniture's at 130.
                       "wait 135\n"
                       "deliveries => offers on the floor\n"
                       "active pricePanel => panel still open\n"
                       "active notificationPopUp => box behind the panel\n"
                       "active furNotificationPopUp => furniture behind the panel\n"
                       "press OKButton\n"
                       "frames 1\n"
                       "active notificationPopUp => box first\n"
                       "active furNotificationPopUp => furniture waits\n"
                       "press notificationPopUpClose\n"
                       "frames 1\n"
                       "active furNotificationPopUp => furniture next\n");
  const auto& offers = r["offers on the floor"]["freeOffers"];
  EXPECT_FALSE(offers["box"].is_null());
  EXPECT_FALSE(offers["furniture"].is_null());
  EXPECT_EQ(r["panel still open"], true);
  EXPECT_EQ(r["box behind the panel"], false);
  EXPECT_EQ(r["furniture behind the panel"], false);
  EXPECT_EQ(r["box first"], true);
  EXPECT_EQ(r["furniture waits"], false);
  EXPECT_EQ(r["furniture next"], true);
}

}  // namespace
}  // namespace cs::test
