/*
 * Puts a fixed list of float settings through one range check, erasing and logging each that
 * fails, and returns the names erased.
 */
#include "core/SavedAmounts.h"

#include <cmath>

#include "core/Pref.h"
#include "core/StoredKeys.h"
#include "platform/log/Debug.h"
#include "platform/text/Format.h"

namespace cs {

const std::vector<std::string>& SavedAmountKeys() {
  static const std::vector<std::string> keys{
      std::string(stored::kMoney.name),         std::string(stored::kExperience.name),
      std::string(stored::kSpentToday.name),    std::string(stored::kTakenToday.name),
      std::string(stored::kPaidShiftLeft.name), std::string(stored::kAdShiftWorked.name)};
  return keys;
}

std::vector<std::string> DropUnreadableAmounts() {
  std::vector<std::string> dropped;
  for (const std::string& key : SavedAmountKeys()) {
    auto value = stored::LookupName(key);
    const float* f = value ? std::get_if<float>(&*value) : nullptr;
    // An absent key, or one holding another type, is skipped and not erased. The limit is
    // inclusive and ignores the sign: 1e9 and -1e9 stay, 2e9 and -2e9 go.
    if (!f || (std::isfinite(*f) && std::fabs(*f) <= kLargestAmount)) continue;
    Debug::LogWarningf(
        "Settings key {} holds {}, which no play reaches; it is ignored and its "
        "default applies",
        key, FormatGeneral(*f));
    stored::EraseName(key);
    dropped.push_back(key);
  }
  return dropped;
}

}  // namespace cs
