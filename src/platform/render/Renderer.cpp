/*
 * Collects draw requests between BeginPass and EndPass and turns them into few instanced OpenGL
 * calls. The submit methods only append to instance lists and batches. EndPass uploads changed
 * glyph atlases, merges mesh batches, draws opaque meshes, the sky, shadows and blended meshes,
 * then billboards and last the screen quads. Meshes, textures and targets live in vectors
 * addressed by 1-based ids, and a destroyed slot stays empty so other ids keep their meaning.
 * Texture 1 and material 1 stand in for unknown ids. The GL context must be current throughout.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilders.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkyBackdrop.h"
#include "platform/window/Window.h"

namespace engine {

namespace {

constexpr float kShadowLift = 0.01f;  // above the ground, so the disc never fights the road in depth
// Sides of a blob shadow's disc. Its darkness fades out before the rim (at 0.5 of the uv
// square), and a dozen sides keep the flats at 0.483 of it, where the shade is under 1 % of the
// middle's: the outline never shows, at three eighths of the triangles of the plain disc.
constexpr int kShadowSides = 12;

// The numbers are the first sort key in DrawMeshes, so their order is the draw order: opaque
// meshes, shadows on top of them, then the blended meshes.
enum Bucket : std::uint8_t { kOpaque = 0, kShadow = 1, kTransparent = 2 };

// Gives the id of the element just pushed: after the first push the size is 1, which leaves 0 free
// for "none". Call it after the push, not before.
template <typename T>
std::uint32_t IdOf(const std::vector<T>& list) {
  return static_cast<std::uint32_t>(list.size());
}

// Grows a stream buffer to hold `bytes` and uploads `data` into it (orphaning the old store,
// so the driver never waits for draws still reading it).
void Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  // The store grows by at least half, so slowly rising loads do not resize it each time: from 1000
  // bytes a request for 1100 gives 1500, one for 4000 gives 4000. The buffer stays bound
  // afterwards.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) capacity = std::max(bytes, capacity + capacity / 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Records the layout in the bound vertex array and ties it to the buffer bound to GL_ARRAY_BUFFER
// at this moment, so both must be bound before the call. The byte offset travels as a pointer
// because GL asks for it in that form.
void PointAttribute(GLuint location, GLint components, std::size_t stride, std::size_t offset) {
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

// A vertex array of 0 marks a destroyed slot; ValidMesh tests for it.
struct Renderer::GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  GLsizei indexCount = 0;
};

// A handle of 0 marks a destroyed slot, and drawing with such a texture falls back to the white
// one.
struct Renderer::GpuTexture {
  GLuint handle = 0;
  glm::ivec2 size{0};
  bool flipRows = false;  // stored bottom-up (render targets): sprites swap v0 and v1
};

// `colour` is an id into the texture list and not a GL name, so the texture is freed through that
// list and not together with the framebuffer.
struct Renderer::GpuTarget {
  GLuint framebuffer = 0, depthBuffer = 0;
  TextureId colour = 0;
  glm::ivec2 size{0};
};

// The atlas holds the glyph pixels on the CPU; `texture` is the id of their GPU copy, which
// UploadChangedFonts refreshes.
struct Renderer::FontSlot {
  std::unique_ptr<GlyphAtlas> atlas;
  TextureId texture = 0;
};

// A range of instances drawn with one mesh and material. `first` counts into meshInstances_ while
// the pass is open; DrawMeshes rewrites it to count into sortedInstances_. `sequence` is the order
// of submission.
struct Renderer::MeshBatch {
  MeshId mesh;
  MaterialId material;
  std::uint32_t first;
  std::uint32_t count;
  std::uint32_t sequence;
  std::uint8_t bucket;
};

// A range in quadInstances_. The clip is stored with the batch, so a later SetScreenClip does not
// affect quads already queued.
struct Renderer::QuadBatch {
  TextureId texture;
  QuadStyle style;
  bool billboard;
  std::uint32_t first;
  std::uint32_t count;
  glm::vec4 clip;  // screen scissor (x, y top-left, w, h); no area: none
};

// Uniform locations are looked up once after linking. -1 is GL's answer for a name it does not
// find, and setting a uniform at -1 is ignored.
struct Renderer::Uniforms {
  ShaderProgram mesh, quad;
  SkyBackdrop sky;
  FogUniforms meshFog, quadFog;
  GLint meshViewProjection = -1, meshMaterialColour = -1, meshTexture = -1, meshLightDirection = -1,
        meshLightColour = -1, meshAmbient = -1, meshLit = -1, meshRadialFade = -1;
  GLint quadProjection = -1, quadCameraRight = -1, quadCameraUp = -1, quadBillboard = -1, quadTexture = -1,
        quadStyle = -1;
};

Renderer::Renderer(Window& window) : window_(window) {}

std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string& error, std::optional<LoadedFont> defaultFont) {
  std::unique_ptr<Renderer> renderer(new Renderer(window));
  // Returning here destroys the half-built renderer, so its destructor releases the GL objects
  // made up to the failure.
  if (!renderer->Initialise(error, std::move(defaultFont))) return nullptr;
  return renderer;
}

RenderCounters Renderer::CountersOf(const Renderer* renderer) {
  // Accepts null, so callers without a renderer get zeros and need no test of their own.
  return renderer ? renderer->counters_ : RenderCounters{};
}

bool Renderer::Initialise(std::string& error, std::optional<LoadedFont> defaultFont) {
  const bool desktop = epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  // epoxy reports the version as major * 10 + minor, so 3.3 is 33. An offered 31 fails on desktop
  // GL and is printed as 3.1 by the division and remainder below.
  if ((desktop && version < 33) || (!desktop && version < 30)) {
    error = "OpenGL 3.3 (or OpenGL ES 3.0) is required, the context offers version " +
            std::to_string(version / 10) + "." + std::to_string(version % 10);
    return false;
  }
  dialect_ = desktop ? GlslDialect::Core330 : GlslDialect::Es300;
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString can return null, and a string_view must not be built from a null pointer.
  const std::string_view name = rendererName ? rendererName : "";
  softwareRasteriser_ = name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
  uniforms_ = std::make_unique<Uniforms>();
  Uniforms& u = *uniforms_;
  // The programs must be linked before the uniform lookups below, since locations exist only in a
  // linked program.
  if (!u.mesh.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, dialect_, error)) return false;
  if (!u.quad.Build("quad", shaders::kQuadVertex, shaders::kQuadFragment, dialect_, error)) return false;
  if (!u.sky.Build(dialect_, error)) return false;
  u.meshFog.Find(u.mesh);
  u.quadFog.Find(u.quad);
  u.meshViewProjection = u.mesh.Uniform("u_viewProjection");
  u.meshMaterialColour = u.mesh.Uniform("u_materialColour");
  u.meshTexture = u.mesh.Uniform("u_texture");
  u.meshLightDirection = u.mesh.Uniform("u_lightDirection");
  u.meshLightColour = u.mesh.Uniform("u_lightColour");
  u.meshAmbient = u.mesh.Uniform("u_ambient");
  u.meshLit = u.mesh.Uniform("u_lit");
  u.meshRadialFade = u.mesh.Uniform("u_radialFade");
  u.quadProjection = u.quad.Uniform("u_projection");
  u.quadCameraRight = u.quad.Uniform("u_cameraRight");
  u.quadCameraUp = u.quad.Uniform("u_cameraUp");
  u.quadBillboard = u.quad.Uniform("u_billboard");
  u.quadTexture = u.quad.Uniform("u_texture");
  u.quadStyle = u.quad.Uniform("u_style");

  glGenBuffers(1, &meshInstanceBuffer_);
  glGenBuffers(1, &quadInstanceBuffer_);
  glGenBuffers(1, &quadCornerBuffer_);
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  // Corners of the unit square in triangle strip order. They are shared by every quad, while
  // position, size, uv and colour come from the instance data.
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, quadCornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  PointAttribute(0, 2, 2 * sizeof(float), 0);
  // Divisor 1 advances these attributes once per quad instead of once per corner. Their pointers
  // are left unset here because DrawQuads points them at each batch.
  for (GLuint location = 1; location <= 4; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);

  // This must run before a font is adopted: the white texture has to be the first texture made, as
  // DestroyTexture protects id 1.
  CreateBuiltins();
  // A font passed in is used even when its atlas is null; the default is loaded only when none was
  // passed. A missing atlas costs the text but does not stop the renderer.
  LoadedFont font = defaultFont ? std::move(*defaultFont) : GlyphAtlas::LoadDefault(kDefaultFontPixels);
  if (font.atlas) defaultFont_ = AdoptFont(std::move(font.atlas));
  else Debug::LogWarning("text is not drawn: " + font.error);
  // GL keeps an error flag until it is read, so one check at the end also covers the setup calls
  // above.
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
    error = "OpenGL reported error " + std::to_string(glError) + " while setting up the renderer";
    return false;
  }
  return true;
}

void Renderer::CreateBuiltins() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  // Sampling white leaves a colour unchanged in a multiplication, so untextured materials can use
  // the same shader as textured ones.
  whiteTexture_ = CreateTextureRaw(1, 1, GL_RGBA, white, false, false);
  materials_.push_back(MaterialDesc{});  // id 1: plain white, also the answer for unknown ids
  builtinMeshes_[static_cast<int>(BuiltinMesh::Box)] = CreateMesh(BuildBox());
  builtinMeshes_[static_cast<int>(BuiltinMesh::Sphere)] = CreateMesh(BuildSphere());
  builtinMeshes_[static_cast<int>(BuiltinMesh::Cylinder)] = CreateMesh(BuildCylinder());
  builtinMeshes_[static_cast<int>(BuiltinMesh::Capsule)] = CreateMesh(BuildCapsule());
  builtinMeshes_[static_cast<int>(BuiltinMesh::Cone)] = CreateMesh(BuildCone());
  builtinMeshes_[static_cast<int>(BuiltinMesh::Disc)] = CreateMesh(BuildDisc());
  builtinMeshes_[static_cast<int>(BuiltinMesh::Ring)] = CreateMesh(BuildRing());
  for (int d = 0; d < kStickManDetailCount; ++d)
    for (int i = 0; i < kStickManMeshCount; ++i)
      stickManMeshes_[d][i] = CreateMesh(BuildStickManMesh(static_cast<StickManMesh>(i), static_cast<StickManDetail>(d)));
  shadowDisc_ = CreateMesh(BuildDisc(0.5f, kShadowSides));
  MaterialDesc shadow;
  shadow.colour = {0.0f, 0.0f, 0.0f, 0.35f};
  shadow.lit = false;
  // This flag makes Allocate file the batch as transparent; SubmitBlobShadows then moves it to the
  // shadow bucket.
  shadow.transparent = true;
  shadowMaterial_ = CreateMaterial(shadow);
}

// Slots already destroyed hold 0, which the glDelete calls ignore. The colour textures of render
// targets are freed with the texture list, so the target loop leaves them out.
Renderer::~Renderer() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  for (GpuTarget& target : targets_) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.depthBuffer);
  }
  for (GpuTexture& texture : textures_) glDeleteTextures(1, &texture.handle);
  glDeleteVertexArrays(1, &quadVao_);
  if (lastPortion_) glDeleteSync(static_cast<GLsync>(lastPortion_));
  GLuint buffers[] = {meshInstanceBuffer_, quadInstanceBuffer_, quadCornerBuffer_};
  glDeleteBuffers(3, buffers);
}

// The flag belongs to the caller, one for each kind of mistake, so an error repeated every frame
// fills one log line and does not hide errors of another kind.
void Renderer::ReportOnce(bool& reported, const std::string& message) {
  if (reported) return;
  reported = true;
  Debug::LogError(message + " (reported once)");
}

// ---- Meshes

MeshId Renderer::CreateMesh(const MeshData& data) {
  // Both lists are tested because Empty() looks at the indices alone. The result 0 can be handed
  // to the draw calls, which report it once and draw nothing.
  if (data.Empty() || data.vertices.empty()) {
    Debug::LogError("cannot create a mesh without triangles");
    return 0;
  }
  GpuMesh mesh;
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  // The vertex array is bound first because the attribute setup and the index buffer binding that
  // follow are recorded in it.
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is part of the vertex array, so it must not be unbound while the
  // array is bound. DrawMeshBatch relies on this and binds the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
  PointAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  PointAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
  PointAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
  // Per-instance model matrix (four columns) and colour; pointed at the pass's data per draw.
  for (GLuint location = 3; location <= 7; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  meshes_.push_back(mesh);
  return IdOf(meshes_);
}

void Renderer::DestroyMesh(MeshId id) {
  // Id 0 and meshes already destroyed are ignored, so a second call does no harm.
  if (!ValidMesh(id)) return;
  GpuMesh& mesh = meshes_[id - 1];
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  mesh = GpuMesh{};  // the slot stays so other ids keep their meaning
}

bool Renderer::ValidMesh(MeshId id) const {
  return id >= 1 && id <= meshes_.size() && meshes_[id - 1].vao != 0;
}

// ---- Materials

MaterialId Renderer::CreateMaterial(const MaterialDesc& desc) {
  materials_.push_back(desc);
  return IdOf(materials_);
}

void Renderer::SetMaterial(MaterialId material, const MaterialDesc& desc) {
  if (material >= 2 && material <= materials_.size())
    materials_[material - 1] = desc;
  else
    Debug::LogError("cannot change material " + std::to_string(material) + ": no such material");
}

void Renderer::SetMaterialColour(MaterialId material, glm::vec4 colour) {
  if (material >= 2 && material <= materials_.size())
    materials_[material - 1].colour = colour;
  else
    Debug::LogError("cannot recolour material " + std::to_string(material) + ": no such material");
}

const MaterialDesc& Renderer::Material(MaterialId material) const {
  // Unknown ids get material 1. The reference points into the vector, so it must not be kept
  // across a CreateMaterial call, which may move the elements.
  return material >= 1 && material <= materials_.size() ? materials_[material - 1] : materials_.front();
}

// ---- Textures and targets

TextureId Renderer::CreateTextureRaw(int width, int height, unsigned format, const void* pixels, bool smooth,
                                     bool flipRows) {
  GpuTexture texture;
  texture.size = {width, height};
  texture.flipRows = flipRows;
  glGenTextures(1, &texture.handle);
  glBindTexture(GL_TEXTURE_2D, texture.handle);
  // GL assumes by default that rows start at multiples of 4 bytes. A one-channel picture 5 pixels
  // wide has 5-byte rows, and GL would step 8 bytes and shear the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // The filter must be set even for plain use: GL's default expects mipmaps, and without them the
  // texture would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  textures_.push_back(texture);
  return IdOf(textures_);
}

TextureId Renderer::CreateTexture(const Image& image, bool smooth) {
  // The upload reads width * height * 4 bytes from a bare pointer, so a shorter vector would be
  // read past its end.
  if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    Debug::LogError("cannot create a texture from an empty or malformed image");
    return 0;
  }
  return CreateTextureRaw(image.width, image.height, GL_RGBA, image.rgba.data(), smooth, false);
}

void Renderer::DestroyTexture(TextureId texture) {
  if (texture < 2 || texture > textures_.size()) return;  // the white texture stays
  glDeleteTextures(1, &textures_[texture - 1].handle);
  // Clearing the slot sets its handle to 0, so materials and quads that still name this id draw
  // with the white texture.
  textures_[texture - 1] = GpuTexture{};
}

glm::ivec2 Renderer::TextureSize(TextureId texture) const {
  return texture >= 1 && texture <= textures_.size() ? textures_[texture - 1].size : glm::ivec2(0);
}

RenderTargetId Renderer::CreateRenderTarget(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0 || size.x > 8192 || size.y > 8192) {
    Debug::LogError("cannot create a render target of " + std::to_string(size.x) + "x" +
                    std::to_string(size.y));
    return 0;
  }
  GpuTarget target;
  target.size = size;
  // Null pixels reserve storage without filling it. The last argument marks the rows as stored
  // bottom-up, which makes QueueQuads flip the v coordinates when the picture is shown.
  target.colour = CreateTextureRaw(size.x, size.y, GL_RGBA, nullptr, true, true);
  glGenFramebuffers(1, &target.framebuffer);
  glGenRenderbuffers(1, &target.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         textures_[target.colour - 1].handle, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer);
  // The check applies to the bound framebuffer, so it comes after both attachments and before the
  // window's framebuffer is bound again.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Debug::LogError("render target is incomplete (status " + std::to_string(status) + ")");
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.depthBuffer);
    // The texture was already added to the list, so it is destroyed by id and leaves an empty slot
    // behind.
    DestroyTexture(target.colour);
    return 0;
  }
  targets_.push_back(target);
  return IdOf(targets_);
}

void Renderer::DestroyRenderTarget(RenderTargetId id) {
  if (id < 1 || id > targets_.size() || targets_[id - 1].framebuffer == 0) return;
  GpuTarget& target = targets_[id - 1];
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteRenderbuffers(1, &target.depthBuffer);
  // The colour id must be used before the slot is reset below, or the texture would stay
  // allocated.
  DestroyTexture(target.colour);
  target = GpuTarget{};
}

TextureId Renderer::RenderTargetTexture(RenderTargetId target) const {
  return target >= 1 && target <= targets_.size() ? targets_[target - 1].colour : 0;
}

glm::ivec2 Renderer::TargetSize(RenderTargetId target) const {
  // The window is asked each time, so the viewport and the screen projection follow a resized
  // window. A destroyed target reports a size of zero.
  if (target == 0) return window_.DrawableSize();
  return target <= targets_.size() ? targets_[target - 1].size : glm::ivec2(0);
}

// ---- Fonts

FontId Renderer::LoadFont(const std::string& path, int pixelSize, std::string& error) {
  std::unique_ptr<GlyphAtlas> atlas = GlyphAtlas::Load(path, pixelSize, error);
  return atlas ? AdoptFont(std::move(atlas)) : 0;
}

FontId Renderer::AdoptFont(std::unique_ptr<GlyphAtlas> atlas) {
  FontSlot slot;
  slot.texture = CreateTextureRaw(GlyphAtlas::kAtlasSize, GlyphAtlas::kAtlasSize, GL_RED,
                                  atlas->Pixels().data(), true, false);
  // The texture was just filled from the same pixels, so the pending change is taken here and its
  // result dropped; otherwise the next EndPass would upload the atlas again.
  atlas->TakeChanged();
  slot.atlas = std::move(atlas);
  fonts_.push_back(std::move(slot));
  return IdOf(fonts_);
}

glm::vec2 Renderer::MeasureText(FontId font, std::string_view utf8, float pixelHeight) {
  if (font < 1 || font > fonts_.size()) return glm::vec2(0.0f);
  return fonts_[font - 1].atlas->Measure(utf8, pixelHeight);
}

void Renderer::UploadChangedFonts() {
  for (FontSlot& font : fonts_) {
    // Skipping unchanged atlases matters because the upload below replaces the whole atlas, not
    // just the new glyphs.
    if (!font.atlas->TakeChanged()) continue;
    glBindTexture(GL_TEXTURE_2D, textures_[font.texture - 1].handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kAtlasSize, GlyphAtlas::kAtlasSize, GL_RED,
                    GL_UNSIGNED_BYTE, font.atlas->Pixels().data());
  }
}

// ---- Frames and passes

void Renderer::BeginFrame() {
  counters_ = RenderCounters{};
  portions_.Reset();
  // The last frame's portions went out with its picture.
  if (lastPortion_) glDeleteSync(static_cast<GLsync>(lastPortion_));
  // Without this reset HandOverPortion would wait on a fence that has been deleted.
  lastPortion_ = nullptr;
}

void Renderer::BeginPass(const PassSettings& settings) {
  if (inPass_) {
    Debug::LogError("BeginPass called inside a pass; the open pass is drawn first");
    EndPass();
  }
  // The settings are copied only after an open pass has been drawn, since EndPass still reads the
  // old view, projection and target from pass_.
  pass_ = settings;
  if (pass_.target != 0 && (pass_.target > targets_.size() || targets_[pass_.target - 1].framebuffer == 0)) {
    Debug::LogError("render target " + std::to_string(pass_.target) +
                    " does not exist; drawing to the window");
    pass_.target = 0;
  }
  inPass_ = true;
  sequence_ = 0;
  // Clearing keeps the capacity of the vectors, so passes of similar size do not allocate again.
  meshInstances_.clear();
  meshBatches_.clear();
  quadInstances_.clear();
  quadBatches_.clear();
  screenClip_ = glm::vec4(0.0f);
  ++counters_.passes;

  const glm::ivec2 size = TargetSize(pass_.target);
  glBindFramebuffer(GL_FRAMEBUFFER, pass_.target == 0 ? 0 : targets_[pass_.target - 1].framebuffer);
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the write masks: with depth writes left off, the depth buffer would keep its old
  // contents.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(pass_.clearColour.r, pass_.clearColour.g, pass_.clearColour.b, pass_.clearColour.a);
  GLbitfield clear = 0;
  if (pass_.clearColourBuffer) clear |= GL_COLOR_BUFFER_BIT;
  if (pass_.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) glClear(clear);
}

bool Renderer::InPass(const char* what) {
  if (inPass_) return true;
  ReportOnce(reportedOutsidePass_, std::string(what) + " outside BeginPass/EndPass is ignored");
  return false;
}

// Adds a batch and returns room for its instances, or an empty span when the request is refused.
// The span points into meshInstances_, so fill it before the next mesh is submitted: growing the
// vector may move the data.
std::span<MeshInstance> Renderer::Allocate(MeshId mesh, MaterialId material, std::size_t count) {
  if (!InPass("drawing a mesh") || count == 0) return {};
  if (!ValidMesh(mesh)) {
    ReportOnce(reportedBadMesh_, "drawing mesh " + std::to_string(mesh) + " that does not exist");
    return {};
  }
  const MaterialDesc& desc = Material(material);
  const auto first = static_cast<std::uint32_t>(meshInstances_.size());
  meshBatches_.push_back({mesh, material, first, static_cast<std::uint32_t>(count), sequence_++,
                          desc.transparent ? kTransparent : kOpaque});
  meshInstances_.resize(meshInstances_.size() + count);
  return {meshInstances_.data() + first, count};
}

void Renderer::Submit(MeshId mesh, MaterialId material, std::span<const MeshInstance> instances) {
  std::span<MeshInstance> room = Allocate(mesh, material, instances.size());
  // The length comes from `room`, so a refused request copies nothing.
  std::copy(instances.begin(), instances.begin() + static_cast<std::ptrdiff_t>(room.size()), room.begin());
}

void Renderer::Submit(MeshId mesh, MaterialId material, const glm::mat4& model, glm::vec4 colour) {
  const MeshInstance instance{model, colour};
  Submit(mesh, material, std::span<const MeshInstance>(&instance, 1));
}

void Renderer::SubmitBlobShadows(std::span<const glm::vec3> groundPoints, float radius) {
  std::span<MeshInstance> room = Allocate(shadowDisc_, shadowMaterial_, groundPoints.size());
  if (room.empty()) return;
  // Allocate succeeded, so the last batch is the one just added. Its own bucket gives the shadows
  // depth offset and radial fade, and draws them before other blended meshes.
  meshBatches_.back().bucket = kShadow;
  const float diameter = 2.0f * radius;  // the disc mesh has radius 0.5
  for (std::size_t i = 0; i < room.size(); ++i) {
    glm::mat4 model(1.0f);
    // For a radius of 0.4 the scale is 0.8, and the disc's own radius of 0.5 becomes 0.4.
    model[0][0] = diameter;
    model[1][1] = 1.0f;
    model[2][2] = diameter;
    model[3] = glm::vec4(groundPoints[i] + glm::vec3(0.0f, kShadowLift, 0.0f), 1.0f);
    room[i] = {model, glm::vec4(1.0f)};
  }
}

void Renderer::QueueQuads(TextureId texture, QuadStyle style, bool billboard,
                          std::span<const QuadInstance> quads) {
  if (!InPass("drawing quads") || quads.empty()) return;
  // Unknown or destroyed textures become the white one here, so DrawQuads can index the list
  // without a test. Soft dots arrive with texture 0 and take this path.
  if (texture < 1 || texture > textures_.size() || textures_[texture - 1].handle == 0)
    texture = whiteTexture_;
  const auto first = static_cast<std::uint32_t>(quadInstances_.size());
  quadInstances_.insert(quadInstances_.end(), quads.begin(), quads.end());
  // Only the quads just added are changed. A v range of 0 to 0.25 becomes 1 to 0.75, which is the
  // same strip counted from the other end.
  if (textures_[texture - 1].flipRows)
    for (std::size_t i = first; i < quadInstances_.size(); ++i) {
      glm::vec4& uv = quadInstances_[i].uv;
      uv.y = 1.0f - uv.y;
      uv.w = 1.0f - uv.w;
    }
  // Billboards and screen quads share one instance list but are drawn separately, so the search
  // looks for the latest batch of the same kind. The contiguity test below then rejects it when
  // quads of the other kind lie in between.
  QuadBatch* last = nullptr;
  for (auto it = quadBatches_.rbegin(); it != quadBatches_.rend(); ++it)
    if (it->billboard == billboard) {
      last = &*it;
      break;
    }
  const glm::vec4 clip = billboard ? glm::vec4(0.0f) : screenClip_;
  // Extend the latest batch of the same space when nothing was queued in between.
  if (last && last->texture == texture && last->style == style && last->clip == clip &&
      last->first + last->count == first) {
    last->count += static_cast<std::uint32_t>(quads.size());
    return;
  }
  quadBatches_.push_back({texture, style, billboard, first, static_cast<std::uint32_t>(quads.size()), clip});
}

// A clip without width or without height is stored as zeros and means no clipping, so DrawQuads
// need only test the width.
void Renderer::SetScreenClip(glm::vec4 clip) { screenClip_ = clip.z > 0.0f && clip.w > 0.0f ? clip : glm::vec4(0.0f); }

void Renderer::SubmitScreenQuads(TextureId texture, QuadStyle style, std::span<const QuadInstance> quads) {
  QueueQuads(texture, style, false, quads);
}

void Renderer::SubmitBillboards(TextureId texture, QuadStyle style, std::span<const QuadInstance> quads) {
  QueueQuads(texture, style, true, quads);
}

void Renderer::SubmitSprite(TextureId texture, glm::vec4 rectPixels, glm::vec4 colour, glm::vec4 uv) {
  // A zero anchor means no turn and no radial fill for a screen quad.
  const QuadInstance quad{glm::vec4(0.0f), rectPixels, uv, colour};
  QueueQuads(texture, QuadStyle::Textured, false, std::span<const QuadInstance>(&quad, 1));
}

glm::vec2 Renderer::SubmitScreenText(FontId font, std::string_view utf8, glm::vec2 position,
                                     float pixelHeight, glm::vec4 colour, glm::vec2 pivot) {
  if (!LayoutText(font, utf8, pixelHeight, position, pivot, colour, glm::vec3(0.0f))) return glm::vec2(0.0f);
  // LayoutText returned true, so the font id is in range. Its quads lie in a buffer shared by all
  // text calls and must be queued before the next layout overwrites them.
  QueueQuads(fonts_[font - 1].texture, QuadStyle::Coverage, false, textQuads_);
  return textBox_;
}

void Renderer::SubmitWorldText(FontId font, std::string_view utf8, glm::vec3 anchor, float worldHeight,
                               glm::vec4 colour, glm::vec2 pivot) {
  // Every glyph shares the world anchor, and the glyph rectangles are offsets from it in world
  // units, so the text turns to the camera as one piece.
  if (!LayoutText(font, utf8, worldHeight, glm::vec2(0.0f), pivot, colour, anchor)) return;
  QueueQuads(fonts_[font - 1].texture, QuadStyle::Coverage, true, textQuads_);
}

bool Renderer::LayoutText(FontId font, std::string_view utf8, float height, glm::vec2 position,
                          glm::vec2 pivot, glm::vec4 colour, glm::vec3 anchor) {
  if (!InPass("drawing text")) return false;
  if (font < 1 || font > fonts_.size()) {
    ReportOnce(reportedBadFont_, "drawing text with font " + std::to_string(font) + " that is not loaded");
    return false;
  }
  glyphScratch_.clear();
  textQuads_.clear();
  // The laid-out size is kept in textBox_ as a second result beside the quads; SubmitScreenText
  // returns it.
  textBox_ = fonts_[font - 1].atlas->Layout(utf8, height, position, pivot, glyphScratch_);
  for (const GlyphQuad& glyph : glyphScratch_)
    textQuads_.push_back({glm::vec4(anchor, 0.0f), glyph.rect, glyph.uv, colour});
  return true;
}

void Renderer::EndPass() {
  if (!InPass("EndPass")) return;
  inPass_ = false;
  // Must precede the drawing, so glyph pixels that changed while the pass was being filled are in
  // the texture when the text is drawn.
  UploadChangedFonts();
  // A mirrored view (a left-handed camera) turns counter-clockwise triangles clockwise on screen.
  const glm::mat4 viewProjection = pass_.projection * pass_.view;
  // The usual GL projection reverses z, so with a right-handed view the determinant is negative
  // and counter-clockwise stays the front. A mirrored view makes it positive.
  glFrontFace(glm::determinant(viewProjection) < 0.0f ? GL_CCW : GL_CW);
  glActiveTexture(GL_TEXTURE0);
  // Meshes come first because they fill the depth buffer that billboards are tested against.
  DrawMeshes();
  if (!quadInstances_.empty()) {
    // One upload serves both calls below; each picks its own batches from the shared buffer.
    Upload(quadInstanceBuffer_, quadInstanceCapacity_, quadInstances_.data(),
           quadInstances_.size() * sizeof(QuadInstance));
    DrawQuads(true);
    DrawQuads(false);
  }
  // Leaves blending and offset off and depth writes on, so state from the last batch does not leak
  // into what is drawn next.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

void Renderer::DrawSky() {
  // The return value is the number of draw calls made, and each is counted as one triangle.
  const int draws = uniforms_->sky.Draw(pass_);
  counters_.drawCalls += draws;
  counters_.triangles += draws;
}

void Renderer::DrawMeshes() {
  // A pass without meshes still needs its sky, and it must be there before the quads blend over
  // it.
  if (meshBatches_.empty()) {
    DrawSky();
    return;
  }
  // Blended meshes keep their order of submission, since the result depends on it. The others are
  // grouped by material and mesh to save state changes and draw calls; the sequence settles ties
  // because std::sort is not stable.
  std::sort(meshBatches_.begin(), meshBatches_.end(), [](const MeshBatch& a, const MeshBatch& b) {
    if (a.bucket != b.bucket) return a.bucket < b.bucket;
    if (a.bucket == kTransparent) return a.sequence < b.sequence;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.sequence < b.sequence;
  });
  // Gather each run of equal (bucket, material, mesh) into one contiguous instance range.
  sortedInstances_.clear();
  // The list is compacted in place: `merged` is never above i, so writing to its slot cannot
  // overwrite a batch that is still to be read.
  std::size_t merged = 0;
  for (std::size_t i = 0; i < meshBatches_.size(); ++i) {
    const MeshBatch batch = meshBatches_[i];
    const auto begin = meshInstances_.begin() + batch.first;
    sortedInstances_.insert(sortedInstances_.end(), begin, begin + batch.count);
    MeshBatch* previous = merged > 0 ? &meshBatches_[merged - 1] : nullptr;
    if (previous && previous->bucket == batch.bucket && previous->material == batch.material &&
        previous->mesh == batch.mesh) {
      previous->count += batch.count;
      continue;
    }
    MeshBatch& out = meshBatches_[merged++];
    out = batch;
    // The instances were just appended, so the range starts `count` before the end. Batches of 3
    // and 2 with equal keys, then one of 4, become the ranges (0, 5) and (5, 4).
    out.first = static_cast<std::uint32_t>(sortedInstances_.size() - batch.count);
  }
  meshBatches_.resize(merged);
  Upload(meshInstanceBuffer_, meshInstanceCapacity_, sortedInstances_.data(),
         sortedInstances_.size() * sizeof(MeshInstance));

  const Uniforms& u = *uniforms_;
  const glm::mat4 viewProjection = pass_.projection * pass_.view;
  // Normalising a zero vector would give NaN, so a light without direction shines straight down.
  const glm::vec3 light = glm::length(pass_.light.direction) > 0.0f ? glm::normalize(pass_.light.direction)
                                                                    : glm::vec3(0.0f, -1.0f, 0.0f);
  glUseProgram(u.mesh.Handle());
  glUniformMatrix4fv(u.meshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(u.meshLightDirection, 1, glm::value_ptr(light));
  glUniform3fv(u.meshLightColour, 1, glm::value_ptr(pass_.light.colour));
  glUniform3fv(u.meshAmbient, 1, glm::value_ptr(pass_.light.ambient));
  glUniform1i(u.meshTexture, 0);
  u.meshFog.Set(pass_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, while using the source alpha as factor would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The sky goes in once the opaque meshes are down, before anything blends over it.
  bool skyDrawn = false;
  for (const MeshBatch& batch : meshBatches_) {
    const MaterialDesc& material = Material(batch.material);
    const bool blended = batch.bucket != kOpaque;
    if (blended && !skyDrawn) {
      DrawSky();
      skyDrawn = true;
      // The sky may leave another program in use, and the glUniform calls below act on the current
      // program.
      glUseProgram(u.mesh.Handle());
    }
    if (blended)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    // Blended surfaces are tested against depth but do not write it, so one does not cut away
    // another drawn behind it later.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (batch.bucket == kShadow) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Negative values pull the shadow towards the viewer in depth, so it wins against ground at
      // nearly the same depth.
      glPolygonOffset(-1.0f, -1.0f);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (material.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glUniform4fv(u.meshMaterialColour, 1, glm::value_ptr(material.colour));
    glUniform1f(u.meshLit, material.lit ? 1.0f : 0.0f);
    glUniform1f(u.meshRadialFade, batch.bucket == kShadow ? 1.0f : 0.0f);
    // The texture is resolved at draw time, as it may have been destroyed since the material was
    // made.
    const TextureId texture = material.texture >= 1 && material.texture <= textures_.size() &&
                                      textures_[material.texture - 1].handle != 0
                                  ? material.texture
                                  : whiteTexture_;
    glBindTexture(GL_TEXTURE_2D, textures_[texture - 1].handle);
    DrawMeshBatch(batch);
  }
  // With opaque batches alone the loop never reached the sky, so it is drawn now.
  if (!skyDrawn) DrawSky();
}

void Renderer::DrawMeshBatch(const MeshBatch& batch) {
  const GpuMesh& mesh = meshes_[batch.mesh - 1];
  const long long trianglesEach = mesh.indexCount / 3;
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer_);
  // A large batch may be split into several draws, with portions_ deciding how many instances the
  // next one takes.
  for (std::uint32_t drawn = 0; drawn < batch.count;) {
    const std::uint32_t count = portions_.NextDraw(trianglesEach, batch.count - drawn);
    // The attributes are pointed at the first instance because GL 3.3 and ES 3.0 have no draw call
    // with a base instance. An instance takes 80 bytes, so first 5 with 2 already drawn starts at
    // byte 560.
    const std::size_t base = static_cast<std::size_t>(batch.first + drawn) * sizeof(MeshInstance);
    // A matrix attribute takes one location per column, here 3 to 6, and the colour follows at 7.
    for (GLuint column = 0; column < 4; ++column)
      PointAttribute(3 + column, 4, sizeof(MeshInstance),
                     base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
    PointAttribute(7, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, colour));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++counters_.drawCalls;
    counters_.instances += static_cast<int>(count);
    counters_.triangles += trianglesEach * count;
    drawn += count;
    if (portions_.Drawn(trianglesEach * count)) HandOverPortion();
  }
}

// Sends the open portion to the driver and waits until the one before it is drawn, so at most
// two portions are held at a time: one being drawn while the next one is queued.
void Renderer::HandOverPortion() {
  constexpr GLuint64 kLongestWait = 2'000'000'000;  // ns; a wait cut short only costs memory
  // The fence goes in before the flush so that the flush sends it along; a fence still sitting in
  // the queue might never be signalled.
  GLsync handedOver = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (lastPortion_) {
    // This waits for the older fence, not the new one, so the GPU still has the portion just sent
    // to work on.
    glClientWaitSync(static_cast<GLsync>(lastPortion_), 0, kLongestWait);
    glDeleteSync(static_cast<GLsync>(lastPortion_));
  }
  lastPortion_ = handedOver;
}

void Renderer::DrawQuads(bool billboards) {
  const Uniforms& u = *uniforms_;
  const glm::ivec2 size = TargetSize(pass_.target);
  // Bottom is the height and top is 0, so screen y grows downwards as in the quads' rectangles.
  const glm::mat4 projection = billboards ? pass_.projection * pass_.view
                                          : glm::ortho(0.0f, static_cast<float>(size.x),
                                                       static_cast<float>(size.y), 0.0f, -1.0f, 1.0f);
  const glm::mat4& view = pass_.view;
  // The rows of the view's rotation are the camera's axes in world space. glm indexes the column
  // first, so a row is read across three columns.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  glUseProgram(u.quad.Handle());
  glUniformMatrix4fv(u.quadProjection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniform3fv(u.quadCameraRight, 1, glm::value_ptr(right));
  glUniform3fv(u.quadCameraUp, 1, glm::value_ptr(up));
  glUniform1f(u.quadBillboard, billboards ? 1.0f : 0.0f);
  u.quadFog.Set(pass_);
  glUniform1i(u.quadTexture, 0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_FALSE);
  // Billboards can be hidden by meshes in front of them; screen quads lie on top of everything and
  // skip the test.
  if (billboards)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadInstanceBuffer_);
  for (const QuadBatch& batch : quadBatches_) {
    if (batch.billboard != billboards) continue;
    if (batch.clip.z > 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom. In a target 720 high, a clip at y = 100 with
      // height 50 starts at 720 - 100 - 50 = 570.
      glScissor(static_cast<GLint>(batch.clip.x), static_cast<GLint>(size.y - batch.clip.y - batch.clip.w),
                static_cast<GLsizei>(batch.clip.z), static_cast<GLsizei>(batch.clip.w));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, textures_[batch.texture - 1].handle);
    glUniform1i(u.quadStyle, static_cast<int>(batch.style));
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(QuadInstance);
    PointAttribute(1, 4, sizeof(QuadInstance), base + offsetof(QuadInstance, anchor));
    PointAttribute(2, 4, sizeof(QuadInstance), base + offsetof(QuadInstance, rect));
    PointAttribute(3, 4, sizeof(QuadInstance), base + offsetof(QuadInstance, uv));
    PointAttribute(4, 4, sizeof(QuadInstance), base + offsetof(QuadInstance, colour));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    ++counters_.drawCalls;
    counters_.instances += static_cast<int>(batch.count);
    counters_.triangles += 2LL * batch.count;
  }
  // The scissor also limits glClear, so leaving it on would restrict the clearing in the next
  // BeginPass.
  glDisable(GL_SCISSOR_TEST);
}

// ---- Read-back

bool Renderer::ReadPixels(RenderTargetId target, Image& out, std::string& error) {
  // Draws are only queued until EndPass, so an open pass would give a picture without them.
  if (inPass_) {
    error = "cannot read pixels while a pass is open; call EndPass first";
    return false;
  }
  if (target != 0 && (target > targets_.size() || targets_[target - 1].framebuffer == 0)) {
    error = "cannot read render target " + std::to_string(target) + ": it does not exist";
    return false;
  }
  const glm::ivec2 size = TargetSize(target);
  if (size.x <= 0 || size.y <= 0) {
    error = "cannot read pixels: the target has no area";
    return false;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target == 0 ? 0 : targets_[target - 1].framebuffer);
  // The window is read from its back buffer, so read it after drawing and before the buffers are
  // swapped, when its contents become undefined.
  glReadBuffer(target == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  out.width = size.x;
  out.height = size.y;
  // Sized before the read because GL writes through a bare pointer. If the read then fails, `out`
  // has already lost its former contents.
  out.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
    error = "reading pixels failed with OpenGL error " + std::to_string(glError);
    return false;
  }
  // GL delivers the bottom row first, while Image keeps the top row first.
  out.FlipRows();
  // The window's alpha is overwritten with 255 so that a saved picture is not see-through; render
  // targets keep the alpha they were drawn with.
  if (target == 0)
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

bool Renderer::SaveScreenshot(const std::string& path, RenderTargetId target, std::string& error) {
  Image image;
  // A failed read skips the writing, so `error` keeps the message of the step that failed.
  return ReadPixels(target, image, error) && WritePng(path, image, error);
}

}  // namespace engine
