/*
 * Gives scripts a view of the advertising services and a way to steer them. The ads command
 * without arguments only reads, gathering the state of whichever services exist into one JSON
 * value; with arguments it carries out one action and answers ok. Helpers that need a network or a
 * facade throw CommandError when it is absent, as the number parsers do on bad text, and the
 * driver turns that into an error reply. Two further commands, pause and resume, tell the runtime
 * that the application left or came back.
 */
#include "app/ServiceCommands.h"
#include "app/ControllerFeature.h"

#include <charconv>

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "services/AdConstants.h"
#include "services/AdController.h"
#include "services/AppOpenAdManager.h"
#include "services/InappReviewManager.h"
#include "services/LocalAdNetwork.h"
#include "services/MyAdsFunctions.h"
#include "services/RewardFlags.h"
#include "services/SecondAdNetwork.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;
using Kind = LocalAdNetwork::Kind;

json Seconds(double t) {
  // JSON has no infinity or NaN, so a close time that is not finite shows as null.
  return std::isfinite(t) ? json(t) : json(nullptr);
}

json ControllerState(const AdController& c) {
  json schedule = json::array();
  for (const AdController::ScheduledLoad& s : c.interstitialSchedule)
    schedule.push_back({{"seconds", s.seconds}, {"afterFailure", s.afterFailure}});
  return {{"initialised", c.initialised},
          {"interstitialRetry", c.interstitialRetry},
          {"rewardedRetry", c.rewardedRetry},
          {"interstitialLoadPending", c.interstitialLoadPending()},
          {"lastInterstitialClose", Seconds(c.currentTime_Interstitial)},
          {"lastRewardedClose", Seconds(c.currentTime_Rewarded)},
          {"interstitialSchedule", std::move(schedule)}};
}

json NetworkState(const LocalAdNetwork& n) {
  json ready = json::array();
  for (Kind kind :
       {Kind::interstitial, Kind::rewarded, Kind::banner, Kind::adaptiveBanner, Kind::appOpen})
    if (n.IsLoaded(kind)) ready.push_back(std::string(LocalAdNetwork::KindName(kind)));
  json log = json::array();
  for (const LocalAdNetwork::LogEntry& e : n.log) log.push_back({{"t", e.time}, {"what", e.what}});
  auto name = [](std::optional<Kind> k) {
    return k ? json(std::string(LocalAdNetwork::KindName(*k))) : json(nullptr);
  };
  return {{"consent", n.consent},
          {"doNotSell", n.doNotSell},
          {"childDirected", n.childDirected},
          {"ready", std::move(ready)},
          {"fullScreen", name(n.fullScreenShowing())},
          {"banner", name(n.bannerShowing())},
          {"bannerVisible", n.bannerVisible()},
          {"failLoads", n.failLoads},
          {"failNextShow", n.failNextShow},
          {"paused", n.appPaused},
          {"log", std::move(log)}};
}

json AppOpenState() {
  const AppOpenAdManager& m = AppOpenAdManager::Instance();
  // Stays null until an ad is loaded, and loadTime is read only then. The age is seconds over
  // 3600, so 5400 s reads 1.5.
  json age = nullptr;
  if (m.loaded)
    age = std::chrono::duration<double>(AppOpenAdManager::Clock::now() - m.loadTime).count() / 3600;
  return {{"tier", m.tierIndex},    {"loaded", m.loaded},
          {"ageHours", age},        {"available", m.IsAdAvailable()},
          {"showing", m.isShowing}, {"shown", m.shown}};
}

// The network's mode, whether its video is on screen, the raised reward flags, and the
// controllers' and the network's state with the log of requests and shows.
json AdsState() {
  json raised = json::array();
  bool guard = false;
  if (RewardFlags* flags = ControllerFeature(&GameManager::rewards)) {
    for (int i = 0; i < RewardFlags::kFlagCount; ++i) {
      auto flag = static_cast<RewardFlags::Flag>(i);
      if (flags->Raised(flag)) raised.push_back(std::string(RewardFlags::Name(flag)));
    }
    guard = flags->rewardedAdButtonClicked;
  }
  AdController* controller = AdController::instance.get();
  // Null without a controller. The fields just below are reported either way, while the later ones
  // are added only when the object they depend on is there.
  LocalAdNetwork* network = controller ? controller->network.get() : nullptr;
  json out = {{"mode", std::string(LocalAdNetwork::ModeName(LocalAdNetwork::CurrentMode()))},
              {"showing", network && network->showing()},
              {"raised", std::move(raised)},
              {"rewardedAdButtonClicked", guard},
              {"resumeFromAds", AdConstants::resumeFromAds}};
  if (controller) out["controller"] = ControllerState(*controller);
  if (const auto* review = controller ? controller->GetComponent<InappReviewManager>() : nullptr) {
    // An entry is the number given, or "notNow" where the optional is empty.
    json answers = json::array();
    for (const std::optional<int>& a : review->answers)
      answers.push_back(a ? json(*a) : json("notNow"));
    out["review"] = {{"flows", review->flowsLaunched},
                     {"open", review->sheetOpen()},
                     {"answers", std::move(answers)}};
  }
  if (SecondAdNetwork* second = controller ? controller->secondNetwork.get() : nullptr)
    out["secondNetwork"] = {{"initialised", second->initialised},
                            {"bannerRequesting", second->bannerRequesting}};
  if (network) {
    // Reported only alongside a network, though the manager itself is reached through its own
    // Instance and not the controller.
    out["appOpen"] = AppOpenState();
    out["network"] = NetworkState(*network);
  }
  return out;
}

