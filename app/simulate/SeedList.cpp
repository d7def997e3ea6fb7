/*
 * Turns comma-separated numbers and ranges into one list of seeds, where the first bad part ends
 * the parse with an error and an empty result.
 */
#include "app/simulate/SeedList.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace cs::sim {

namespace {

bool Whole(const std::string& s, uint32_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::vector<uint32_t> ParseSeedList(const std::string& text, std::string* error) {
  std::vector<uint32_t> seeds;
  std::stringstream in(text);
  constexpr uint32_t kMostSeeds = 10000;
  for (std::string part; std::getline(in, part, ',');) {
    size_t dash = part.find('-');
    uint32_t first = 0, last = 0;
    bool ok = dash == std::string::npos
                  ? Whole(part, first) && (last = first, true)
                  : Whole(part.substr(0, dash), first) && Whole(part.substr(dash + 1), last);
    if (!ok || last < first) {
      *error = "'" + part + "' is not a seed or a range FIRST-LAST of whole numbers";
      return {};
    }
    // Repeats count here, before the loop drops them. On an empty list 1-10000 gives a difference
    // of 9999 and passes, while 1-10001 does not.
    if (last - first >= kMostSeeds || seeds.size() + (last - first) >= kMostSeeds) {
      *error = "more than " + std::to_string(kMostSeeds) + " seeds";
      return {};
    }
    // The end test sits after the push because last may be the largest uint32_t, where s <= last
    // would hold forever.
    for (uint32_t s = first;; ++s) {
      if (std::find(seeds.begin(), seeds.end(), s) == seeds.end()) seeds.push_back(s);
      if (s == last) break;
    }
  }
  if (seeds.empty()) *error = "no seed given";
  return seeds;
}

}  // namespace cs::sim
