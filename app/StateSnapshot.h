#pragma once
#include <nlohmann/json.hpp>

namespace cs {

// What the script driver's `state` answers: the game as a player would read it off the HUD.
nlohmann::ordered_json StateSnapshot();

}  // namespace cs
