#pragma once
// What a camera sees, as a plain value: its pose (position, rotation), its lens (perspective
// field of view or orthographic size, clip planes) and the pixel size of the screen or texture it
// draws into. Needs no window or GL, so headless code projects points exactly as the renderer does.
//
// Conventions: the camera looks along its local +z with +y up (identity rotation looks down the
// world's +z, the way the track runs). Viewport points run from (0, 0) at the bottom-left to
// (1, 1) at the top-right; screen points are pixels from the bottom-left. In every point that
// carries one, z is the depth in front of the camera in world units, measured along its forward
// axis (negative behind it).
//
// Setters check their values: a bad one logs an error and leaves the camera as it was.
// Every query is a few dozen flops with no allocation.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/camera/Ray.h"

namespace engine {

enum class ProjectionMode { Perspective, Orthographic };

class CameraProjection {
 public:
  // Perspective, 60 degrees vertical, clip planes 0.3 and 1000, a 1080 x 1920 portrait screen,
  // at the origin looking along +z.
  CameraProjection() = default;

  // A perspective camera; invalid arguments log an error and keep the defaults above.
  static CameraProjection Perspective(float verticalFovDegrees, float nearClip, float farClip,
                                      int screenWidth, int screenHeight);
  // An orthographic camera showing `size` world units above and below its centre.
  static CameraProjection Orthographic(float size, float nearClip, float farClip, int screenWidth,
                                       int screenHeight);

  // --- Pose -----------------------------------------------------------------------------------
  // Rejects non-finite positions.
  bool SetPosition(const glm::vec3& position);
  // Normalises the rotation; rejects a zero or non-finite quaternion.
  bool SetRotation(const glm::quat& rotation);
  const glm::vec3& Position() const { return position_; }
  const glm::quat& Rotation() const { return rotation_; }
  glm::vec3 Forward() const;  // local +z in the world
  glm::vec3 Up() const;       // local +y in the world
  glm::vec3 Right() const;    // local +x in the world

  // --- Lens -----------------------------------------------------------------------------------
  void SetMode(ProjectionMode mode) { mode_ = mode; }
  ProjectionMode Mode() const { return mode_; }
  bool IsOrthographic() const { return mode_ == ProjectionMode::Orthographic; }
  // Vertical field of view in degrees, strictly between 0 and 180 (perspective).
  bool SetFieldOfView(float verticalDegrees);
  float FieldOfView() const { return fieldOfView_; }
  // The horizontal angle that the vertical one and the aspect ratio give, in degrees.
  float HorizontalFieldOfView() const;
  // Half the visible height in world units, above 0 (orthographic).
  bool SetOrthographicSize(float size);
  float OrthographicSize() const { return orthographicSize_; }
  // Requires 0 < nearClip < farClip.
  bool SetClipPlanes(float nearClip, float farClip);
  float NearClip() const { return near_; }
  float FarClip() const { return far_; }

  // --- Target ---------------------------------------------------------------------------------
  // Pixel size of the screen or render texture; both above 0.
  bool SetScreenSize(int width, int height);
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  // Width over height.
  float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  // --- Matrices for the renderer --------------------------------------------------------------
  // World to view space, right-handed with the camera looking down view -z (as GL expects).
  glm::mat4 ViewMatrix() const;
  // View to clip space, GL depth range (-1 to 1).
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // --- Conversions ----------------------------------------------------------------------------
  // World point to viewport (x, y in 0..1 across the view, z depth). A point behind a
  // perspective camera comes out mirrored through the centre with a negative z: check z > 0
  // before using x and y.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // World point to screen pixels (x, y from the bottom-left, z depth); same caveat.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Viewport (x, y, depth) to the world point at that depth.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  // Screen (x, y pixels, depth) to the world point at that depth.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Pixels to viewport and back; z passes through unchanged.
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  // The ray from the near clip plane through a viewport or screen point (z ignored): from the
  // eye outwards for perspective, parallel to Forward() for orthographic.
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

 private:
  // Half extents of the view at `depth` (the same at every depth when orthographic).
  glm::vec2 HalfExtentAt(float depth) const;
  glm::vec3 ToLocal(const glm::vec3& world) const;
  glm::vec3 ToWorld(const glm::vec3& local) const;

  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  ProjectionMode mode_ = ProjectionMode::Perspective;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace engine
