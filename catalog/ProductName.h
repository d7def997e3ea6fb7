#pragma once
// Turning an object's name back into the product name it was made from. Copies of a template
// carry "(Clone)", and the free boxes offered for watching an advertisement carry " Ad"; the
// shelf registry and the world-object store strip both before asking the catalog.
#include <string>
#include <string_view>

namespace cs {

// Two steps, each followed by trimming white space at both ends: remove every "(Clone)", then
// every " Ad" (blank, capital A, small d). Each removal is one left-to-right pass, so text that
// only forms the marker once another marker is gone is kept.
std::string CleanProductName(std::string_view objectName);

}  // namespace cs
