#pragma once
#include <filesystem>

namespace cs {

// The per-user data folder the platform gives this game (SDL's preference path), or empty when
// the platform cannot give one.
std::filesystem::path DefaultDataDirectory();

}  // namespace cs
