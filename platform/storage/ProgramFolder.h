#pragma once
#include <filesystem>

namespace cs {

// The folder holding the running program's executable (found through /proc/self/exe), or empty
// when the system does not say. An installed game finds what it ships beside itself from here.
std::filesystem::path ProgramFolder();

}  // namespace cs
