/*
 * Runs one coroutine from Start that polls until the edit camera is active, then sets the height
 * of a cloned model's parent once and ends.
 */
#include "game/flight/RepositionPlane.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/flow/GameManager.h"

namespace sky {

void RepositionPlane::Start() { scene().scheduler().Start(this, WaitForEditMode()); }

Co RepositionPlane::WaitForEditMode() {
  for (;;) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->EditCamera && gm->EditCamera->activeSelf()) break;
    co_await WaitRealSeconds(1.0);
  }
  if (gameObject().name.find("Clone") == std::string::npos) co_return;  // the authored model stays
  Transform* parent = transform().parent();
  if (!parent) co_return;
  targetTransform = Ref<Transform>(parent);
  const Vec3 p = parent->localPosition;
  // Only the local height changes: with targetPosition.y at 1.5 and initalPos.y at 3, the parent
  // ends at 4.5 whatever its height was before.
  parent->localPosition = Vec3(p.x, targetPosition.y + GameManager::initalPos.y, p.z);
}

void RepositionPlane::Reflect(Reflector<RepositionPlane>& r) {
  r.Field("targetPosition", &RepositionPlane::targetPosition);
  r.Field("targetTransform", &RepositionPlane::targetTransform);
}

}  // namespace sky
