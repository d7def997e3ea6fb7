#include "platform/text/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace cs {
namespace {

template <class T>
std::string NonFinite(T value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Lays out the shortest round-trip digits by the .NET "G" rules. `minDigits` is the precision
// below which .NET never switches to exponent notation (7 for float, 15 for double), so "-60"
// stays "-60" rather than "-6E+01".
template <class T>
std::string General(T value, int minDigits) {
  if (!std::isfinite(value)) return NonFinite(value);

  // The shortest digits in scientific form, e.g. "-1.25e+01".
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc()) return fmt::format("{}", value);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));

  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  size_t ePos = text.find('e');
  std::string_view mantissa = text.substr(0, ePos);
  int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());

  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // The position of the decimal point relative to the first digit: 12.5 -> digits "125", 2.
  const int pointPos = exponent + 1;
  const int maxDigits = std::max(static_cast<int>(digits.size()), minDigits);
  if (digits == "0") return out + "0";

  if (pointPos > maxDigits || pointPos < -3) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    out += fmt::format("{:02d}", std::abs(exponent));
    return out;
  }
  if (pointPos <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-pointPos), '0');
    out += digits;
    return out;
  }
  const size_t whole = static_cast<size_t>(pointPos);
  if (digits.size() <= whole) {
    out += digits;
    out.append(whole - digits.size(), '0');
  } else {
    out.append(digits, 0, whole);
    out += '.';
    out.append(digits, whole);
  }
  return out;
}

}  // namespace

std::string FormatF2(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // fmt rounds from the exact binary value and keeps the sign of -0.004 and -0.0, which is
  // what .NET Core 3.0+ prints (older .NET printed "0.00").
  return fmt::format("{:.2f}", value);
}

std::string FormatMoney(double value) {
  return FormatF2(value) + "$";
}

std::string FormatD2(int value) {
  // Widened first so that the magnitude of INT_MIN fits.
  const int64_t wide = value;
  return fmt::format("{}{:02d}", wide < 0 ? "-" : "", wide < 0 ? -wide : wide);
}

std::string FormatCountdown(int minutes, int seconds) {
  return FormatD2(minutes) + ":" + FormatD2(seconds);
}

std::string FormatGeneral(float value) {
  return General(value, 7);
}
std::string FormatGeneral(double value) {
  return General(value, 15);
}

}  // namespace cs
