/*
 * Manages the life block shared with handles: the destructor marks it dead before dropping the
 * object's own reference, so surviving handles read null.
 */
#include "platform/core/Object.h"

namespace engine {

namespace detail {
void Release(LifeBlock* block) {
  if (block && --block->refs == 0) delete block;
}
}  // namespace detail

Object::Object() : life_(new LifeBlock) {}

Object::Object(const Object&) : life_(new LifeBlock) {}

Object::~Object() {
  life_->alive = false;
  detail::Release(life_);
}

}  // namespace engine
