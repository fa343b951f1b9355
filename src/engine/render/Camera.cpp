/*
 * Turns a camera's transform and lens fields into view and projection matrices, and uses them to
 * map points from world to viewport to pixels, and pixels back to rays. WorldToScreenPoint and
 * ScreenPointToRay both take the aspect ratio and the pixel scale from PixelSize, so the two
 * directions agree on the same target. Awake and OnDestroy bracket the camera's time in
 * RenderRegistry.
 */
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

#include "engine/Scene.h"
#include "engine/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace sky {

void Camera::Awake() { RenderRegistry::Join(*this); }
void Camera::OnDestroy() { RenderRegistry::Leave(*this); }

Camera* Camera::main(Scene& scene) {
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

// The target texture wins over the Screen system; the default size serves a camera without an
// object or a scene without a Screen.
Vec2 Camera::PixelSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
  if (gameObject_)
    if (const Screen* s = scene().FindSystem<Screen>()) return s->size();
  return {Screen::kDefaultWidth, Screen::kDefaultHeight};
}

float Camera::aspect() const {
  const Vec2 px = PixelSize();
  // A target of zero height would divide by zero, so it counts as square.
  return px.y > 0.0f ? px.x / px.y : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  if (!gameObject_) return Mat4(1.0f);
  // The camera's own frame without scale: x right, y up, z forward, as the scene has them.
  const Mat4 cameraToWorld =
      glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  // Inverting the camera's placement gives the view: with an unrotated camera at (0, 0, -10), the
  // world origin lands at view z = 10.
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  // Keeps near above zero and far beyond near, since equal planes would divide by zero in the
  // projection's depth terms.
  const float nearZ = std::max(1e-4f, nearClipPlane);
  const float farZ = std::max(nearZ + 1e-3f, farClipPlane);
  if (aspectRatio <= 0.0f) aspectRatio = 1.0f;
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
  }
  const float fov = Math::Clamp(fieldOfView, 1e-2f, 179.0f) * Math::Deg2Rad;
  return glm::perspectiveLH_NO(fov, aspectRatio, nearZ, farZ);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(aspect()) * view;
  const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  // Maps -1..1 to 0..1, while z stays the view distance. Orthographic size 5 at aspect 2 has
  // half-width 10, so a point 5 to the right gives 0.5, then 0.75.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const Vec2 px = PixelSize();
  return {v.x * px.x, v.y * px.y, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec2 px = PixelSize();
  const Vec2 ndc{screen.x / px.x * 2.0f - 1.0f, screen.y / px.y * 2.0f - 1.0f};
  const Mat4 inv = glm::inverse(ViewProjection(aspect()));
  // Unprojects the pixel at the near (-1) and far (1) depths. The ray therefore starts on the near
  // plane, not at the camera's position.
  Vec4 a = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 b = inv * Vec4(ndc, 1.0f, 1.0f);
  // The inverse projection leaves w other than 1, so both points need this division before they
  // can be subtracted.
  a /= a.w;
  b /= b.w;
  return Ray{Vec3(a), Math::SafeNormalize(Vec3(b) - Vec3(a))};
}

void Camera::Reflect(Reflector<Camera>& r) {
  r.Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
  r.Property<bool>("hasTargetTexture", [](Camera& c) { return c.targetTexture != nullptr; });
  r.Op("Render", &Camera::Render);
}

}  // namespace sky
