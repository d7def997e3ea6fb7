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
    NotBuiltPart{"tutorial end panel",
                 "the panel shown when the first delivery ends the guided run (the run itself "
                 "ends there)"},
    NotBuiltPart{"cashier candidates", "the cashier candidates walking in to be hired"},
    NotBuiltPart{"furniture path checks",
                 "the moving marker turning red where the piece would stand outside the store's "
                 "floor or would close the way from the entrance to the desk, the computer or a "
                 "shelf"},
    NotBuiltPart{"opening videos", "the guided run's opening videos"},
    NotBuiltPart{"pedestrians", "people walking the sidewalks outside the store"},
    NotBuiltPart{"street scenery",
                 "the awning's ripple, scrolling textures, icons facing the camera, the "
                 "self-hiding pop-ups and tutorial objects, and the scenery groups switched as "
                 "the player walks about"},
    NotBuiltPart{"advertisements",
                 "showing interstitials, banners and app-open advertisements (rewarded videos "
                 "play on the local stand-in network; the rewards of the "
                 "cashier's short shift and the video skips come with their features)"},
    NotBuiltPart{"menus", "the menu and the level panel from the top bar"},
};

// The refusal text of an intent that needs a part still to come.
inline std::string NotBuiltYet(std::string_view part) {
  return std::string(part) + " is not built yet";
}

}  // namespace cs
