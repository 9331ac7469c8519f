#pragma once
// Fetching the objects of a long run over scattered objects into the cache ahead of use. Code
// that handles thousands of objects in turn (a pool handing out a crowd, a crowd losing one)
// reads most of each object's memory, which at that size is no longer in the caches: while
// item i is handled, the items a few places on are fetched, each step some places after the
// step that fetched what it reads, so neither the steps nor the handling wait on memory.
#include <cstddef>

#include "platform/scene/GameObject.h"

namespace engine {

// prefetchHandle(j): fetches item j's handle (what the caller holds: a component, its life
// block) without reading it. objectAt(j): item j's object, or nullptr; it may read the handle.
template <class PrefetchHandle, class ObjectAt>
void FetchAheadInTurn(std::size_t i, std::size_t count, PrefetchHandle&& prefetchHandle, ObjectAt&& objectAt) {
  constexpr std::size_t kHandle = 16, kObject = 10, kLists = 6, kParts = 3;
  using Step = GameObject::FetchStep;
  if (i + kHandle < count) prefetchHandle(i + kHandle);
  if (i + kObject < count)
    if (const GameObject* object = objectAt(i + kObject)) object->FetchAhead(Step::Object);
  if (i + kLists < count)
    if (const GameObject* object = objectAt(i + kLists)) object->FetchAhead(Step::Lists);
  if (i + kParts < count)
    if (const GameObject* object = objectAt(i + kParts)) object->FetchAhead(Step::Parts);
}

}  // namespace engine
