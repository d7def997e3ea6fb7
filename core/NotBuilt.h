#pragma once
// The parts of the game that are still to come. Nothing in the code stands in for them: the script
// driver's `state` lists them, and an intent that would need one is refused naming it.
#include <array>
#include <string>
#include <string_view>

namespace cs {

struct NotBuiltPart {
  std::string_view name;
  std::string_view what;
};

inline constexpr std::array kNotBuilt = {
    NotBuiltPart{"level panel", "the level panel from the top bar"},
};

// The refusal text of an intent that needs a part still to come.
inline std::string NotBuiltYet(std::string_view part) {
  return std::string(part) + " is not built yet";
}

}  // namespace cs
