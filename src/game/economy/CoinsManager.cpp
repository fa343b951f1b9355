/*
 * Sends coins from a pool to the target and counts them as they land. Awake records the starting
 * places and hides the coins; Launch takes coins from the front of coinsQueue, and the end of each
 * flight hides the coin, puts it at the back and adds one to _coins. The count thus grows by
 * landings, not by the amount asked for: 50 requested with 12 in the pool adds 12.
 */
#include "game/economy/CoinsManager.h"

#include "engine/Scene.h"

#include <limits>

namespace sky {

void CoinsManager::Awake() { PrepareCoins(); }

void CoinsManager::OnEnable() {
  // Read once per enable, so a target that moves afterwards is not followed until the next enable.
  if (Transform* t = target.Get()) targetPosition = t->position();
}

void CoinsManager::PrepareCoins() {
  initialPositions.clear();
  for (Ref<GameObject>& coin : coinsQueue)
    if (GameObject* c = coin.Get()) {
      // Must run before a launch moves the coins, or places along a flight would be recorded as
      // starts.
      initialPositions.emplace_back(c->transform().localPosition.x, c->transform().localPosition.y);
      c->SetActive(false);
    }
}

void CoinsManager::AddXp() { Launch(10); }

void CoinsManager::AddCoins(Vec3 position, int amount) {
  (void)position;  // the coins start from their authored places in the group
  Launch(amount);
}

void CoinsManager::Launch(int count) {
  // A flight can outlast the manager, so the callback holds references it can test; without a
  // manager the coin is still hidden but not counted.
  Ref<CoinsManager> self(this);
  for (int i = 0; i < count; ++i) {
    // Coins still in flight are out of the pool: the rest of this launch is skipped.
    while (!coinsQueue.empty() && !coinsQueue.front()) coinsQueue.erase(coinsQueue.begin());
    if (coinsQueue.empty()) break;  // nothing returns mid-launch: a huge count costs no more than the pool
    Ref<GameObject> coin = coinsQueue.front();
    coinsQueue.erase(coinsQueue.begin());
    Transform& t = coin->transform();
    // The place follows the launch index, not the coin, and the modulo keeps it in range when
    // there are more coins than recorded places.
    const Vec2 start =
        initialPositions.empty() ? Vec2(0.0f) : initialPositions[static_cast<size_t>(i) % initialPositions.size()];
    t.localPosition = Vec3(start.x, start.y, 0.0f);
    const float duration = scene().random().Range(minAnimDuration, maxAnimDuration);
    coin->SetActive(true);
    scene().tweens().Move(t, targetPosition, duration).SetEase(easeType).OnComplete([self, coin] {
      GameObject* c = coin.Get();
      CoinsManager* pool = self.Get();
      if (!c) return;
      c->SetActive(false);
      if (!pool) return;
      pool->coinsQueue.push_back(coin);
      if (pool->_coins < std::numeric_limits<int32_t>::max()) pool->_coins += 1;  // a count, never a wrap
    });
  }
}

void CoinsManager::Reflect(Reflector<CoinsManager>& r) {
  r.Field("target", &CoinsManager::target);
  r.Field("coinsQueue", &CoinsManager::coinsQueue);
  r.Field("minAnimDuration", &CoinsManager::minAnimDuration);
  r.Field("maxAnimDuration", &CoinsManager::maxAnimDuration);
  r.Field("easeType", &CoinsManager::easeType);
  r.Field("spread", &CoinsManager::spread);
  r.Field("targetPosition", &CoinsManager::targetPosition);
  r.Field("_coins", &CoinsManager::_coins);
  r.Property<int>("Coins", [](CoinsManager& c) { return c.Coins(); });
  r.Field("initialPositions", &CoinsManager::initialPositions);
  r.Op("AddXp", &CoinsManager::AddXp);
  r.Op("AddCoins", &CoinsManager::AddCoins);
}

}  // namespace sky
