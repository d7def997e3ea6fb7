#include "app/simulate/Policy.h"

#include <charconv>

namespace cs::sim {

std::optional<Policy> ParsePolicy(const std::string& text) {
  Policy p;
  p.name = text;
  if (text == "market") return p;
  if (text == "cautious") {
    // Keeps a float for the next morning's boxes, buys a licence only once it could pay for it
    // twice over and the cashier service three times over, and saves energy for a slow day.
    p.reserve = 60;
    p.licenceFactor = 2;
    p.serviceFactor = 3;
    p.energyReserve = 30;
    return p;
  }
  const std::string prefix = "markup:";
  if (text.rfind(prefix, 0) != 0) return std::nullopt;
  const char* first = text.data() + prefix.size();
  const char* last = text.data() + text.size();
  int k = 0;
  auto [end, ec] = std::from_chars(first, last, k);
  if (ec != std::errc() || end != last || first == last || k < 0 || k > 1000) return std::nullopt;
  p.markupCents = k;
  return p;
}

}  // namespace cs::sim
