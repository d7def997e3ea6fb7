#pragma once

#include <string>

namespace cs {

// Number text as the game shows it on labels, price tags and the HUD. The game's numbers were
// first laid out with .NET format strings, so these follow .NET Core 3.0+ output exactly
// (invariant culture), including its sign and infinity rules.

// "F2": two decimals, rounded from the exact binary value (2.675 is slightly below, so "2.67").
// Like .NET Core 3.0+, a negative value that rounds to zero keeps its sign: -0.004 -> "-0.00".
// NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string FormatF2(double value);
// Price and balance text: F2 then the currency sign, 12.5 -> "12.50$".
std::string FormatMoney(double value);
// "D2": at least two digits, sign in front: 5 -> "05", 123 -> "123", -5 -> "-05".
std::string FormatD2(int value);
// Clock text "MM:SS" (each part D2).
std::string FormatCountdown(int minutes, int seconds);
// The general ("G") form: the shortest digits that read back as the same value, in plain
// notation unless the exponent is large (>= 7 digits for float, 15 for double, or beyond the
// digit count) or the value is below 1E-04, then as "1.5E+20" / "1E-05". -0 -> "-0".
std::string FormatGeneral(float value);
std::string FormatGeneral(double value);

}  // namespace cs
