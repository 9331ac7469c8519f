#pragma once
// Removing an object from inside one of its own creation hooks (a duplicate singleton): the
// object is made inactive at once, so it takes no further part in the game and no scene search
// finds it, and it is destroyed: at the end of the frame inside a frame, as soon as the hook
// returns outside one.
namespace engine {
class GameObject;
}

void RetireObject(engine::GameObject& object);
// True when the object is on its way out (destroyed, waiting for the end of its frame).
bool IsRetired(const engine::GameObject& object);
