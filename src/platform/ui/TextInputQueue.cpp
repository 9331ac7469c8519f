/*
 * Queues typed text under a mutex; Drain clears the caller's string first, because the swap makes
 * that string the new pending queue.
 */
#include "platform/ui/TextInputQueue.h"

#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void TextInputQueue::Push(std::string_view utf8) {
  std::lock_guard lock(mutex_);
  pending_.append(utf8);
}

void TextInputQueue::Drain(std::string& out) {
  out.clear();
  std::lock_guard lock(mutex_);
  out.swap(pending_);
}

TextInputQueue& TextInput::Queue() { return UiSystem::Of(World::Current()).textInput(); }

}  // namespace engine
