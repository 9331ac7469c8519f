#include "platform/core/Object.h"

namespace engine {

Object::Object() : life_(new LifeBlock) {}

Object::Object(const Object&) : life_(new LifeBlock) {}

Object::~Object() {
  life_->alive = false;
  detail::Release(life_);
}

}  // namespace engine
