#include "platform/render/Light.h"

#include <algorithm>

namespace cs {

namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

Light* Light::sun() {
  return Lights().empty() ? nullptr : Lights().front();
}

void Light::OnEnable() {
  Lights().push_back(this);
}

void Light::OnDisable() {
  std::erase(Lights(), this);
}

}  // namespace cs