LocalAdNetwork& Network() {
  // Commands that act on the network can't go on without it, so its absence is an error here,
  // while AdsState just leaves its section out.
  if (!AdController::instance || !AdController::instance->network)
    throw CommandError("there is no advertisement network");
  return *AdController::instance->network;
}

MyAdsFunctions& Facade() {
  if (!MyAdsFunctions::instance) throw CommandError("this scene has no advertisement facade");
  return *MyAdsFunctions::instance;
}

// A number of hours from 0 up to `most`, written out in full.
double Hours(const std::string& text, double most, const char* usage) {
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    // The whole text must be used, so "1.5h" is refused at 3 of 4 characters. NaN fails both
    // comparisons, and refused values fall through to the one throw at the end.
    if (used == text.size() && v >= 0 && v <= most) return v;
  } catch (const std::exception&) {
  }
  throw CommandError(usage);
}

// A whole count from 0 that an int holds.
int Count(const std::string& text, const char* usage) {
  int v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Overflow is caught through error: 2147483648 does not fit a 32-bit int. A minus sign parses,
  // hence the separate test for v < 0.
  if (error != std::errc() || end != text.data() + text.size() || v < 0) throw CommandError(usage);
  return v;
}

constexpr const char* kUsage =
    "usage: ads [fill|nofill|cancel|offline | loadfail N | showfail | age HOURS | interstitial | "
    "close | banner on|off | stars]";

}  // namespace

void RegisterServiceCommands(ScriptDriver& driver) {
  driver.Register("ads", [](const ScriptDriver::Args& a, const std::string&) {
    if (a.empty()) return ScriptDriver::Value(AdsState());
    const std::string& what = a[0];
    // The named actions check the word count as well, so a known word with the wrong count falls
    // through to the last two branches.
    if (what == "loadfail" && a.size() == 2) {
      // The right side is evaluated first, so a bad N is reported before a missing network.
      Network().failLoads = Count(a[1], "usage: ads loadfail N (a whole number from 0)");
    } else if (what == "showfail" && a.size() == 1) {
      Network().failNextShow = true;
    } else if (what == "age" && a.size() == 2) {
      // Hours throws before Age is called, so a bad number leaves the ad's age as it was.
      AppOpenAdManager::Instance().Age(
          Hours(a[1], AppOpenAdManager::kMostAgeHours, "usage: ads age HOURS (0 to 8760)"));
    } else if (what == "interstitial" && a.size() == 1) {
      Facade().ShowInterstitialAd();
    } else if (what == "close" && a.size() == 1) {
      Network().CloseFullScreen();
    } else if (what == "banner" && a.size() == 2 && (a[1] == "on" || a[1] == "off")) {
      if (a[1] == "on")
        Facade().ShowBannerAd();
      else
        Facade().HideBannerAd();
    } else if (what == "stars" && a.size() == 1) {
      Facade().ShowStarRatePrompt();
    } else if (a.size() == 1) {
      // A single word not claimed above is tried as a mode, so a new one-word action must be
      // placed before this branch. "ads age" without its hours ends up here too.
      std::optional<LocalAdNetwork::Mode> mode = LocalAdNetwork::ParseMode(what);
      if (!mode)
        throw CommandError("unknown advertisement mode '" + what +
                           "': fill, nofill, cancel or offline");
      // A static call, so unlike close it needs no network object.
      LocalAdNetwork::SetMode(*mode);
    } else {
      throw CommandError(kUsage);
    }
    return ScriptDriver::Ok();
  });
  // The application sent to the background and brought back, as the system does.
  driver.Register("pause", [](const ScriptDriver::Args&, const std::string&) {
    // Sends one notice and returns; the matching resume is left to the script, which may run other
    // commands in between.
    Runtime::Current().SendApplicationPause(true);
    return ScriptDriver::Ok();
  });
  driver.Register("resume", [](const ScriptDriver::Args&, const std::string&) {
    Runtime::Current().SendApplicationPause(false);
    return ScriptDriver::Ok();
  });
}

}  // namespace cs
