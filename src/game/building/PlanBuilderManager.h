#pragma once
// One buildable plane of the roster: its part slots, each with a short catalogue of
// alternative part models, its cruising speed and its wing-tip trails. The component sits on
// the plane's model, a child of the player aircraft; only the selected model is shown.
#include "engine/Component.h"
#include "engine/render/TrailRenderer.h"
#include "game/building/PlanParts.h"

#include <string>
#include <vector>

namespace sky {

class SimpleAirPlaneController;
class KeyValueStore;

class PlanBuilderManager : public Component {
  SKY_COMPONENT(PlanBuilderManager)

  Ref<SimpleAirPlaneController> airplaneController;
  float maxSpeed = 10.0f;
  std::string PlaneName;
  std::vector<Ref<TrailRenderer>> trails;
  std::vector<PlanParts> _parts;
  std::vector<Ref<PlanBuilderManager>> _build;
  // This plane's tank and turn rates before the mounted parts add theirs.
  float maxFuel = 100.0f;
  float yawSpeed = 50.0f;
  float pitchSpeed = 100.0f;
  float rollSpeed = 200.0f;

  // Stored purchases of this plane that are not a plain 0 or 1 (a hand edit, another build)
  // are dropped with a log line, so they read as not bought. Once the tutorial is done, the
  // parts stored as mounted go back on: a plane that was built stays built across runs.
  void Awake() override;
  // Showing the model makes this plane's speed the aircraft's cruising speed.
  void OnEnable() override;

  // Every slot has a part mounted (a plane without slots is ready).
  bool IsPlaneReady() const;
  // Fresh build: hides the models of every unlocked entry that is not the mounted one.
  void StartBuilding();
  // Edit from play: the highlight pass; a slot counts as mounted exactly when it holds a part.
  void StartEdit();
  // Edit from play with every slot kept: empty slots take their first entry's model.
  void StartEdit1();
  // Authoring: the other roster planes share this plane's framing values per part kind.
  void AutoSet();

  // The slot of that kind, or null.
  PlanParts* FindSlot(PartName kind);
  // Hands the plane's speed, tank and turn rates, with what its mounted parts add, to the
  // aircraft. Called when the model is shown and after every mount.
  void ApplyPartStats();

  static void Reflect(Reflector<PlanBuilderManager>& r);

 private:
  void HighlightComponentPass();
  void RestoreMountedParts(const KeyValueStore& store);
};

}  // namespace sky
