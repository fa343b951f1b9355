#pragma once
// A view into the scene. The camera looks along its object's forward (+z), y up, in the
// scene's left-handed space. The camera rig's brain writes the main camera's transform and
// field of view; the front end draws every enabled camera in `depth` order, into the window or
// into its `targetTexture`.
//
// The matrices here are the one place where the left-handed scene meets clip space: the view
// keeps x right, y up, z forward; the projection maps depth into -1..1 with z forward, which is
// the orientation of OpenGL's normalised device space, so nothing else flips an axis. Faces
// wound clockwise on screen are front faces.
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/render/RenderTexture.h"

namespace sky {

class Scene;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
SKY_ENUM_NAMES(CameraClearFlags, {CameraClearFlags::Skybox, "Skybox"}, {CameraClearFlags::SolidColor, "SolidColor"},
               {CameraClearFlags::Depth, "Depth"}, {CameraClearFlags::Nothing, "Nothing"});

// A half-line from a point.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
  SKY_COMPONENT(Camera)

  // Known to the front end's frame gathering while alive (see RenderRegistry.h).
  void Awake() override;
  void OnDestroy() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 2000.0f;
  LayerMask cullingMask = kAllLayers;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;              // cameras draw in rising depth order
  RenderTexturePtr targetTexture;  // null: the window

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main(Scene& scene);

  // Ask the front end to draw this camera once (for a disabled camera drawn by hand).
  void Render() { ++renderRequests_; }
  // Requests made since the front end last took them.
  int TakeRenderRequests() {
    int n = renderRequests_;
    renderRequests_ = 0;
    return n;
  }

  // Width over height of what the camera draws into: its texture, or the screen.
  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 ProjectionMatrix(float aspectRatio) const;
  Mat4 ViewProjection(float aspectRatio) const { return ProjectionMatrix(aspectRatio) * worldToCameraMatrix(); }
  // World point to screen pixels (origin bottom-left) with z = distance in front of the
  // camera (negative behind it), for a screen of the Screen system's size or the target's.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;  // 0..1 across the view
  // The ray through a screen pixel.
  Ray ScreenPointToRay(Vec2 screen) const;

  static void Reflect(Reflector<Camera>& r);

 private:
  Vec2 PixelSize() const;
  int renderRequests_ = 0;
};

}  // namespace sky
