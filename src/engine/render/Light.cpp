/*
 * Keeps a light in RenderRegistry from Awake to OnDestroy, and reads its direction from its
 * object's transform.
 */
#include "engine/render/Light.h"
#include "engine/render/RenderRegistry.h"

#include "engine/Transform.h"

namespace sky {

void Light::Awake() { RenderRegistry::Join(*this); }
void Light::OnDestroy() { RenderRegistry::Leave(*this); }

// A light without an object has no transform to ask, so it falls back to Math::Forward.
Vec3 Light::direction() const { return gameObject_ ? transform().forward() : Math::Forward; }

void Light::Reflect(Reflector<Light>& r) {
  r.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("cullingMask", &Light::cullingMask);
}

}  // namespace sky
