// The day's end on its own: the day end with only what it works with (the clock, the sky, the
// history of days, double speed, and stand-ins for the desk's queue and the day's shoppers), no
// game controller and none of the other features.
#include <gmock/gmock.h>

#include <optional>

#include "DayStandIns.h"
#include "RuntimeFixture.h"
#include "TempDir.h"
#include "hud/DayEnd.h"
#include "platform/storage/DataDir.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {
namespace {

class LoneDayEnd : public RuntimeFixture {
 protected:
  LoneDayEnd() {
    DataDir::Set(dataDir.path());
    auto& host = GameObject::Create("store");
    clock = &host.AddComponent<StoreClock>();
    sky = &host.AddComponent<SkyCycle>();
    history = &host.AddComponent<DayHistory>();
    day = &host.AddComponent<DayEnd>();
    day->storeClock = Ref<StoreClock>(*clock);
    day->sky = Ref<SkyCycle>(*sky);
    day->history = Ref<DayHistory>(*history);
    day->doubleSpeed = Ref<DoubleSpeed>(host.AddComponent<DoubleSpeed>());
    day->closeTheStore = [this] { ++closed; };
    auto& button = GameObject::Create("dayEndButton");
    GameObject::Create("pointer", &button.transform());
    button.SetActive(false);
    day->dayEndButton = Ref<GameObject>(button);
    day->dayEndPanel = Ref<GameObject>(GameObject::Create("dayEndPanel"));
    day->dayEndPanel->SetActive(false);
    day->topRefusal = Ref<Text>(GameObject::Create("topRefusal").AddComponent<Text>());
    SettingsStore::SetInt("daycounter", 3);
    SettingsStore::SetFloat("amountused", 10);
    SettingsStore::SetFloat("productsselling", 25);
    Frames(1);
    sky->timeOfDay = TimeOfDayGame::night;
    clock->SetClock(21, 0);
  }
  ~LoneDayEnd() override { DataDir::Reset(); }

  bool ButtonShown() const { return day->dayEndButton->activeSelf(); }

  TempDir dataDir;
  StoreClock* clock = nullptr;
  SkyCycle* sky = nullptr;
  DayHistory* history = nullptr;
  DayEnd* day = nullptr;
  int closed = 0;
};

// Whoever waits at the desk holds the day open, and the shoppers' counts are taken only by the
// end that goes through; without a queue or shoppers wired, nobody waits and nobody was served.
TEST_F(LoneDayEnd, TheQueueHoldsTheDayOpenAndOnlyTheEndThatGoesThroughTakesTheCounts) {
  const struct {
    const char* what;
    std::optional<int> waiting;  // none: no queue wired
    bool shoppers;
    bool ends;
    int served;
    const char* top;
  } cases[] = {
      {"a customer waits", 2, true, false, 0, ""},
      {"the queue is empty", 0, true, true, 5, "Milk: 3 customers found it too expensive"},
      {"no queue, no shoppers", std::nullopt, false, true, 0,
       "Nobody left a product on the shelf today"},
  };
  auto& queue = GameObject::Create("queue").AddComponent<QueueStandIn>();
  auto& shoppers = GameObject::Create("shoppers").AddComponent<ShoppersStandIn>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A second take would hand over the next day's counts.
    shoppers.takes = {{5, {{"Milk", RefusalReason::tooExpensive, 3}}}, {9, {}}};
    shoppers.taken = 0;
    queue.waiting = c.waiting.value_or(0);
    day->queue = c.waiting ? Ref<CheckoutQueue>(queue) : Ref<CheckoutQueue>();
    day->customers = c.shoppers ? Ref<DayCustomers>(shoppers) : Ref<DayCustomers>();

    day->Step();
    EXPECT_EQ(ButtonShown(), c.ends);
    Outcome ended = day->DayComplete();
    EXPECT_EQ(ended.done(), c.ends);
    EXPECT_EQ(closed, c.ends ? 1 : 0);
    EXPECT_EQ(day->pending(), c.ends);
    EXPECT_EQ(shoppers.taken, c.ends && c.shoppers ? 1 : 0) << "a refused end takes no counts";
    if (!c.ends) {
      EXPECT_EQ(ended.reason(), DayEnd::kCustomerWaiting);
      EXPECT_TRUE(history->days.empty());
    } else {
      ASSERT_EQ(history->days.size(), 1u);
      EXPECT_EQ(history->days[0].served, c.served);
      EXPECT_EQ(day->topRefusal->text, c.top);
      // Ending again while the summary is open changes nothing and takes nothing.
      EXPECT_FALSE(day->DayComplete().done());
      EXPECT_EQ(shoppers.taken, c.shoppers ? 1 : 0);
      EXPECT_EQ(history->days.size(), 1u);
      EXPECT_TRUE(day->DayEndContinue().done());
    }
    history->days.clear();
    closed = 0;
    sky->timeOfDay = TimeOfDayGame::night;
  }
}

}  // namespace
}  // namespace cs::test
