/*
 * Numbers objects from 1 and clears their shared life token on destruction, which turns remaining
 * Ref handles null.
 */
#include "platform/scene/Object.h"

namespace cs {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<LifeToken>()) {}

Object::~Object() {
  life_->alive = false;
}

}  // namespace cs
