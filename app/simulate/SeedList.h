#pragma once
// The seeds a simulation plays, written as a list and ranges: "1,4,7", "1-8", "1-3,10".
#include <cstdint>
#include <string>
#include <vector>

namespace cs::sim {

// The seeds in the order given, each once; empty with `error` set for a malformed list.
std::vector<uint32_t> ParseSeedList(const std::string& text, std::string* error);

}  // namespace cs::sim
