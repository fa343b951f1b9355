#include "game/flow/SplashTrigger.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace sky {

void SplashTrigger::Start() {
  if (!logoImage) {
    Log::Error("Assign Logo Image!");
    SetEnabled(false);
    return;
  }
  // Its own copy, so the shine on this logo does not run on every picture sharing the look.
  mat = mat ? std::make_shared<Material>(*mat) : std::make_shared<Material>("LogoShine", LogoShine::kShader);
  time = LogoShine::kStart;
}

void SplashTrigger::Update() {
  if (!mat) return;
  time = LogoShine::Step(time, this->Component::time().deltaTime * shineSpeed);
  mat->SetFloat(LogoShine::kTime, time);
}

void SplashTrigger::Reflect(Reflector<SplashTrigger>& r) {
  r.Field("logoImage", &SplashTrigger::logoImage);
  r.Field("shineSpeed", &SplashTrigger::shineSpeed);
  r.Field("mat", &SplashTrigger::mat);
  r.Field("time", &SplashTrigger::time);
}

}  // namespace sky
