#pragma once
// The version of the game and the commit it was built from (written at build time).

namespace cs {
extern const char* const kGameVersion;
extern const char* const kGameCommit;
}  // namespace cs
