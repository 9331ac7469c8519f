// The static facades of time, random numbers, input and the screen: each reads the current
// world. They live beside the World so that the clocks, the random source and the input state
// know nothing of the scene.
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

namespace engine {

RandomSource& Random::Source() { return World::Current().random(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && World::Current().input().pointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && World::Current().input().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && World::Current().input().pointerUp(); }
glm::vec2 Input::mousePosition() { return World::Current().input().pointerPosition(); }
int Input::touchCount() { return World::Current().input().touchCount(); }
const Touch& Input::GetTouch(int index) { return World::Current().input().GetTouch(index); }
bool Input::GetKeyDown(Key key) { return World::Current().input().GetKeyDown(key); }
bool Input::GetKey(Key key) { return World::Current().input().GetKey(key); }
bool Input::GetKeyUp(Key key) { return World::Current().input().GetKeyUp(key); }
bool Input::anyKeyDown() { return World::Current().input().anyKeyDown(); }
InputQueue& Input::Queue() { return World::Current().inputQueue(); }

int Screen::width() { return World::Current().screen().width; }
int Screen::height() { return World::Current().screen().height; }
float Screen::dpi() { return World::Current().screen().dpi; }
glm::vec4 Screen::safeArea() { return World::Current().screen().safeArea; }
void Screen::SetSize(int width, int height) {
  ScreenState& screen = World::Current().screen();
  screen.width = width;
  screen.height = height;
  screen.safeArea = {0, 0, width, height};
}

}  // namespace engine
