#pragma once
// Script lines the store's scenarios share.

namespace cs::test {

// From the pavement of a normal run: into the store, a Hulk_Head box delivered, carried and
// opened, and the player at Rack2's third level with it, ready to stock it.
inline constexpr const char* kOpenBoxAtRack2Shelf3 =
    "walk 0 1 1.4\n"
    "frames 3\n"
    "spawn box Hulk_Head\n"
    "wait 2\n"
    "goto Box(Clone)\n"
    "frames 3\n"
    "press _interractButton\n"
    "frames 2\n"
    "press _openBoxButton\n"
    "frames 2\n"
    "goto Rack2/Shelf3\n"
    "frames 3\n";

}  // namespace cs::test
