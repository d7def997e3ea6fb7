#include "core/SavedAmounts.h"

#include <cmath>

#include "core/Pref.h"
#include "platform/log/Debug.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs {

const std::vector<std::string>& SavedAmountKeys() {
  static const std::vector<std::string> keys{
      Prefs::Pref::PREF_MONEY_COUNT, "XP",           "amountused", "productsselling",
      "totalTimeInMinutes",          "adCashierTime"};
  return keys;
}

std::vector<std::string> DropUnreadableAmounts() {
  std::vector<std::string> dropped;
  for (const std::string& key : SavedAmountKeys()) {
    auto value = SettingsStore::Lookup(key);
    const float* f = value ? std::get_if<float>(&*value) : nullptr;
    if (!f || (std::isfinite(*f) && std::fabs(*f) <= kLargestAmount)) continue;
    Debug::LogWarningf(
        "Settings key {} holds {}, which no play reaches; it is ignored and its "
        "default applies",
        key, FormatGeneral(*f));
    SettingsStore::DeleteKey(key);
    dropped.push_back(key);
  }
  return dropped;
}

}  // namespace cs
