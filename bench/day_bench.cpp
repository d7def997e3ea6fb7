// One whole store day headless, as fast as the machine runs it: the game scene from 07:00 with
// every shelf level stocked (and restocked every half minute of game time, as a player would), the
// store opened at its sign, customers coming, taking products and queueing; at the desk the
// products are scanned without the player (the desk's automatic scanning, as for a hired cashier)
// and a scripted player standing at the desk takes each payment: the card's total typed in, or
// the change counted out of the till's notes and coins. At 21:00 the customers still inside are
// served, the day is ended at its button and the summary is shown.
//
// Prints the wall time of the day, the frames run, the customers served and the money at the
// end, and the world's checksum every 600th frame folded into one digest (with --checksums each of
// them on its own line), so a change that claims to change nothing can show it. Target: under
// 3 s. The same seed gives the same day.
//
//   day_bench [--seed N] [--checksums]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_data.h"
#include "bench/stocked_store.h"
#include "content/Scenes.h"
#include "core/DayHistory.h"
#include "core/Pref.h"
#include "core/RunState.h"
#include "core/SkyCycle.h"
#include "core/StoredKeys.h"
#include "customers/CheckoutDesk.h"
#include "customers/CustomerPool.h"
#include "floor/PlayerInteract.h"
#include "game/GameManager.h"
#include "game/WorldChecksum.h"
#include "hud/DayEnd.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"

namespace {

using namespace cs;

InteractableObjects* StoreSign() {
  for (GameObject* go : Runtime::Current().objects())
    if (auto* item = go->GetComponent<InteractableObjects>(); item && item->type == Type::board)
      return item;
  return nullptr;
}

// The player at the desk, taking payments. Returns whether a sale was settled this frame.
class ScriptedPlayerAtDesk {
 public:
  explicit ScriptedPlayerAtDesk(CheckoutDesk& desk) : desk_(desk) {}

  int served = 0;
  int refused = 0;  // intents the game refused: a figure above 0 means the script went wrong

  void Step() {
    for (GameObject* product : desk_.ProductsOnDesk()) desk_.ProductCheck(*product);
    NpcCustomer* c = desk_.targetCustomer.get();
    GameObject* held = c ? c->HeldPayment() : nullptr;
    if (!held || desk_.panel() != CheckoutDesk::Panel::none) return;
    bool card = c->methodPayemet.size() > 1 && held == c->methodPayemet[1].get();
    if (card ? PayByCard() : PayInCash()) ++served;
  }

 private:
  bool Check(Outcome o) {
    if (!o) ++refused;
    return o.done();
  }

  bool PayByCard() {
    if (!Check(desk_.TapCard())) return false;
    int64_t cents = desk_.till().totalCents();
    std::string typed = std::to_string(cents / 100) + "." + std::to_string(cents / 10 % 10) +
                        std::to_string(cents % 10);
    for (char key : typed)
      if (!Check(desk_.AddNumber(std::string(1, key)))) return false;
    return Check(desk_.ConfermCard());
  }

  // The change owed, counted out largest note first.
  bool PayInCash() {
    if (!Check(desk_.TapCash())) return false;
    std::vector<float> notes = desk_.hud.denominations;
    std::sort(notes.rbegin(), notes.rend());
    auto cents = [](float v) { return static_cast<int64_t>(std::lround(v * 100)); };
    int64_t owed = cents(desk_.till().change());
    for (float note : notes)
      while (owed > 0 && cents(note) <= owed) {
        if (!Check(desk_.SetGive(note))) return false;
        owed -= cents(note);
      }
    // Less than the smallest coin left: one more of it covers the rest.
    if (owed > 0 && !notes.empty() && !Check(desk_.SetGive(notes.back()))) return false;
    return Check(desk_.ConfermChange());
  }

  CheckoutDesk& desk_;
};

float Money() {
  return Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT);
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = 1;
  bool eachChecksum = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (std::strcmp(argv[i], "--checksums") == 0)
      eachChecksum = true;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

  bench::BenchData data;
  Presentation::SetDrawn(false);  // headless: nobody sees the frames
  Random::InitState(seed);
  stored::Set(stored::kTutorialDone, 1);
  content::RegisterScenes();
  Runtime rt;
  Clock::time_point buildStart = Clock::now();
  rt.ReplaceScene(content::BuildGamePlayScene);
  const float dt = 1.f / 60;
  rt.Step(dt);
  GameManager& gm = *GameManager::instance;
  double buildMs = ms(Clock::now() - buildStart);
  Clock::time_point dayStart = Clock::now();
  // The sign closes the store a second after the scene starts; it is opened after that, at 07:01.
  long frames = 1;
  for (; frames < 72; ++frames) rt.Step(dt);

