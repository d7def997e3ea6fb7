#include "app/ServiceCommands.h"

#include <optional>
#include <string>

#include "services/AdController.h"
#include "services/LocalAdNetwork.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {

using json = nlohmann::ordered_json;

// The network's mode, whether its video is on screen, and the raised reward flags.
json AdsState() {
  json raised = json::array();
  bool guard = false;
  if (RewardFlags* flags = RewardFlags::instance.get()) {
    for (int i = 0; i < RewardFlags::kFlagCount; ++i) {
      auto flag = static_cast<RewardFlags::Flag>(i);
      if (flags->Raised(flag)) raised.push_back(std::string(RewardFlags::Name(flag)));
    }
    guard = flags->rewardedAdButtonClicked;
  }
  LocalAdNetwork* network =
      AdController::instance ? AdController::instance->network.get() : nullptr;
  return {{"mode", std::string(LocalAdNetwork::ModeName(LocalAdNetwork::CurrentMode()))},
          {"showing", network && network->showing()},
          {"raised", std::move(raised)},
          {"rewardedAdButtonClicked", guard}};
}

}  // namespace

void RegisterServiceCommands(ScriptDriver& driver) {
  driver.Register("ads", [](const ScriptDriver::Args& a, const std::string&) {
    if (a.empty()) return ScriptDriver::Value(AdsState());
    if (a.size() > 1) throw CommandError("usage: ads [fill|nofill|cancel|offline]");
    std::optional<LocalAdNetwork::Mode> mode = LocalAdNetwork::ParseMode(a[0]);
    if (!mode)
      throw CommandError("unknown advertisement mode '" + a[0] +
                         "': fill, nofill, cancel or offline");
    LocalAdNetwork::SetMode(*mode);
    return ScriptDriver::Ok();
  });
}

}  // namespace cs
