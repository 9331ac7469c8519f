#pragma once
// The desktop renderer (OpenGL 3.3 core, shaders that also build as GLSL ES 300). It knows
// nothing of game objects: callers hand it plain draw lists each pass. Draws are queued
// between BeginPass and EndPass and then issued grouped by mesh and material, so the draw-call
// count depends on how many different (mesh, material) pairs were drawn, not on how many
// instances. Order inside a pass: opaque meshes, the sky (when the pass has one), blob shadows,
// transparent meshes (in submission order), world billboards (labels, particles), then screen
// quads and text in submission order on top.
//
// Created only with a window (and destroyed before it); headless runs never make one and read
// zero counters through CountersOf(nullptr).
// All calls must come from the thread that owns the window's GL context.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawPortions.h"
#include "platform/render/GlslSource.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Image.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/StickMan.h"

namespace engine {

class Window;

class Renderer {
 public:
  // Pixel size the default font is rasterised at.
  static constexpr int kDefaultFontPixels = 48;

  // Loads GL state, shaders and the built-in meshes on the window's current context, and the
  // default font (DejaVuSans; when it is missing the renderer still works, text is skipped and
  // a warning names the missing file). Null with `error` when GL 3.3 or a shader is missing.
  // `defaultFont`: that font already loaded (GlyphAtlas::LoadDefault(kDefaultFontPixels)), so
  // a caller may rasterise it on a worker while the window is being made.
  static std::unique_ptr<Renderer> Create(Window& window, std::string& error,
                                          std::optional<LoadedFont> defaultFont = std::nullopt);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Counters of `renderer`'s current frame, or all zeros for null (no renderer: headless).
  static RenderCounters CountersOf(const Renderer* renderer);
  const RenderCounters& Counters() const { return counters_; }
  GlslDialect Dialect() const { return dialect_; }

  // Whether the context draws on the processor (Mesa's llvmpipe or softpipe), read at creation.
  bool SoftwareRasteriser() const { return softwareRasteriser_; }
  // Mesh draws are handed to the driver in portions of about `triangles` triangles from now
  // on: an instanced draw is split where a portion fills, and each portion is drawn before the
  // one after next is handed over (see DrawPortions). Draw calls grow by about one a portion;
  // the picture does not change. 0 (the default): every frame is handed over whole.
  void SetTrianglesPerPortion(long long triangles) { portions_.SetBudget(triangles); }

  // ---- Meshes. Upload cost is proportional to size; do it at load time.
  // Uploads `data`; 0 with a logged error when it is empty.
  MeshId CreateMesh(const MeshData& data);
  void DestroyMesh(MeshId mesh);
  MeshId Builtin(BuiltinMesh mesh) const { return builtinMeshes_[static_cast<int>(mesh)]; }
  MeshId StickManMeshId(StickManMesh mesh, StickManDetail detail = StickManDetail::Full) const {
    return stickManMeshes_[static_cast<int>(detail)][static_cast<int>(mesh)];
  }

  // ---- Materials: shared by every draw that names them; a change shows on everything drawn
  // with the material from the next EndPass on. Id 1 is the fixed plain white material. Cheap.
  MaterialId CreateMaterial(const MaterialDesc& desc);
  void SetMaterial(MaterialId material, const MaterialDesc& desc);
  void SetMaterialColour(MaterialId material, glm::vec4 colour);
  // The material's description; the white default for an unknown id.
  const MaterialDesc& Material(MaterialId material) const;
  // Built-in soft dark disc material used by SubmitBlobShadows (its colour may be changed).
  MaterialId BlobShadowMaterial() const { return shadowMaterial_; }

  // ---- Textures and render targets.
  // Uploads an RGBA image; 0 with a logged error when it is empty.
  TextureId CreateTexture(const Image& image, bool smooth = true);
  void DestroyTexture(TextureId texture);
  glm::ivec2 TextureSize(TextureId texture) const;
  // Off-screen colour + depth target; its colour texture can be drawn as a sprite (rows are
  // flipped for you). 0 with a logged error when the size is not positive or GL refuses.
  RenderTargetId CreateRenderTarget(glm::ivec2 size);
  void DestroyRenderTarget(RenderTargetId target);
  TextureId RenderTargetTexture(RenderTargetId target) const;
  // Pixel size of a target; the window's drawable size for 0.
  glm::ivec2 TargetSize(RenderTargetId target) const;

  // ---- Fonts. Glyphs are rasterised at `pixelSize` and scaled to any drawn size.
  FontId LoadFont(const std::string& path, int pixelSize, std::string& error);
  FontId DefaultFont() const { return defaultFont_; }  // 0 when DejaVuSans was not found
  // Box size of `utf8` at `pixelHeight`; zero for an unknown font.
  glm::vec2 MeasureText(FontId font, std::string_view utf8, float pixelHeight);

  // ---- Frames and passes.
  // Resets the counters. Call once per displayed frame.
  void BeginFrame();
  // Binds the target, sets the viewport and clears. Submissions go to this pass until EndPass.
  void BeginPass(const PassSettings& settings);
  // Issues the queued draws (one instance upload per pass). Cost: a sort of the submissions and
  // one GL draw per (mesh, material) pair and per quad batch.
  void EndPass();

