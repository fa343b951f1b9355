#pragma once
// The player aircraft: turns the stick and the throttle into motion, burns fuel, drives the
// engine sound, propellers, lights and wing trails, and asks its crash sensors each frame
// whether the plane has hit something. The plane is not simulated: its rigid body is kinematic
// and the transform is moved directly by amounts proportional to the game-time step.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/core/Enums.h"

#include <vector>

namespace sky {

class Runway;
class SimpleAirPlaneCollider;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
class AudioSource;
class Light;
class Joystick;
class Slider;

class SimpleAirPlaneController : public Component {
  SKY_COMPONENT(SimpleAirPlaneController)

  using AirplaneState = sky::AirplaneState;

  LayerMask mask = 0;
  Ref<GameObject> Mycam;
  bool isHavingShield = false;
  Ref<GameObject> ExplosionEffect;
  Ref<GameObject> airplanModle;
  std::vector<Ref<MeshRenderer>> planeRendrer;
  float gravityMultiplier = 0.0f;
  float maxFuel = 100.0f;
  float currentFuel = 100.0f;
  float fuelConsumptionRate = 1.0f;
  float maxPitchAngle = 45.0f;
  float maxRollAngle = 45.0f;
  std::vector<Ref<SimpleAirPlaneCollider>> airPlaneColliders;
  float maxSpeed = 0.6f;
  float speedMultiplier = 1.0f;
  float currentYawSpeed = 0.0f;
  float currentPitchSpeed = 0.0f;
  float currentRollSpeed = 0.0f;
  float currentSpeed = 0.0f;
  float currentEngineLightIntensity = 0.0f;
  float currentEngineSoundPitch = 0.0f;
  bool planeIsDead = false;
  Ref<Rigidbody> rb;
  Ref<Runway> currentRunway;
  LayerMask RunWayLayer = 0;
  float inputH = 0.0f;
  float inputV = 0.0f;
  bool inputTurbo = false;
  bool inputYawLeft = false;
  bool inputYawRight = false;
  AirplaneState airplaneState = AirplaneState::Flying;
  float trailThickness = 0.045f;
  std::vector<Ref<TrailRenderer>> wingTrailEffects;
  float yawSpeed = 50.0f;
  float pitchSpeed = 100.0f;
  float rollSpeed = 200.0f;
  float yawTurboMultiplier = 0.3f;
  float pitchTurboMultiplier = 0.5f;
  float rollTurboMultiplier = 1.0f;
  float defaultSpeed = 10.0f;
  float turboSpeed = 20.0f;
  float accelerating = 10.0f;
  float deaccelerating = 5.0f;
  float turboHeatingSpeed = 0.0f;
  float turboCooldownSpeed = 0.0f;
  float turboHeat = 0.0f;
  float turboOverheatOver = 0.0f;
  bool turboOverheat = false;
  float sidewaysMovement = 15.0f;
  float sidewaysMovementXRot = 0.012f;
  float sidewaysMovementYRot = 1.5f;
  float sidewaysMovementYPos = 0.1f;
  Ref<AudioSource> engineSoundSource;
  float maxEngineSound = 0.1f;
  float defaultSoundPitch = 1.0f;
  float turboSoundPitch = 1.5f;
  float propelSpeedMultiplier = 100.0f;
  std::vector<Ref<GameObject>> propellers;
  float turbineLightDefault = 1.0f;
  float turbineLightTurbo = 5.0f;
  std::vector<Ref<Light>> turbineLights;
  Ref<Transform> crashCollidersRoot;
  float takeoffLenght = 30.0f;
  Ref<Runway> priviousRunWAY;
  int32_t crashTimer = 0;
  bool stopAllRotation = false;
  bool oneTime = false;
  float moveDuration = 1.5f;
  float rotateDuration = 1.0f;
  float spinAmount = 360.0f;
  Ease moveEase = Ease::OutQuad;
  bool isAvoiding = false;
  float lastCrashTime = 0.0f;
  Ref<Joystick> joystick;
  Ref<Slider> throttleSlider;
  float throttleInput = 0.0f;
  // World height of the sea's surface: the plane never goes below it.
  float seaLevel = 0.0f;

  // ---- queries and UI operations ----
  // Fuel needle angle in degrees for a fuel amount (100 -> -145, 0 -> 15).
  float MapValue(float input) const { return input * -1.6f + 15.0f; }
  float PercentToMaxSpeed() const { return currentSpeed * speedMultiplier / turboSpeed; }
  float CurrentSpeed() const { return currentSpeed * speedMultiplier; }
  bool PlaneIsDead() const { return planeIsDead; }
  bool UsingTurbo() const { return maxSpeed == turboSpeed; }
  float TurboHeatValue() const { return turboHeat; }
  bool TurboOverheating() const { return turboOverheat; }
  void ChangeSpeedMultiplier(float m);
  void ActiveDeactiveTurbo() { inputTurbo = !inputTurbo; }
  static constexpr float kAirBrakeSeconds = 2.0f;  // from any speed to a stop
  void AirBrakes();
  // The air brakes are slowing the plane now (the HUD lights their button).
  bool AirBrakesOn() const { return airBrakesUntil_ > time().time && currentSpeed > 0.0f; }
  void AddLandingRunway(Runway* runway);

  // Whether a crash sensor fired since the last check; clears every sensor.
  bool HitSometing();
  // The crash reaction: the plane dies (renderers off, explosion shown, the crash popup 0.7 s
  // later) unless a shield turns it into a dodge or the grace after a dodge applies.
  void Crash();
  // The shield dodge: turn toward the shown arrow, roll and push clear; uses the shield up.
  void AvoidCrash();
  void ShowPopUp();
  // Back in the air at height 60 with a full tank and every part; contacts are ignored for 3 s.
  void ResetPlane();
  // Back on the runway the plane last stood on, ready for take-off.
  void SetToLastRunway();
  void ResetCrashTime() { crashTimer = 0; }
  void ResetbLEND();

  // The throttle slider's value, 0 without a slider.
  // A runway has registered the plane and is easing it down onto itself.
  bool BeingLanded() const;
  float ThrottleValue() const;
  void SetThrottle(float value);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  static void Reflect(Reflector<SimpleAirPlaneController>& r);

 private:
  void FindRunwayBelow();
  void SetupCrashSensors();
  void UpdateEngineSound(float dt);
  void UpdateInput();
  void PoweredFlight(float dt);
  void UpdatePropellersAndLights(float dt);
  void SetTrailThickness(float width, float dt);
  void LandingUpdate(float dt);
  void TakeoffUpdate(float dt);
  void FlyingUpdate(float dt);
  void Movement(float dt);
  void BankEffects(float dt);
  bool OutOfFuelShown() const;
  Co AirBrakeSequence();
  // What a reset and a return to the runway share: renderers back, state, throttle and speed.
  void Revive(AirplaneState state);
  void StoreIsBuildPlane(bool built);
  void KeepAboveTheSea();
  float ClearHeightAbove(const Vec3& spot);
  InvokeHandle popUpCall_;
  InvokeHandle graceCall_;
  double airBrakesUntil_ = -1.0;  // game time the air brakes' run ends
};

}  // namespace sky
