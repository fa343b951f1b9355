#pragma once
// A pool of coin images that fly to a target (the cash counter, or the fuel gauge for the
// refuel animation). Coins are reused: none is created or destroyed during play, and a launch
// larger than the idle pool flies only the coins it has.
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <vector>

namespace sky {

class CoinsManager : public Component {
  SKY_COMPONENT(CoinsManager)

  Ref<Transform> target;
  std::vector<Ref<GameObject>> coinsQueue;  // idle coins, children of the coin group
  float minAnimDuration = 0.5f;
  float maxAnimDuration = 1.0f;
  Ease easeType = Ease::OutQuad;
  float spread = 0.0f;  // scatter distance; the flights do not use it
  Vec3 targetPosition{0.0f};
  int32_t _coins = 0;  // flights completed
  std::vector<Vec2> initialPositions;

  int Coins() const { return _coins; }

  void Awake() override;
  void OnEnable() override;

  void AddXp();
  void AddCoins(Vec3 position, int amount);

  static void Reflect(Reflector<CoinsManager>& r);

 private:
  void PrepareCoins();
  void Launch(int count);
};

}  // namespace sky
