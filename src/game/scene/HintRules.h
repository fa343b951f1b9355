#pragma once
// Keeps the landing hints true: "Lower the plane onto the runway" asks for a landing by hand,
// so it shows only while the plane flies itself (in the air, alive, not on the automatic
// approach). The landing areas switch the hints on as the plane passes over them, also while
// it stands or rolls on its runway; this takes them down again before the frame is drawn.
#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace sky {

class GameManager;
class GameObject;
class SimpleAirPlaneController;

class LandingHintTruth final : public Component {
  SKY_COMPONENT(LandingHintTruth)
 public:
  Ref<SimpleAirPlaneController> plane;
  Ref<GameManager> gameManager;
  std::vector<Ref<GameObject>> hints;

  // Whether a hint to land by hand is true now.
  bool HintTrue() const;
  void LateUpdate() override;

  static void Reflect(Reflector<LandingHintTruth>& r);
};

}  // namespace sky
