/*
 * Draws small scenes with a real GL renderer in a hidden window and checks the pixels read back
 * and the frame counters. The window and renderer are opened once per suite and shared by the
 * fixture's tests, so SetUp restores the setting that one of them changes. The usual path is
 * BeginFrame, BeginPass, submissions, EndPass, and then a read of the finished picture. Expected
 * positions come from projecting world points with the pass's own matrices.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <future>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/CameraProjection.h"
#include "platform/core/Log.h"
#include "platform/render/GlTestDisplay.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shaders.h"
#include "platform/render/StickManBatch.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
const glm::vec4 kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

// Small differences from rounding and blending are accepted; alpha is not compared.
bool IsColour(glm::u8vec4 pixel, glm::u8vec3 expected, int tolerance = 6) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>(pixel[c]) - static_cast<int>(expected[c])) > tolerance) return false;
  return true;
}

::testing::AssertionResult PixelIs(const Image& image, int x, int y, glm::u8vec3 expected) {
  const glm::u8vec4 p = image.At(x, y);
  if (IsColour(p, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g) << "," << int(p.b)
         << " instead of " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
}

// The rectangle is x, y, width, height in pixels from the top left. Image::At gives zeros outside
// the picture, so an overhanging rectangle is harmless for bright colours.
int CountPixels(const Image& image, glm::ivec4 rect, const std::function<bool(glm::u8vec4)>& match) {
  int count = 0;
  for (int y = rect.y; y < rect.y + rect.w; ++y)
    for (int x = rect.x; x < rect.x + rect.z; ++x) count += match(image.At(x, y));
  return count;
}

// Pixel (top-left origin) where `world` lands under the pass's camera.
glm::vec2 PixelOf(const PassSettings& pass, glm::vec3 world) {
  const glm::vec4 clip = pass.projection * pass.view * glm::vec4(world, 1.0f);
  // The perspective divide gives coordinates from -1 to 1 with y upward. Image rows run downward,
  // so y is flipped below: (0, 0) lands at (120, 160), and y = 1 lands on row 0.
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
}

class RendererGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // Held through a static pointer because GoogleTest makes a new fixture object for each test,
    // while opening a window is needed once. TearDownTestSuite deletes it.
    context_ = new engine::test_support::GlContext(engine::test_support::OpenGlContext(kWidth, kHeight, error));
    // Kept so that SetUp can give the reason in each test when opening failed.
    setupError_ = error;
  }
  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }
  void SetUp() override {
    // Stops the test here when there is no GL context; the body would otherwise use a null
    // renderer.
    ASSERT_TRUE(context_->renderer) << setupError_;
    renderer_ = context_->renderer.get();
    renderer_->SetTrianglesPerPortion(0);  // the suite shares one renderer
    // Unlit, so the exact red reaches the picture and can be compared without any lighting
    // arithmetic.
    unlitRed_ = renderer_->CreateMaterial({kRed, 0, false});
  }

  // A right-handed camera on +Z looking at the origin.
  static PassSettings Camera(glm::vec4 clear = kBlue) {
    PassSettings pass;
    pass.clearColour = clear;
    // From 5 units away with a 45 degree field of view, the plane z = 0 shows about 2.07 units
    // above and below the centre and 1.55 to each side.
    pass.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0), glm::vec3(0, 1, 0));
    pass.projection = glm::perspective(glm::radians(45.0f), float(kWidth) / kHeight, 0.1f, 100.0f);
    return pass;
  }

  // Reads target 0, the window, so it belongs after EndPass.
  Image Capture() {
    Image image;
    std::string error;
    EXPECT_TRUE(renderer_->ReadPixels(0, image, error)) << error;
    return image;
  }

  static engine::test_support::GlContext* context_;
  static std::string setupError_;
  Renderer* renderer_ = nullptr;
  MaterialId unlitRed_ = 0;
};

engine::test_support::GlContext* RendererGl::context_ = nullptr;
std::string RendererGl::setupError_;

TEST_F(RendererGl, RedBoxInFrontOfTheCameraOnBlue) {
  // Starts the counters from zero; earlier tests drew with the same renderer.
  renderer_->BeginFrame();
  renderer_->BeginPass(Camera());
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_, glm::mat4(1.0f));
  renderer_->EndPass();
  const Image image = Capture();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // The front face is 4.5 units away and reaches about 43 pixels from the centre, so it covers the
  // middle and leaves the corners to the clear colour.
  EXPECT_TRUE(PixelIs(image, kWidth / 2, kHeight / 2, {255, 0, 0}));
  EXPECT_TRUE(PixelIs(image, 2, 2, {0, 0, 255}));
  EXPECT_TRUE(PixelIs(image, kWidth - 3, kHeight - 3, {0, 0, 255}));
  EXPECT_EQ(renderer_->Counters().drawCalls, 1);
  // A box has 36 indices, so 12 triangles; those facing away are counted as well.
  EXPECT_EQ(renderer_->Counters().triangles, 12);
}

TEST_F(RendererGl, LightBrightensFacesTurnedTowardIt) {
  const MaterialId lit = renderer_->CreateMaterial({glm::vec4(1.0f), 0, true});
  PassSettings pass = Camera(glm::vec4(0, 0, 0, 1));
  pass.light.direction = {0, 0, -1};  // straight at the face the camera sees
  pass.light.colour = glm::vec3(0.6f);
  pass.light.ambient = glm::vec3(0.2f);
  renderer_->BeginPass(pass);
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), lit, glm::mat4(1.0f));
  renderer_->EndPass();
  // Full light plus ambient is 0.6 + 0.2 = 0.8, and 0.8 * 255 = 204. With the light behind the
  // face, 0.2 * 255 = 51 remains.
  EXPECT_TRUE(PixelIs(Capture(), kWidth / 2, kHeight / 2, {204, 204, 204}));
  pass.light.direction = {0, 0, 1};  // from behind: only ambient remains
  renderer_->BeginPass(pass);
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), lit, glm::mat4(1.0f));
  renderer_->EndPass();
  EXPECT_TRUE(PixelIs(Capture(), kWidth / 2, kHeight / 2, {51, 51, 51}));
}

TEST_F(RendererGl, NearerObjectsHideFartherOnesWhateverTheOrder) {
  const MaterialId green = renderer_->CreateMaterial({{0, 1, 0, 1}, 0, false});
  renderer_->BeginPass(Camera());
  // The red box is submitted first and its front is at z = 2.5, ahead of the green front at z =
  // 1.5. Painting in submission order would leave green, so red in the middle shows that depth
  // decides.
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_,
                    glm::translate(glm::mat4(1.0f), {0, 0, 2}));
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), green,
                    glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)));
  renderer_->EndPass();
  EXPECT_TRUE(PixelIs(Capture(), kWidth / 2, kHeight / 2, {255, 0, 0}));
}

TEST_F(RendererGl, ChangingASharedMaterialRecoloursEveryUserAndInstanceColoursTint) {
  const MaterialId shared = renderer_->CreateMaterial({kRed, 0, false});
  // Draws one box by itself and two as an instance list, all with the shared material, so both
  // ways of submitting are used. It runs again after the colour change.
  const auto draw = [&] {
    renderer_->BeginPass(Camera());
    const MeshInstance boxes[] = {
        {glm::translate(glm::mat4(1.0f), {-0.8f, 0, 0}), glm::vec4(1.0f)},
        {glm::translate(glm::mat4(1.0f), {0.8f, 0, 0}), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)}};
    renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), shared,
                      glm::scale(glm::translate(glm::mat4(1.0f), {0, 1.5f, 0}), glm::vec3(0.5f)));
    renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), shared, boxes);
    renderer_->EndPass();
    return Capture();
  };
  Image before = draw();
  // Uses z = 0.5 because the visible face is there, not at the box's centre. The two points land
  // near x = 51 and x = 188 on row 160.
  const glm::vec2 left = PixelOf(Camera(), {-0.8f, 0, 0.5f});
  const glm::vec2 right = PixelOf(Camera(), {0.8f, 0, 0.5f});
  EXPECT_TRUE(PixelIs(before, int(left.x), int(left.y), {255, 0, 0}));
  // The instance colour multiplies the material's: 1.0 * 0.5 is about 128. After the change the
  // same factor gives half green.
  EXPECT_TRUE(PixelIs(before, int(right.x), int(right.y), {128, 0, 0}));
  renderer_->SetMaterialColour(shared, {0, 1, 0, 1});
  Image after = draw();
  EXPECT_TRUE(PixelIs(after, int(left.x), int(left.y), {0, 255, 0}));
  EXPECT_TRUE(PixelIs(after, int(right.x), int(right.y), {0, 128, 0}));
  EXPECT_EQ(renderer_->Material(shared).colour, glm::vec4(0, 1, 0, 1));
}

TEST_F(RendererGl, DrawCallsDoNotGrowWithInstances) {
  const MaterialId second = renderer_->CreateMaterial({{0, 1, 0, 1}, 0, true});
  // Draws the given number of boxes and figures in one frame and returns its counters. The batch
  // is built anew per call, so nothing carries over between the two sizes.
  const auto countFor = [&](int figures) {
    StickManBatch batch;
    for (int i = 0; i < figures; ++i)
      batch.Add(glm::translate(glm::mat4(1.0f), {float(i % 50) * 0.1f - 2.5f, -1.0f, -float(i / 50) * 0.2f}),
                PoseStickMan(StickManState::Run, float(i) / 37.0f));
    renderer_->BeginFrame();
    renderer_->BeginPass(Camera());
    // Boxes one call each, on two materials, plus the stick-men.
    for (int i = 0; i < figures; ++i)
      renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), i % 2 ? unlitRed_ : second,
                        glm::translate(glm::mat4(0.02f), {float(i % 70), float(i / 70), -10.0f}));
    batch.Submit(*renderer_, second);
    renderer_->EndPass();
    return renderer_->Counters();
  };
  const RenderCounters few = countFor(10);
  const RenderCounters many = countFor(5000);
  // The boxes alternate between two materials and still need just two calls, so submissions are
  // grouped by mesh and material rather than drawn in the order given.
  EXPECT_EQ(few.drawCalls, 2 + kStickManMeshCount);
  EXPECT_EQ(many.drawCalls, few.drawCalls);
  EXPECT_EQ(few.instances, 10 + 10 * kStickManPartCount);
  EXPECT_EQ(many.instances, 5000 + 5000 * kStickManPartCount);
  // 5000 / 10 = 500. The ratio is exact because a figure costs the same number of triangles
  // wherever it stands, in view or not.
  EXPECT_EQ(many.triangles, few.triangles * 500);
  EXPECT_EQ(many.passes, 1);
}

int DifferentPixels(const Image& a, const Image& b) {
  // Pictures of different sizes count as wholly different, so the result is not mistaken for a
  // match.
  if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height;
  int different = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) different += a.At(x, y) != b.At(x, y);
  return different;
}

// Portions change how a frame reaches the driver, not what it shows: a crowd of opaque figures
// over see-through shadows (which darken twice where one is drawn twice, and lose a disc where
// one is skipped) gives the same pixels whole, in portions that cut batches mid-way, and with
// every instance a draw of its own; each portion costs about one more draw call.
TEST_F(RendererGl, PortionsDrawTheSamePictureWithAFewMoreDrawCalls) {
  EXPECT_TRUE(renderer_->SoftwareRasteriser()) << "GL tests run on Mesa's software rasteriser";
  const MaterialId figures = renderer_->CreateMaterial({{0.9f, 0.8f, 0.2f, 1.0f}, 0, true});
  PassSettings pass = Camera();
  // Looks down at the crowd from above, so figures and shadows overlap and errors in order or
  // repetition become visible.
  pass.view = glm::lookAt(glm::vec3(0, 5, 5), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  StickManBatch crowd;
  std::vector<glm::vec3> feet;
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 at(float(i % 20) * 0.3f - 3.0f, 0.0f, -float(i / 20) * 0.3f);
    // Alternating detail levels puts both sets of figure meshes into the batches that are cut.
    crowd.Add(glm::translate(glm::mat4(0.6f), at / 0.6f), PoseStickMan(StickManState::Run, float(i) / 29.0f),
              glm::vec4(1.0f), i % 2 ? StickManDetail::Coarse : StickManDetail::Full);
    feet.push_back(at);
  }
  // Draws the same crowd with a given portion size; 0 leaves batches whole. The other inputs stay
  // fixed, so a changed pixel can come only from the splitting.
  const auto draw = [&](long long trianglesPerPortion, RenderCounters& counters) {
    renderer_->SetTrianglesPerPortion(trianglesPerPortion);
    renderer_->BeginFrame();
    renderer_->BeginPass(pass);
    crowd.Submit(*renderer_, figures);
    renderer_->SubmitBlobShadows(feet, 0.35f);
    renderer_->EndPass();
    counters = renderer_->Counters();
    return Capture();
  };
  RenderCounters whole, portions, single;
  const Image wholePicture = draw(0, whole);
  const Image inPortions = draw(997, portions);
  const Image oneByOne = draw(1, single);
  renderer_->SetTrianglesPerPortion(0);

  const auto background = [](glm::u8vec4 p) { return IsColour(p, {0, 0, 255}); };
  // At least a quarter of the picture must differ from the background; otherwise the comparisons
  // below could pass on nearly empty images.
  EXPECT_LT(CountPixels(wholePicture, {0, 0, kWidth, kHeight}, background), kWidth * kHeight * 3 / 4)
      << "the crowd covers a good part of the picture";
  EXPECT_EQ(DifferentPixels(wholePicture, inPortions), 0);
  EXPECT_EQ(DifferentPixels(wholePicture, oneByOne), 0);
  for (const RenderCounters* split : {&portions, &single}) {
    // Splitting must neither drop nor repeat an instance, so both totals match the unsplit frame
    // exactly.
    EXPECT_EQ(split->instances, whole.instances);
    EXPECT_EQ(split->triangles, whole.triangles);
  }
  EXPECT_GT(portions.drawCalls, whole.drawCalls);
  // Each full portion may add one call. For example, 50000 triangles would allow at most 50 extra.
  EXPECT_LE(portions.drawCalls, whole.drawCalls + whole.triangles / 997);
  // A portion of one triangle is smaller than any figure part, and an instance is not divided, so
  // each one needs a call of its own.
  EXPECT_GE(single.drawCalls, whole.instances);
}

TEST_F(RendererGl, ScreenTextAndWorldLabelsAreDrawn) {
  ASSERT_NE(renderer_->DefaultFont(), 0u);
  renderer_->BeginFrame();
  renderer_->BeginPass(Camera());
  // The returned size is used below as the area where the white glyphs must appear.
  const glm::vec2 box =
      renderer_->SubmitScreenText(renderer_->DefaultFont(), "HELLO", {10, 10}, 40.0f, glm::vec4(1.0f));
  renderer_->SubmitWorldText(renderer_->DefaultFont(), "42", {0, 1.2f, 0}, 0.6f, {1, 1, 0, 1});
  renderer_->EndPass();
  EXPECT_EQ(renderer_->Counters().drawCalls, 2);  // one per space: billboard glyphs, screen glyphs
  const Image image = Capture();
  const auto white = [](glm::u8vec4 p) { return IsColour(p, {255, 255, 255}, 40); };
  const auto yellow = [](glm::u8vec4 p) { return IsColour(p, {255, 255, 0}, 40); };
  const int inBox = CountPixels(image, {10, 10, int(box.x), int(box.y)}, white);
  EXPECT_GT(inBox, 100);
  // The strip starts 2 pixels under the text box, to keep soft glyph edges out of the count.
  EXPECT_EQ(CountPixels(image, {10, 10 + int(box.y) + 2, kWidth - 10, 40}, white), 0);  // nothing below it
  // The label projects to about (120, 67), in the upper half. The empty lower half below rules out
  // a vertically flipped copy.
  const glm::vec2 label = PixelOf(Camera(), {0, 1.2f, 0});
  EXPECT_GT(CountPixels(image, {int(label.x) - 30, int(label.y) - 20, 60, 40}, yellow), 50);
  EXPECT_EQ(CountPixels(image, {0, kHeight / 2, kWidth, kHeight / 2}, yellow), 0);
}

TEST_F(RendererGl, ADefaultFontLoadedAheadOnAnotherThreadIsTheOneItDrawsWith) {
  // The atlas is built on a worker thread and handed over through the future; get() waits for it,
  // so creation does not start with a half-loaded font.
  std::future<LoadedFont> ahead =
      std::async(std::launch::async, [] { return GlyphAtlas::LoadDefault(Renderer::kDefaultFontPixels); });
  std::string error;
  std::unique_ptr<Renderer> withAhead = Renderer::Create(*context_->window, error, ahead.get());
  ASSERT_TRUE(withAhead) << error;
  ASSERT_NE(withAhead->DefaultFont(), 0u);
  // Equal sizes for plain text, two lines and accented letters mean that both atlases hold the
  // same font metrics.
  for (const char* text : {"HELLO", "Lv 12\n+40", "\xc3\xa9t\xc3\xa9"})
    EXPECT_EQ(withAhead->MeasureText(withAhead->DefaultFont(), text, 33.0f),
              renderer_->MeasureText(renderer_->DefaultFont(), text, 33.0f))
        << text;

  // Must exist before the renderer is created, because the warning is logged during creation.
  LogCapture log;
  // A null atlas with a message stands for a load that failed. The renderer is still created, but
  // its default font is 0 and no other font takes its place.
  std::unique_ptr<Renderer> withoutFont = Renderer::Create(*context_->window, error, LoadedFont{nullptr, "the font went missing"});
  ASSERT_TRUE(withoutFont) << error;
  EXPECT_EQ(withoutFont->DefaultFont(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "text is not drawn: the font went missing"));
}

TEST_F(RendererGl, WorldLabelsAreHiddenBehindNearerGeometry) {
  renderer_->BeginPass(Camera());
  // The box's front at z = 1.5 covers about 55 pixels around the centre, much more than the label
  // at z = -1, so one yellow pixel would mean that text ignores depth.
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_,
                    glm::translate(glm::mat4(1.0f), {0, 0, 1}));
  renderer_->SubmitWorldText(renderer_->DefaultFont(), "88", {0, 0, -1}, 0.5f, {1, 1, 0, 1});
  renderer_->EndPass();
  const Image image = Capture();
  const auto yellow = [](glm::u8vec4 p) { return IsColour(p, {255, 255, 0}, 60); };
  EXPECT_EQ(CountPixels(image, {0, 0, kWidth, kHeight}, yellow), 0);
}

TEST_F(RendererGl, BlobShadowsDarkenTheGroundSoftly) {
  const MaterialId ground = renderer_->CreateMaterial({glm::vec4(1.0f), 0, false});
  PassSettings pass = Camera();
  // The view points almost straight down, so up has to be a horizontal axis; the usual +y would be
  // nearly parallel to the view direction.
  pass.view = glm::lookAt(glm::vec3(0, 6, 0.01f), glm::vec3(0), glm::vec3(0, 0, -1));  // looking down
  renderer_->BeginPass(pass);
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Disc), ground,
                    glm::scale(glm::mat4(1.0f), glm::vec3(20.0f)));
  const glm::vec3 feet[] = {{0, 0, 0}};
  renderer_->SubmitBlobShadows(feet, 0.8f);
  renderer_->EndPass();
  const Image image = Capture();
  const glm::u8vec4 centre = image.At(kWidth / 2, kHeight / 2);
  EXPECT_LT(centre.r, 200);                                     // darkened ...
  EXPECT_GT(centre.r, 100);                                     // ... but see-through
  // Row 5 is about 2.4 units from the centre on the ground, well beyond the shadow.
  EXPECT_TRUE(PixelIs(image, kWidth / 2, 5, {255, 255, 255}));  // far from the shadow
  const glm::vec2 rim = PixelOf(pass, {0.6f, 0, 0});
  EXPECT_GT(image.At(int(rim.x), int(rim.y)).r, centre.r);  // fades toward the rim
}

// The engine camera is left-handed (+x on the right of the screen), which mirrors the view:
// front faces must still survive culling and land where the camera says they project.
TEST_F(RendererGl, EngineCameraMatricesDrawWherePointsProject) {
  CameraProjection camera = CameraProjection::Perspective(60.0f, 0.3f, 100.0f, kWidth, kHeight);
  // The camera looks along +z from behind the origin, tilted 20 degrees downward.
  camera.SetPosition({0, 3, -6});
  camera.SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
  PassSettings pass = Camera();
  pass.view = camera.ViewMatrix();
  pass.projection = camera.ProjectionMatrix();
  const glm::vec3 centre(1.5f, 0.5f, 2.0f);
  renderer_->BeginPass(pass);
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_, glm::translate(glm::mat4(1.0f), centre));
  renderer_->EndPass();
  const Image image = Capture();
  const glm::vec3 screen = camera.WorldToScreenPoint(centre);  // pixels from the bottom-left
  ASSERT_GT(screen.z, 0.0f);
  EXPECT_GT(screen.x, kWidth / 2.0f);  // +x is on the right of the screen
  // WorldToScreenPoint counts y from the bottom and image rows from the top, hence kHeight - 1 -
  // y.
  EXPECT_TRUE(PixelIs(image, int(screen.x), kHeight - 1 - int(screen.y), {255, 0, 0}));
  // The mirrored point must show background. Without this check, a picture flipped left to right
  // could go unnoticed.
  const glm::vec3 mirrored = camera.WorldToScreenPoint({-1.5f, 0.5f, 2.0f});
  EXPECT_TRUE(PixelIs(image, int(mirrored.x), kHeight - 1 - int(mirrored.y), {0, 0, 255}));
}

TEST_F(RendererGl, RenderTargetTextureDrawsAsAnUprightSprite) {
  const RenderTargetId target = renderer_->CreateRenderTarget({64, 64});
  ASSERT_NE(target, 0u);
  PassSettings offscreen = Camera({0, 1, 0, 1});
  offscreen.target = target;
  // The target has to be filled before the later pass uses its texture.
  renderer_->BeginPass(offscreen);
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_, glm::mat4(1.0f));
  // Texture 0 draws as plain white. The corner mark makes an upside-down or mirrored copy
  // detectable.
  renderer_->SubmitSprite(0, {0, 0, 16, 16}, {1, 1, 1, 1});  // a white mark in the top-left corner
  renderer_->EndPass();
  Image preview;
  std::string error;
  ASSERT_TRUE(renderer_->ReadPixels(target, preview, error)) << error;
  EXPECT_EQ(preview.width, 64);
  EXPECT_TRUE(PixelIs(preview, 4, 4, {255, 255, 255}));
  EXPECT_TRUE(PixelIs(preview, 60, 60, {0, 255, 0}));

  renderer_->BeginPass(Camera());
  // The 64-pixel picture is drawn 128 wide at (100, 100), so screen pixel 108 shows target pixel
  // (108 - 100) / 2 = 4, inside the mark. Likewise 164 shows 32, the box, and 220 shows 60, the
  // green background.
  renderer_->SubmitSprite(renderer_->RenderTargetTexture(target), {100, 100, 128, 128});
  renderer_->EndPass();
  const Image screen = Capture();
  EXPECT_TRUE(PixelIs(screen, 108, 108, {255, 255, 255}));  // the mark stays top-left
  EXPECT_TRUE(PixelIs(screen, 164, 164, {255, 0, 0}));      // the box in the middle
  EXPECT_TRUE(PixelIs(screen, 220, 220, {0, 255, 0}));
  EXPECT_TRUE(PixelIs(screen, 50, 50, {0, 0, 255}));
  renderer_->DestroyRenderTarget(target);
  // A destroyed target no longer has a texture, and the lookup answers 0.
  EXPECT_EQ(renderer_->RenderTargetTexture(target), 0u);
}

TEST_F(RendererGl, ScreenQuadsDrawInSubmissionOrderOverTheScene) {
  // The red square spans 20 to 120 and the white one 60 to 160, so (90, 90) lies in both and (140,
  // 140) in the white one alone.
  const QuadInstance red{glm::vec4(0), {20, 20, 100, 100}, {0, 0, 1, 1}, kRed};
  const QuadInstance halfWhite{glm::vec4(0), {60, 60, 100, 100}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
  renderer_->BeginFrame();
  renderer_->BeginPass(Camera());
  renderer_->SubmitScreenQuads(0, QuadStyle::Textured, std::span(&red, 1));
  renderer_->SubmitScreenQuads(0, QuadStyle::Textured, std::span(&halfWhite, 1));
  renderer_->EndPass();
  // Merging must keep the submission order inside the batch, because the half-transparent square
  // has to blend over the red one.
  EXPECT_EQ(renderer_->Counters().drawCalls, 1);  // same texture and style: one batch
  const Image image = Capture();
  EXPECT_TRUE(PixelIs(image, 30, 30, {255, 0, 0}));
  EXPECT_TRUE(PixelIs(image, 90, 90, {255, 128, 128}));    // white at half alpha over red
  EXPECT_TRUE(PixelIs(image, 140, 140, {128, 128, 255}));  // and over blue
}

TEST_F(RendererGl, ParticlesDrawAsOneBatchAroundTheBurst) {
  ParticleBurst burst(256, 3);
  BurstSettings settings;
  settings.count = 200;
  settings.size = 0.3f;
  settings.colour = {1, 1, 0, 1};
  burst.Emit(settings, {0, 0, 0});
  // A short step spreads the particles from their common starting point while they are still
  // alive; the instance count below expects all 200.
  burst.Update(0.05f);
  renderer_->BeginFrame();
  renderer_->BeginPass(Camera());
  burst.Submit(*renderer_);
  renderer_->EndPass();
  EXPECT_EQ(renderer_->Counters().drawCalls, 1);
  EXPECT_EQ(renderer_->Counters().instances, 200);
  const Image image = Capture();
  // A loose test, since soft and overlapping particles mix their yellow with the blue behind them.
  const auto yellowish = [](glm::u8vec4 p) { return p.r > 150 && p.g > 150 && p.b < 150; };
  EXPECT_GT(CountPixels(image, {kWidth / 2 - 40, kHeight / 2 - 40, 80, 80}, yellowish), 100);
  EXPECT_EQ(CountPixels(image, {0, 0, kWidth, 30}, yellowish), 0);
}

TEST_F(RendererGl, ScreenshotWritesAPngOfTheDrawableSize) {
  renderer_->BeginPass(Camera());
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_, glm::mat4(1.0f));
  StickManBatch batch;
  const MaterialId white = renderer_->CreateMaterial({glm::vec4(1.0f), 0, true});
  for (int i = 0; i < 5; ++i)
    batch.Add(glm::translate(glm::mat4(1.0f), {float(i) * 0.4f - 0.8f, -1.6f, 1.0f}),
              PoseStickMan(static_cast<StickManState>(i), 0.3f));
  batch.Submit(*renderer_, white);
  const glm::vec3 feet[] = {
      {-0.8f, -1.6f, 1}, {-0.4f, -1.6f, 1}, {0, -1.6f, 1}, {0.4f, -1.6f, 1}, {0.8f, -1.6f, 1}};
  renderer_->SubmitBlobShadows(feet, 0.15f);
  renderer_->SubmitWorldText(renderer_->DefaultFont(), "Lv 1", {0, 0.9f, 0}, 0.35f, glm::vec4(1.0f));
  // The pivot (0.5, 0) centres the title on the given x and hangs it below the given y.
  renderer_->SubmitScreenText(renderer_->DefaultFont(), "Throng", {kWidth / 2.0f, 8}, 28.0f, glm::vec4(1.0f),
                              {0.5f, 0});
  renderer_->EndPass();
  ::test_support::TempDir dir;
  // When the variable is set, the picture is written to that path instead of the test's temporary
  // folder, so it can be looked at afterwards.
  const std::string path =
      std::getenv("THRONG_KEEP_SCREENSHOT") ? std::getenv("THRONG_KEEP_SCREENSHOT") : dir.File("shot.png");
  std::string error;
  ASSERT_TRUE(renderer_->SaveScreenshot(path, 0, error)) << error;
  Image loaded;
  ASSERT_TRUE(ReadImageFile(path, loaded, error)) << error;
  EXPECT_EQ(loaded.width, context_->window->DrawableSize().x);
  EXPECT_EQ(loaded.height, context_->window->DrawableSize().y);
  EXPECT_TRUE(PixelIs(loaded, kWidth / 2, kHeight / 2, {255, 0, 0}));
  EXPECT_TRUE(PixelIs(loaded, 2, kHeight - 3, {0, 0, 255}));
  // The file must be opaque even where just the background was drawn.
  EXPECT_EQ(loaded.At(0, 0).a, 255);
}

TEST_F(RendererGl, BadRequestsAreReportedOnceAndDrawNothing) {
  // Keeps the expected errors off the console while LogCapture still records them. The checks
  // before output is switched back on are EXPECTs, which do not return early, so that line is
  // reached.
  Debug::SetStderrEnabled(false);
  LogCapture capture;
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_, glm::mat4(1.0f));  // no pass open
  // Id 0 means that nothing was created, for meshes, targets and textures alike.
  EXPECT_EQ(renderer_->CreateMesh(MeshData{}), 0u);
  EXPECT_EQ(renderer_->CreateRenderTarget({0, 10}), 0u);
  EXPECT_EQ(renderer_->CreateTexture(Image{}), 0u);
  renderer_->BeginFrame();
  renderer_->BeginPass(Camera());
  // The same bad mesh id is sent three times, and the count below requires a single message.
  for (int i = 0; i < 3; ++i) renderer_->Submit(9999, unlitRed_, glm::mat4(1.0f));
  renderer_->SubmitScreenText(4242, "x", {0, 0}, 10.0f, glm::vec4(1.0f));
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), 9999, glm::mat4(1.0f));  // unknown material: white
  renderer_->EndPass();
  Image image;
  std::string error;
  EXPECT_FALSE(renderer_->ReadPixels(77, image, error));
  EXPECT_NE(error.find("77"), std::string::npos);
  Debug::SetStderrEnabled(true);
  // The unknown meshes and font add no calls. The box with the unknown material is the one draw
  // that remains.
  EXPECT_EQ(renderer_->Counters().drawCalls, 1);
  EXPECT_EQ(capture.Count("9999 that does not exist"), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "outside BeginPass"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "without triangles"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "font 4242"));
  // The unknown material fell back to the plain white lit one: a grey face, neither red nor sky.
  const glm::u8vec4 fallback = Capture().At(kWidth / 2, kHeight / 2);
  // Equal channels rule out the red material and the blue background, and the lower limit on red
  // rules out an undrawn black pixel.
  EXPECT_EQ(fallback.r, fallback.g);
  EXPECT_EQ(fallback.g, fallback.b);
  EXPECT_GT(fallback.r, 40);
}

// A camera standing on the ground looking level: the upper half of the picture is sky.
PassSettings SkyCamera() {
  PassSettings pass;
  pass.clearColour = {0, 0, 0, 1};
  // The eye and the point it looks at have the same height, so the horizon falls on the middle
  // row, 160.
  pass.view = glm::lookAt(glm::vec3(0, 1, 0), glm::vec3(0, 1, 10), glm::vec3(0, 1, 0));
  pass.projection = glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.1f, 500.0f);
  pass.sky.enabled = true;
  pass.sky.horizon = {1.0f, 1.0f, 1.0f};
  pass.sky.zenith = {0.0f, 0.0f, 1.0f};
  return pass;
}

TEST_F(RendererGl, TheSkyShadesFromTheHorizonUpInOneDrawBehindTheMeshes) {
  PassSettings pass = SkyCamera();
  renderer_->BeginFrame();
  renderer_->BeginPass(pass);
  // A red post standing in the sky, and a see-through pane in front of it that must blend over
  // the sky, not be painted over by it.
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_,
                    glm::scale(glm::translate(glm::mat4(1.0f), {0, 3, 10}), {0.5f, 6.0f, 0.5f}));
  // The last flag makes the material see-through, so it must be drawn after the sky for the sky to
  // show through.
  const MaterialId pane = renderer_->CreateMaterial({{0, 1, 0, 0.5f}, 0, false, true});
  renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), pane,
                    glm::scale(glm::translate(glm::mat4(1.0f), {-1.2f, 2.5f, 8}), {0.6f, 0.6f, 0.1f}));
  renderer_->EndPass();
  const Image image = Capture();
  EXPECT_EQ(renderer_->Counters().drawCalls, 3) << "the post, the sky and the pane";
  // Column 10 is clear of the post and the pane. The three samples go from row 2 down to row 158,
  // just above the horizon.
  const glm::u8vec4 top = image.At(10, 2), high = image.At(10, kHeight / 4), horizon = image.At(10, kHeight / 2 - 2);
  EXPECT_LT(top.r, high.r) << "the sky whitens toward the horizon";
  EXPECT_LT(high.r, horizon.r);
  EXPECT_GT(top.b, 200);
  EXPECT_GT(horizon.r, 235) << "at the horizon it is the horizon colour";
  EXPECT_TRUE(PixelIs(image, 10, kHeight - 10, {255, 255, 255})) << "below the horizon with no ground: the horizon colour";
  const glm::vec2 post = PixelOf(pass, {0, 4, 10});
  EXPECT_TRUE(PixelIs(image, int(post.x), int(post.y), {255, 0, 0})) << "the sky stays behind what is drawn";
  const glm::vec2 glass = PixelOf(pass, {-1.2f, 2.5f, 8});
  const glm::u8vec4 seen = image.At(int(glass.x), int(glass.y));
  // The pane reaches about 10 pixels from its centre, so 25 to the left is clear of it and still
  // to the right of the post.
  const glm::u8vec4 beside = image.At(int(glass.x) - 25, int(glass.y));  // the sky next to the pane
  // Half-opaque green adds about 128 to half of the sky's green. Red gets nothing from the pane,
  // so it is just halved.
  EXPECT_NEAR(seen.g, 128 + beside.g / 2, 6) << "the pane blends over the sky";
  EXPECT_NEAR(seen.r, beside.r / 2, 6);
}

TEST_F(RendererGl, FogFadesFarMeshesIntoTheHorizonColour) {
  PassSettings pass = SkyCamera();
  pass.sky.horizon = {0.0f, 1.0f, 0.0f};
  pass.sky.fogStart = 20.0f;
  pass.sky.fogEnd = 60.0f;
  // Captures the pass by reference, so the fog change made further down applies to the last draw.
  const auto draw = [&](float distance) {
    renderer_->BeginPass(pass);
    // A box whose face toward the camera is `distance` away.
    const float size = distance * 0.2f;
    // The size grows with the distance, which keeps the box equally large on screen. Shifting the
    // centre by half the size puts the front face exactly at the distance: for 40 the box is 8
    // wide and centred at 44.
    renderer_->Submit(renderer_->Builtin(BuiltinMesh::Box), unlitRed_,
                      glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, distance + size * 0.5f}), glm::vec3(size)));
    renderer_->EndPass();
    const glm::vec2 at = PixelOf(pass, {0, 1, distance});
    return Capture().At(int(at.x), int(at.y));
  };
  const glm::u8vec4 near = draw(10.0f), half = draw(40.0f), gone = draw(100.0f);
  EXPECT_TRUE(IsColour(near, {255, 0, 0})) << "nearer than the fog's start: untouched";
  // The fog amount at 40 is (40 - 20) / (60 - 20) = 0.5, so red and horizon green each contribute
  // about 128.
  EXPECT_NEAR(half.r, 128, 20) << "half way: half faded";
  EXPECT_NEAR(half.g, 128, 20);
  EXPECT_TRUE(IsColour(gone, {0, 255, 0})) << "beyond its end: only the horizon colour";
  // An empty range turns fog off. The box at 40 lies beyond both values, yet it must come out pure
  // red, not fully faded.
  pass.sky.fogEnd = pass.sky.fogStart;  // no fog
  EXPECT_TRUE(IsColour(draw(40.0f), {255, 0, 0}));
}

TEST_F(RendererGl, ShadersAlsoBuildAsGlslEs300) {
  // Desktop GL accepts ES 300 sources only with this extension, so without it the test is skipped
  // rather than failed.
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility"))
    GTEST_SKIP() << "this GL cannot compile GLSL ES 300 shaders";
  std::string error;
  ShaderProgram mesh, quad;
  EXPECT_TRUE(mesh.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, GlslDialect::Es300, error))
      << error;
  EXPECT_TRUE(quad.Build("quad", shaders::kQuadVertex, shaders::kQuadFragment, GlslDialect::Es300, error))
      << error;
  // GL reports a missing uniform as -1, so any location from 0 up means the linked program uses
  // it.
  EXPECT_GE(mesh.Uniform("u_viewProjection"), 0);
  ShaderProgram sky;
  EXPECT_TRUE(sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, GlslDialect::Es300, error)) << error;
  ShaderProgram broken;
  // The fragment shader is a working one, so the failure must come from the vertex stage, and the
  // message has to name both program and stage.
  EXPECT_FALSE(broken.Build("broken", "void main() { undefined_call(); }", shaders::kQuadFragment,
                            GlslDialect::Core330, error));
  EXPECT_NE(error.find("broken vertex shader"), std::string::npos) << error;
}

// A plain TEST without the fixture, since reading the counters of a null renderer needs no window.
TEST(RenderCounters, NoRendererMeansZeroCounters) {
  const RenderCounters counters = Renderer::CountersOf(nullptr);
  EXPECT_EQ(counters.drawCalls, 0);
  EXPECT_EQ(counters.instances, 0);
  EXPECT_EQ(counters.triangles, 0);
  EXPECT_EQ(counters.passes, 0);
}

}  // namespace
