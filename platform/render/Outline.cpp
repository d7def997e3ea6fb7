#include "platform/render/Outline.h"

#include <algorithm>

namespace cs {

namespace {
std::vector<Outline*>& Shown() {
  static std::vector<Outline*> list;
  return list;
}
}  // namespace

void Outline::OnEnable() {
  Shown().push_back(this);
}
void Outline::OnDisable() {
  std::erase(Shown(), this);
}
const std::vector<Outline*>& Outline::shown() {
  return Shown();
}

}  // namespace cs
