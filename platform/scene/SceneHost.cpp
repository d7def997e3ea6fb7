/*
 * Tracks the current host: a new one takes over and remembers its predecessor, which becomes
 * current again when the newer one is destroyed.
 */
#include "platform/scene/SceneHost.h"

#include <stdexcept>

namespace cs {

namespace {
SceneHost* current = nullptr;
}  // namespace

SceneHost::SceneHost() : previous_(current) {
  current = this;
}

SceneHost::~SceneHost() {
  if (current == this) current = previous_;
}

SceneHost& SceneHost::Current() {
  if (!current) throw std::logic_error("no runtime is running");
  return *current;
}

SceneHost* SceneHost::CurrentOrNull() {
  return current;
}

}  // namespace cs
