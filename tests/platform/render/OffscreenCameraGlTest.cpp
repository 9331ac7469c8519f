// A camera with a targetTexture, drawn by the render system in a real window: it fills its
// picture with the layers it asks for, and the screen's camera leaves the offscreen layer out.
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RenderSystem.h"
#include "platform/graphics/Renderers.h"
#include "platform/render/GlTestDisplay.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/World.h"

using namespace engine;

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Compares red, green and blue within 8 steps of 255 and ignores alpha.
bool Near(glm::u8vec4 pixel, glm::vec4 colour) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>(pixel[c]) - static_cast<int>(colour[c] * 255.0f)) > 8) return false;
  return true;
}

Camera* CameraAt(const char* name, glm::vec3 position, glm::vec4 background) {
  GameObject* object = GameObject::Create(name);
  object->transform().SetPosition(position);  // local +z looks at the origin
  auto* camera = object->AddComponent<Camera>();
  camera->backgroundColor = background;
  return camera;
}

// A failed read is recorded but does not stop the test, since ASSERT macros cannot be used in a
// function that returns a value.
Image Read(Renderer& renderer, RenderTargetId target) {
  Image image;
  std::string error;
  EXPECT_TRUE(renderer.ReadPixels(target, image, error)) << error;
  return image;
}

}  // namespace

TEST(OffscreenCamera, DrawsItsLayersIntoItsPictureAndTheScreenLeavesTheOffscreenLayerOut) {
  std::string error;
  test_support::GlContext gl = test_support::OpenGlContext(160, 120, error);
  ASSERT_TRUE(gl.renderer) << error;
  // Declared after gl, so it is destroyed first, while the renderer attached as a raw pointer
  // still exists.
  World world;
  world.System<RenderSystem>().Attach(gl.renderer.get());

  Camera* screen = CameraAt("Screen", {0.0f, 0.0f, -5.0f}, kBlue);
  // Both cameras stand at the same spot, so differences between the two pictures come from
  // background, mask and target, not from the view.
  Camera* preview = CameraAt("Preview", {0.0f, 0.0f, -5.0f}, kGreen);
  auto picture = std::make_shared<RenderTexture>(glm::ivec2(64, 48));
  preview->isMain = false;
  preview->targetTexture = picture;
  // The mask has one bit per layer, so this camera sees the offscreen layer alone.
  preview->cullingMask = 1u << Camera::kOffscreenLayer;
  GameObject* box = GameObject::Create("Model");
  box->SetLayer(Camera::kOffscreenLayer);
  box->AddComponent<MeshRenderer>()->material = MakeMaterial(kRed, false);

  world.Step(1.0f / 60.0f);
  // The picture was created with just a size; the render system fills in its target and texture
  // during the step.
  ASSERT_NE(picture->target, 0u);
  ASSERT_NE(picture->texture, 0u);
  EXPECT_EQ(gl.renderer->TargetSize(picture->target), glm::ivec2(64, 48));
  EXPECT_EQ(Camera::main(), screen) << "a camera drawing a picture is never the main one";
  Image shot = Read(*gl.renderer, picture->target);
  ASSERT_EQ(shot.width, 64);
  EXPECT_TRUE(Near(shot.At(32, 24), kRed)) << "the model is in the picture";
  EXPECT_TRUE(Near(shot.At(1, 1), kGreen));
  // Target 0 is the window. Its centre is (80, 60), where the box would show if the screen's
  // camera drew it.
  Image window = Read(*gl.renderer, 0);
  EXPECT_TRUE(Near(window.At(80, 60), kBlue)) << "the screen does not draw the offscreen layer";

  const RenderTargetId made = picture->target;
  // Moving the box to layer 0 swaps the results: the preview's mask now excludes it, leaving
  // green, while the screen draws it in red.
  box->SetLayer(0);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(picture->target, made) << "the target is made once and drawn into every frame";
  shot = Read(*gl.renderer, picture->target);
  EXPECT_TRUE(Near(shot.At(32, 24), kGreen)) << "the picture's camera draws only the layers of its mask";
  window = Read(*gl.renderer, 0);
  EXPECT_TRUE(Near(window.At(80, 60), kRed));
}
