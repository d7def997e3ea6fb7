#pragma once
// The developer overlay's panel: a small strip at the bottom left, shown with the F3 view.
namespace cs {
class Transform;
}  // namespace cs

namespace cs::content {

void BuildDeveloperHud(Transform& root);

}  // namespace cs::content
