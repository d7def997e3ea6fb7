#pragma once
// The money, experience, day amounts and cashier timers kept as floats in the settings store. A
// value no play can reach (not a number, infinite, or beyond a billion either way), as a damaged
// or hand-edited store may hold, would show as "NaN$" and poison every sum it enters: it is
// dropped with a log line, so the key reads as never written and its default applies. Negative
// balances are play and stay.
#include <string>
#include <vector>

namespace cs {

inline constexpr float kLargestAmount = 1e9f;

// The float keys checked at every start of the store.
const std::vector<std::string>& SavedAmountKeys();

// Drops each of those keys whose float is out of play; the ones it dropped.
std::vector<std::string> DropUnreadableAmounts();

}  // namespace cs