  // ---- Submissions (only between BeginPass and EndPass; copies the data, no allocation
  // once the internal lists have grown to the usual frame size).
  void Submit(MeshId mesh, MaterialId material, std::span<const MeshInstance> instances);
  void Submit(MeshId mesh, MaterialId material, const glm::mat4& model, glm::vec4 colour = glm::vec4(1.0f));
  // Room for `count` instances to be written in place (valid until the next submission).
  std::span<MeshInstance> Allocate(MeshId mesh, MaterialId material, std::size_t count);
  // Soft dark discs lying on the ground at each point (y is the ground height there).
  void SubmitBlobShadows(std::span<const glm::vec3> groundPoints, float radius);
  // Scissor (x, y top-left, width, height in target pixels) for the screen quads and text
  // submitted from now on in this pass; a clip without area turns it off. Each pass starts
  // without one. A change of clip starts a new draw batch.
  void SetScreenClip(glm::vec4 clip);
  // Quads in screen pixels (origin top-left) drawn over everything, in submission order. A
  // screen quad's `anchor` carries its turn and fill (see QuadInstance).
  void SubmitScreenQuads(TextureId texture, QuadStyle style, std::span<const QuadInstance> quads);
  void SubmitSprite(TextureId texture, glm::vec4 rectPixels, glm::vec4 colour = glm::vec4(1.0f),
                    glm::vec4 uv = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // Camera-facing quads around world anchors (see QuadInstance), depth-tested.
  void SubmitBillboards(TextureId texture, QuadStyle style, std::span<const QuadInstance> quads);
  // Screen text; `pivot` of the text box lands on `position` ((0, 0) top-left, (0.5, 0.5)
  // centre). Returns the box size in pixels.
  glm::vec2 SubmitScreenText(FontId font, std::string_view utf8, glm::vec2 position, float pixelHeight,
                             glm::vec4 colour, glm::vec2 pivot = glm::vec2(0.0f));
  // A camera-facing label `worldHeight` units tall, its box's `pivot` on `anchor`.
  void SubmitWorldText(FontId font, std::string_view utf8, glm::vec3 anchor, float worldHeight,
                       glm::vec4 colour, glm::vec2 pivot = glm::vec2(0.5f));

  // ---- Read-back. Call after EndPass (and, for the window, before Window::SwapBuffers).
  // Copies the target's pixels, top row first. Window pictures are made opaque.
  bool ReadPixels(RenderTargetId target, Image& out, std::string& error);
  // ReadPixels + WritePng.
  bool SaveScreenshot(const std::string& path, RenderTargetId target, std::string& error);

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct GpuTarget;
  struct FontSlot;
  struct MeshBatch;
  struct QuadBatch;
  struct Uniforms;

  explicit Renderer(Window& window);
  bool Initialise(std::string& error, std::optional<LoadedFont> defaultFont);
  FontId AdoptFont(std::unique_ptr<GlyphAtlas> atlas);
  void CreateBuiltins();
  TextureId CreateTextureRaw(int width, int height, unsigned format, const void* pixels, bool smooth,
                             bool flipRows);
  bool ValidMesh(MeshId mesh) const;
  bool InPass(const char* what);
  void ReportOnce(bool& reported, const std::string& message);
  void QueueQuads(TextureId texture, QuadStyle style, bool billboard, std::span<const QuadInstance> quads);
  bool LayoutText(FontId font, std::string_view utf8, float height, glm::vec2 position, glm::vec2 pivot,
                  glm::vec4 colour, glm::vec3 anchor);
  void UploadChangedFonts();
  void DrawMeshes();
  void DrawSky();
  void DrawQuads(bool billboards);
  void DrawMeshBatch(const MeshBatch& batch);
  void HandOverPortion();

  Window& window_;
  GlslDialect dialect_ = GlslDialect::Core330;
  RenderCounters counters_;
  std::unique_ptr<Uniforms> uniforms_;

  std::vector<GpuMesh> meshes_;
  std::vector<MaterialDesc> materials_;
  std::vector<GpuTexture> textures_;
  std::vector<GpuTarget> targets_;
  std::vector<FontSlot> fonts_;
  std::array<MeshId, static_cast<int>(BuiltinMesh::Count)> builtinMeshes_{};
  std::array<std::array<MeshId, kStickManMeshCount>, kStickManDetailCount> stickManMeshes_{};
  MeshId shadowDisc_ = 0;
  MaterialId shadowMaterial_ = 0;
  TextureId whiteTexture_ = 0;
  FontId defaultFont_ = 0;

  // GL objects shared by all draws.
  unsigned meshInstanceBuffer_ = 0;
  std::size_t meshInstanceCapacity_ = 0;
  unsigned quadVao_ = 0, quadCornerBuffer_ = 0, quadInstanceBuffer_ = 0;
  std::size_t quadInstanceCapacity_ = 0;

  // The pass being recorded.
  bool inPass_ = false;
  PassSettings pass_;
  std::vector<MeshInstance> meshInstances_, sortedInstances_;
  std::vector<MeshBatch> meshBatches_;
  std::vector<QuadInstance> quadInstances_;
  std::vector<QuadBatch> quadBatches_;
  std::vector<GlyphQuad> glyphScratch_;
  std::vector<QuadInstance> textQuads_;
  glm::vec2 textBox_{0.0f};
  glm::vec4 screenClip_{0.0f};
  std::uint32_t sequence_ = 0;

  bool softwareRasteriser_ = false;
  DrawPortions portions_;
  void* lastPortion_ = nullptr;  // GLsync of the portion handed over last; null when none waits

  bool reportedOutsidePass_ = false, reportedBadMesh_ = false, reportedBadFont_ = false;
};

}  // namespace engine
