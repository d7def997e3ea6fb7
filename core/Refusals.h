#pragma once
// Why a customer left a product on its shelf, and how often that happened to one product in a
// day. The reason's name is what the day history file keeps.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

enum class RefusalReason { tooExpensive, shelfEmpty, stayLimit };

struct RefusalCount {
  std::string product;
  RefusalReason reason = RefusalReason::tooExpensive;
  int count = 0;
  bool operator==(const RefusalCount&) const = default;
};

struct RefusalReasonText {
  RefusalReason reason;
  std::string_view name;    // in the history file
  std::string_view phrase;  // after "N customers" on the day's summary
};

inline constexpr std::array kRefusalReasons = {
    RefusalReasonText{RefusalReason::tooExpensive, "tooExpensive", "found it too expensive"},
    RefusalReasonText{RefusalReason::shelfEmpty, "shelfEmpty", "found its shelf empty"},
    RefusalReasonText{RefusalReason::stayLimit, "stayLimit", "gave up waiting for it"},
};

inline const RefusalReasonText& TextOf(RefusalReason reason) {
  for (const RefusalReasonText& t : kRefusalReasons)
    if (t.reason == reason) return t;
  return kRefusalReasons[0];
}

inline std::optional<RefusalReason> RefusalReasonNamed(std::string_view name) {
  for (const RefusalReasonText& t : kRefusalReasons)
    if (t.name == name) return t.reason;
  return std::nullopt;
}

}  // namespace cs