  const float moneyAtStart = Money();
  bench::TopUpEveryLevel(*gm.shelves, "Hulk_Head");
  InteractableObjects* sign = StoreSign();
  if (!sign) {
    std::fprintf(stderr, "day_bench: the scene has no store sign\n");
    return 1;
  }
  sign->OpenTheStore();
  PlayerInteract& player = *PlayerInteract::instance;
  player.newtarget = Ref<GameObject>(gm.checkoutDesk->desk->gameObject());
  if (Outcome o = player.InteractDesk(); !o) {
    std::fprintf(stderr, "day_bench: the desk was refused: %s\n", o.reason().c_str());
    return 1;
  }
  ScriptedPlayerAtDesk cashier(*gm.checkoutDesk);

  // The clock's fourteen hours of the day are 840 game seconds; a day that has not ended by twice
  // that has gone wrong.
  const long kMostFrames = 2 * 840 * 60;
  int mostInStore = 0;
  bool ended = false;
  // Every 600th frame's checksum, folded into one digest of the day.
  uint64_t digest = 0;
  int checksums = 0;
  auto takeChecksum = [&] {
    WorldChecksum sum = WorldChecksum::Compute();
    digest = (digest ^ sum.total) * 0x100000001b3ull;
    ++checksums;
    if (eachChecksum)
      std::printf("frame %ld checksum %s\n", frames, WorldChecksum::Hex(sum.total).c_str());
  };
  auto night = [&gm] { return gm.sky->timeOfDay == TimeOfDayGame::night; };
  for (; frames < kMostFrames; ++frames) {
    if (frames % 600 == 0) takeChecksum();
    if (!night() && frames % (30 * 60) == 0) bench::TopUpEveryLevel(*gm.shelves, "Hulk_Head");
    cashier.Step();
    rt.Step(dt);
    mostInStore = std::max(mostInStore, gm.customerPool->activeCustomerCount());
    if (night() && gm.dayEnd->dayEndButton && gm.dayEnd->dayEndButton->activeSelf()) {
      ended = gm.dayEnd->DayComplete().done();
      rt.Step(dt);
      ++frames;
      break;
    }
  }
  double dayMs = ms(Clock::now() - dayStart);
  if (!ended || !gm.dayEnd->dayEndPanel || !gm.dayEnd->dayEndPanel->activeSelf()) {
    std::fprintf(stderr, "day_bench: the day did not end within %ld frames (clock %s)\n", frames,
                 gm.storeClock->ClockText().c_str());
    return 1;
  }
  auto text = [](const Ref<Text>& t) { return t ? t->text : std::string("-"); };
  const DayRecord* day = gm.dayHistory->days.empty() ? nullptr : &gm.dayHistory->days.back();
  std::printf(
      "store day headless (seed %u): %.0f ms for the day, %ld frames (%.1f us a frame, %.0f times "
      "real time; target under 3000 ms); the scene built in %.0f ms\n",
      seed, dayMs, frames, dayMs * 1000 / static_cast<double>(frames),
      static_cast<double>(frames) / 60 * 1000 / dayMs, buildMs);
  std::printf(
      "  customers served %d (at most %d in the store at once), refused intents %d; money %s at "
      "07:00, %s at the end\n",
      cashier.served, mostInStore, cashier.refused, FormatGeneral(moneyAtStart).c_str(),
      FormatGeneral(Money()).c_str());
  std::printf(
      "  summary: spent %s, taken %s, profit %s, loss %s, money %s; \"%s\"; the day's record "
      "counts %d served\n",
      text(gm.dayEnd->amountSpend).c_str(), text(gm.dayEnd->productSelling).c_str(),
      text(gm.dayEnd->profit).c_str(), text(gm.dayEnd->loss).c_str(),
      text(gm.dayEnd->amountRemaining).c_str(), text(gm.dayEnd->topRefusal).c_str(),
      day ? day->served : -1);
  std::printf("  world checksums: %d taken (every 600th frame), digest %s\n", checksums,
              WorldChecksum::Hex(digest).c_str());
  rt.DestroyAll();
  return 0;
}
