/*
 * Drives the player's plane through takeoff, flight and landing, and through crash and recovery.
 * Each frame Update reads the stick and throttle into shared input fields, then the current
 * state's step spends fuel and moves the transform directly, since the rigid body is kinematic.
 * Trigger sensors under the crash root raise flags that flight polls after moving; a hit leads to
 * a shield dodge or to a crash with a delayed popup. ResetPlane and SetToLastRunway both go
 * through Revive and then clear the dead flag themselves. Delayed calls hold Refs, so they do
 * nothing once the plane is gone.
 */
#include "game/flight/SimpleAirPlaneController.h"

#include "game/core/Strings.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/economy/StoredKeys.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/FlightServices.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneCollider.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "platform/Haptics.h"

#include <cmath>

namespace sky {
namespace {

// Euler angle in [0, 360) read as a signed angle: (180, 360) becomes (-180, 0).
float Signed(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

}  // namespace

// The factor scales only the normal top speed in Movement; turbo sets its own. Values outside 0 to
// 1 are clamped, so it can slow the plane but not push it past `defaultSpeed`.
void SimpleAirPlaneController::ChangeSpeedMultiplier(float m) { speedMultiplier = Math::Clamp(m, 0.0f, 1.0f); }

// `currentRunway` is cleared when the plane leaves the ground, while `priviousRunWAY` stays, so
// SetToLastRunway still knows where to put the plane back.
void SimpleAirPlaneController::AddLandingRunway(Runway* runway) {
  priviousRunWAY = Ref<Runway>(runway);
  currentRunway = Ref<Runway>(runway);
}

float SimpleAirPlaneController::ThrottleValue() const { return throttleSlider ? throttleSlider->value() : 0.0f; }

void SimpleAirPlaneController::SetThrottle(float value) {
  if (throttleSlider) throttleSlider->SetValue(value);
}

bool SimpleAirPlaneController::OutOfFuelShown() const {
  GameManager* gm = GameManager::Instance();
  return gm && gm->outOfFuel && gm->outOfFuel->activeSelf();
}

// ---- lifecycle ----

void SimpleAirPlaneController::OnEnable() {
  // Cleared before filling because Revive calls this again, and the list would otherwise keep
  // renderers of parts that have been swapped out.
  planeRendrer.clear();
  if (airplanModle)
    for (MeshRenderer* m : airplanModle->GetComponentsInChildren<MeshRenderer>(true)) planeRendrer.emplace_back(m);
}

// Update no longer runs on a disabled plane, so the model's sound and the shield icons would stay
// as the last frame left them.
void SimpleAirPlaneController::OnDisable() {
  if (airplanModle)
    if (AudioSource* a = airplanModle->GetComponent<AudioSource>()) a->volume = 0.0f;
  if (GameManager* gm = GameManager::Instance())
    for (auto& s : gm->allShields)
      if (s) s->SetActive(false);
}

void SimpleAirPlaneController::Start() {
  currentFuel = maxFuel;
  maxSpeed = defaultSpeed;
  // A plane that starts in the air starts at cruising speed; in the other states it starts from
  // rest.
  if (airplaneState == AirplaneState::Flying) {
    currentSpeed = defaultSpeed;
  } else {
    currentSpeed = 0.0f;
    if (airplaneState == AirplaneState::Takeoff) {
      FindRunwayBelow();
      // The old runway's `d` is switched off before the reference moves on to the runway found
      // below.
      if (priviousRunWAY && priviousRunWAY->d) priviousRunWAY->d->Default = false;
      priviousRunWAY = currentRunway;
    }
  }
  speedMultiplier = 1.0f;

  rb = Ref<Rigidbody>(gameObject().GetComponent<Rigidbody>());
  if (!rb) rb = Ref<Rigidbody>(gameObject().AddComponent<Rigidbody>());
  // Movement here writes the transform itself, so the body is kinematic and without gravity;
  // forces would compete with those writes.
  rb->isKinematic = true;
  rb->useGravity = false;
  rb->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;

  SetupCrashSensors();
}

// Takes the first Runway found within 5 units on the runway layer. With none in reach
// `currentRunway` stays null, and TakeoffUpdate tries again on its next frame.
void SimpleAirPlaneController::FindRunwayBelow() {
  currentRunway = nullptr;
  for (Collider* c : Physics::OverlapSphere(scene(), transform().position(), 5.0f, RunWayLayer)) {
    if (Runway* r = c->gameObject().GetComponent<Runway>()) {
      currentRunway = Ref<Runway>(r);
      return;
    }
  }
}

// Turns each collider under the crash root into a sensor that reports to this plane. It adds a
// sensor component without looking for an existing one, so it must run once per plane; Start is
// the caller.
void SimpleAirPlaneController::SetupCrashSensors() {
  if (!crashCollidersRoot) return;
  for (Collider* c : crashCollidersRoot->gameObject().GetComponentsInChildren<Collider>(false)) {
    c->isTrigger = true;
    GameObject& go = c->gameObject();
    SimpleAirPlaneCollider* sensor = go.AddComponent<SimpleAirPlaneCollider>();
    sensor->controller = Ref<SimpleAirPlaneController>(this);
    airPlaneColliders.emplace_back(sensor);
    Rigidbody* body = go.GetComponent<Rigidbody>();
    // An existing body is reused and a missing one added; either way it ends up kinematic, so the
    // sensor follows the plane instead of falling away from it.
    if (!body) body = go.AddComponent<Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
  }
}

// ---- each frame ----

void SimpleAirPlaneController::Update() {
  const float dt = time().deltaTime;
  GameManager* gm = GameManager::Instance();

  // This volume follows the raw slider, so it stays up with an empty tank, unlike `throttleInput`,
  // which drops to zero then.
  if (airplanModle)
    if (AudioSource* a = airplanModle->GetComponent<AudioSource>()) a->volume = ThrottleValue();

  if (gm)
    for (auto& s : gm->allShields)
      if (s) s->SetActive(isHavingShield);

  // The sound step runs before the input step and so works with the previous frame's
  // `throttleInput`. The state steps below must come after UpdateInput, because fuel, speed and
  // steering all read what it sets.
  UpdateEngineSound(dt);
  UpdateInput();

  if (gm && gm->pointer) gm->pointer->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, MapValue(currentFuel)));

  switch (airplaneState) {
    case AirplaneState::Takeoff:
      // A fixed amount per frame on the roll; the panel check follows whether or not it burned.
      // A wreck or a frozen game burns nothing, and an empty tank's panel never opens under the
      // crash popup.
      if (!planeIsDead) {
        // The amount does not scale with `dt`: 1000 rolling frames burn one unit of fuel, whatever
        // the frame rate. `dt` is tested only to tell a frozen game from a running one.
        if (throttleInput > 0.0f && dt > 0.0f) currentFuel -= 0.001f;
        if (currentFuel < 0.0f && gm && gm->outOfFuel && !gm->outOfFuel->activeSelf()) gm->outOfFuel->SetActive(true);
        // The burn past empty opened the panel; it never takes the tank below empty.
        if (throttleInput > 0.0f) currentFuel = std::max(0.0f, currentFuel);
      }
      TakeoffUpdate(dt);
      break;
    case AirplaneState::Landing:
      LandingUpdate(dt);
      break;
    case AirplaneState::Flying:
      PoweredFlight(dt);
      FlyingUpdate(dt);
      KeepAboveTheSea();
      break;
  }
}

void SimpleAirPlaneController::KeepAboveTheSea() {
  // The sea's body is a thin slab, so a plane that is not crashed by touching it (a shield
  // with no arrow to dodge toward leaves it whole) would pass through and fly on beneath.
  // The surface holds it instead; the contact still counts as one for the crash rules.
  Transform& tr = transform();
  Vec3 p = tr.position();
  if (p.y >= seaLevel) return;
  p.y = seaLevel;
  tr.SetPosition(p);
}

// Burns fuel under power and makes the plane sink without it. Flight during the tutorial burns
// nothing.
void SimpleAirPlaneController::PoweredFlight(float dt) {
  GameManager* gm = GameManager::Instance();
  if (throttleInput > 0.0f && !planeIsDead) {
    if (!TutorialManager::IsRunning()) currentFuel -= fuelConsumptionRate * dt;
    // The test needs a value below zero, so it has to come before the clamp. On the next frame
    // UpdateInput sees an empty tank and zeroes `throttleInput`, so this block is not entered
    // again until there is fuel.
    if (currentFuel < 0.0f && gm && gm->outOfFuel && !gm->outOfFuel->activeSelf()) gm->outOfFuel->SetActive(true);
    currentFuel = std::max(0.0f, currentFuel);  // the burn past empty opened the panel; never below empty
    if (gm && gm->FuelFillBar) gm->FuelFillBar->fillAmount = currentFuel / maxFuel;
  }
  if (throttleInput <= 0.0f || currentFuel <= 0.0f) {
    RaycastHit hit;
    const bool ground = Physics::Raycast(scene(), transform().position(), -transform().up(), hit, 1.2f, mask);
    // Ground within 1.2 units under the plane's belly stops the sinking, and so does the open
    // out-of-fuel panel, which leaves the plane hanging while the player decides.
    if (!ground && !OutOfFuelShown()) {
      const Vec3 up = transform().up();
      const float height = transform().position().y;
      const float s = ThrottleValue();
      // The sink rate grows with height and shrinks with the slider. At height 50 the added part
      // is 0.2 * 50 = 10 units per second with the slider at zero and 5 at half. On an empty tank
      // with the slider full, only `gravityMultiplier` is left.
      transform().Translate(-up * (gravityMultiplier + 0.2f * height * (1.0f - s)) * dt, Space::Self);
    }
  }
}

void SimpleAirPlaneController::UpdateInput() {
  const float s = ThrottleValue();
  const float jv = joystick ? joystick->Vertical() : 0.0f;
  const float jh = joystick ? joystick->Horizontal() : 0.0f;
  // Stick travel up to half way is ignored. Pitch is inverted and scaled by the throttle: 0.8 on
  // the stick at half throttle gives -0.4, and a closed throttle gives no pitch control at all. A
  // negative value raises the nose.
  inputV = (jv > 0.5f || jv < -0.5f) ? -jv * s : 0.0f;
  inputH = (jh > 0.5f || jh < -0.5f) ? jh : 0.0f;
  // An empty tank reads as a closed throttle here, so the rest of the flight code needs no fuel
  // test of its own to cut the power.
  throttleInput = currentFuel > 0.0f ? s : 0.0f;
  // Yaw needs the stick at its full sideways travel; anything less only rolls the plane.
  inputYawLeft = inputH == -1.0f;
  inputYawRight = inputH == 1.0f;
  TutorialManager* t = TutorialManager::Instance();
  // In the joystick lesson the roll input is dropped and only nose-up pitch gets through.
  if (t && t->isTutorial && t->isjoystickTutorialRuning) {
    inputH = 0.0f;
    if (inputV > 0.0f) inputV = 0.0f;
  }
  // While a runway eases the plane onto itself the stick has no say: the plane levels out and
  // lands on its wheels, as it would not with its nose held down into the asphalt.
  if (BeingLanded()) {
    inputH = 0.0f;
    inputV = 0.0f;
    inputYawLeft = false;
    inputYawRight = false;
  }
}

// True from the start of a landing until its completion, and only when the runway is landing this
// very plane; another plane on the same runway does not lock this one's stick.
bool SimpleAirPlaneController::BeingLanded() const {
  const Runway* r = currentRunway.Get();
  return r && r->landingStarted && !r->landingCompleted && r->landingAirplaneController.Get() == this;
}

void SimpleAirPlaneController::UpdateEngineSound(float dt) {
  AudioSource* src = engineSoundSource.Get();
  if (!src) return;
  if (throttleInput == 0.0f) src->volume = 0.0f;
  switch (airplaneState) {
    case AirplaneState::Takeoff:
      // Easing by `dt` closes a share of the remaining gap each frame: with a `dt` of 0.02 that is
      // 2 percent, and 20 percent where the factor is 10 * dt. The change is quick at first and
      // then flattens out.
      src->pitch = Math::Lerp(src->pitch, turboSoundPitch, dt);
      src->volume = Math::Lerp(src->volume, maxEngineSound, dt);
      break;
    case AirplaneState::Landing:
      src->pitch = Math::Lerp(src->pitch, defaultSoundPitch, dt);
      src->volume = Math::Lerp(src->volume, 0.0f, dt);
      break;
    case AirplaneState::Flying:
      src->pitch = Math::Lerp(src->pitch, currentEngineSoundPitch, 10.0f * dt);
      src->volume =
          planeIsDead ? Math::Lerp(src->volume, 0.0f, 10.0f * dt) : Math::Lerp(src->volume, maxEngineSound, dt);
      break;
  }
}

void SimpleAirPlaneController::UpdatePropellersAndLights(float dt) {
  // On a wreck the propellers stop at once, while the turbine lights below fade out over several
  // frames.
  const float spin = planeIsDead ? 0.0f : currentSpeed * propelSpeedMultiplier;
  for (auto& p : propellers)
    if (p) p->transform().Rotate(Math::Forward, -spin * dt, Space::Self);
  const float target = planeIsDead ? 0.0f : currentEngineLightIntensity;
  for (auto& l : turbineLights)
    if (l) l->intensity = Math::Lerp(l->intensity, target, 10.0f * dt);
}

void SimpleAirPlaneController::SetTrailThickness(float width, float dt) {
  for (auto& t : wingTrailEffects)
    if (t) t->startWidth = Math::Lerp(t->startWidth, width, 10.0f * dt);
}

// Moves nothing: the speed only decays here, which winds the propellers down, since their spin is
// taken from it.
void SimpleAirPlaneController::LandingUpdate(float dt) {
  UpdatePropellersAndLights(dt);
  SetTrailThickness(0.0f, dt);
  currentSpeed = Math::Lerp(currentSpeed, 0.0f, dt);
}

void SimpleAirPlaneController::TakeoffUpdate(float dt) {
  UpdatePropellersAndLights(dt);
  // Contacts made while rolling are wiped every frame, so touching things on the ground does not
  // turn into a crash on the first frame of flight.
  for (auto& c : airPlaneColliders)
    if (c) c->collideSometing = false;

  // The roll aims at turbo speed scaled by the throttle and gains speed at twice the flight rate:
  // if `turboSpeed` is 40, half throttle aims at 20. Easing the throttle back does not slow the
  // roll, because there is no branch for a speed above the target.
  const float target = turboSpeed * throttleInput;
  if (currentSpeed < target) currentSpeed = std::min(currentSpeed + 2.0f * accelerating * dt, target);
  transform().Translate(Vec3(0.0f, 0.0f, currentSpeed * dt), Space::Self);

  if (!currentRunway) FindRunwayBelow();
  // The distance is measured from the runway's own position, not from where the roll began. With
  // no runway known the plane keeps rolling and cannot switch to flight.
  if (currentRunway && Math::Distance(transform().position(), currentRunway->transform().position()) > takeoffLenght) {
    // Flight begins without a current runway, so BeingLanded is false and the stick works until a
    // landing assigns one again.
    currentRunway = nullptr;
    airplaneState = AirplaneState::Flying;
    TutorialManager* t = TutorialManager::Instance();
    if (t && t->isTutorial) {
      // `oneTime` limits the store review request to one takeoff, however often the tutorial plane
      // leaves the ground.
      if (!oneTime) {
        oneTime = true;
        RequestStoreReview();
      }
      if (t->isjoystickTutorialRuning) t->ShowInstruction(Strings::Text("tutorial.flyToHospital"));
      t->HideHeighlighter();
    }
  }
}

void SimpleAirPlaneController::FlyingUpdate(float dt) {
  UpdatePropellersAndLights(dt);
  if (planeIsDead) {
    SetTrailThickness(0.0f, dt);
  } else {
    Movement(dt);
    BankEffects(dt);
  }
  // The check comes after the move. A dead plane is not polled, so contacts the wreck makes stay
  // set until Revive clears them.
  if (!planeIsDead && HitSometing()) Crash();
}

void SimpleAirPlaneController::Movement(float dt) {
  Transform& tr = transform();
  if (tr.position().y > 20.0f && !TutorialManager::IsRunning() && !RequestIsOpen())
    TutorialManager::Hint(Strings::Text("tutorial.desktop4"));

  // `maxSpeed` was set at the end of the previous frame, so switching turbo on or off changes the
  // target one frame later.
  const float target = maxSpeed * throttleInput;
  tr.Translate(Vec3(0.0f, 0.0f, currentSpeed * dt), Space::Self);

  const float h = Math::Clamp(inputH, -1.0f, 1.0f);
  const float v = Math::Clamp(inputV, -1.0f, 1.0f);
  if (h != 0.0f) tr.Rotate(Math::Forward, -h * currentRollSpeed * dt, Space::Self);
  if (v != 0.0f) tr.Rotate(Math::Right, v * currentPitchSpeed * dt, Space::Self);

  const Vec3 e = tr.localEulerAngles();
  // Without the signed reading, a pitch of 350 degrees, which is 10 degrees nose up, would be
  // clamped to the positive limit and flip the nose down. As -10 it passes through unchanged.
  float p = Math::Clamp(Signed(e.x), -maxPitchAngle, maxPitchAngle);
  float q = Math::Clamp(Signed(e.z), -maxRollAngle, maxRollAngle);
  if (!stopAllRotation) {
    // An axis without input returns to level by itself, and both axes do so at the roll speed.
    // `stopAllRotation` switches off only this levelling; steering and the angle limits still
    // apply.
    if (h == 0.0f) q = Math::MoveTowards(q, 0.0f, currentRollSpeed * dt);
    if (v == 0.0f) p = Math::MoveTowards(p, 0.0f, currentRollSpeed * dt);
  }
  tr.SetLocalEulerAngles(Vec3(p, e.y, q));

  if (inputYawRight)
    tr.Rotate(Math::Up, currentYawSpeed * dt, Space::Self);
  else if (inputYawLeft)
    tr.Rotate(Math::Up, -currentYawSpeed * dt, Space::Self);

  // The min and max stop the speed exactly at the target; otherwise it would overshoot and hover
  // around it from frame to frame.
  if (currentSpeed < target)
    currentSpeed = std::min(currentSpeed + accelerating * dt, target);
  else if (currentSpeed > target)
    currentSpeed = std::max(currentSpeed - deaccelerating * dt, target);

  // Turbo heats up while held. The frame that finds the heat above 100 pins it there and sets the
  // overheat flag, and from the next frame the other branch runs even with the button still down.
  if (inputTurbo && !turboOverheat) {
    if (turboHeat > 100.0f) {
      turboHeat = 100.0f;
      turboOverheat = true;
    } else {
      turboHeat += turboHeatingSpeed * dt;
    }
    maxSpeed = turboSpeed;
    currentYawSpeed = yawSpeed * yawTurboMultiplier;
    currentPitchSpeed = pitchSpeed * pitchTurboMultiplier;
    currentRollSpeed = rollSpeed * rollTurboMultiplier;
    currentEngineLightIntensity = turbineLightTurbo;
    SetTrailThickness(trailThickness, dt);
    currentEngineSoundPitch = turboSoundPitch;
  } else {
    if (currentSpeed > 20.0f) SetTrailThickness(trailThickness, dt);
    turboHeat = turboHeat > 0.0f ? turboHeat - turboCooldownSpeed * dt : 0.0f;
    // Overheat ends only once the heat has fallen to `turboOverheatOver`, not as soon as it drops
    // below 100, so turbo cannot flicker on and off at the limit.
    if (turboOverheat && turboHeat <= turboOverheatOver) turboOverheat = false;
    // These lines undo what the turbo branch set, so a value added to one branch needs its
    // counterpart in the other.
    maxSpeed = defaultSpeed * speedMultiplier;
    currentYawSpeed = yawSpeed;
    currentPitchSpeed = pitchSpeed;
    currentRollSpeed = rollSpeed;
    currentEngineLightIntensity = turbineLightDefault;
    SetTrailThickness(0.0f, dt);
    currentEngineSoundPitch = defaultSoundPitch;
  }
}

// A banked plane turns toward its low wing, raises its nose and shifts along its up vector. The
// strength `a` runs from 0 when level to 1 at a 90 degree bank and back to 0 upside down.
void SimpleAirPlaneController::BankEffects(float dt) {
  Transform& tr = transform();
  const float M = sidewaysMovement;
  const float X = M * sidewaysMovementXRot;
  const float Y = M * sidewaysMovementYRot;
  const float P = M * sidewaysMovementYPos;
  auto lift = [&](float a) { tr.Translate(tr.up() * P * a * dt, Space::Self); };
  auto noseUp = [&](float a) { tr.Rotate(Math::Right, -X * a * currentPitchSpeed * dt, Space::Self); };

  float z = tr.localEulerAngles().z;
  if (z > 270.0f && z < 360.0f) {
    // This is a bank to the right: at z = 330 the strength is 30 / 90, about 0.33, and the yaw is
    // positive. The mirrored block below gives z = 30 the same strength with the yaw reversed.
    const float a = (360.0f - z) / 90.0f;
    tr.Rotate(Math::Up, Y * a * dt, Space::Self);
    noseUp(a);
    lift(a);
  }
  // The angle is read again before each block, because the rotations just made can change it.
  z = tr.localEulerAngles().z;
  if (z > 0.0f && z < 90.0f) {
    const float a = z / 90.0f;
    tr.Rotate(Math::Up, -Y * a * dt, Space::Self);
    noseUp(a);
    lift(a);
  }
  z = tr.localEulerAngles().z;
  if (z > 90.0f && z < 180.0f) {
    // Past 90 degrees the strength falls again, 0.5 at z = 135, and there is no turn any more,
    // only the lift and the nose.
    const float a = (180.0f - z) / 90.0f;
    lift(a);
    noseUp(a);
  }
  z = tr.localEulerAngles().z;
  if (z > 180.0f && z < 270.0f) {
    const float a = (z - 180.0f) / 90.0f;
    lift(a);
    noseUp(a);
  }
}

// ---- crash sensors ----

bool SimpleAirPlaneController::HitSometing() {
  for (auto& c : airPlaneColliders) {
    if (c && c->collideSometing) {
      for (auto& other : airPlaneColliders)
        if (other) other->collideSometing = false;
      return true;
    }
  }
  return false;
}

void SimpleAirPlaneController::Crash() {
  // One crash: a second contact in the same step, or a contact while the popup is on its way,
  // finds the plane already dead.
  if (planeIsDead) return;
  if (isHavingShield) {
    // Contacts during a running dodge are ignored, so it is neither restarted nor turned into a
    // crash.
    if (isAvoiding) return;
    AvoidCrash();
    // The time is noted even when there was no arrow to dodge toward and the shield stayed.
    lastCrashTime = static_cast<float>(time().time);
    return;
  }
  // With the last dodge begun at second 10, a contact at 11.5 is ignored and one at 12 crashes the
  // plane. The grace counts from the start of the dodge, not from its end.
  if (time().time < static_cast<double>(lastCrashTime) + 2.0) return;  // grace after a dodge
  if (Haptics* h = scene().services().Get<Haptics>()) h->Impact(HapticImpact::Heavy);
  // The model is only hidden, not destroyed, because Revive shows the same renderers again.
  for (auto& m : planeRendrer)
    if (m) m->SetEnabled(false);
  if (ExplosionEffect) ExplosionEffect->SetActive(true);
  GameManager* gm = GameManager::Instance();
  AirportRequestHandler* h = AirportRequestHandler::Instance();
  if (gm && h && h->requests) gm->ReportAnalyticsEvent("crash_" + h->requests->analyticsEventName);
  // The handle is kept so that a recovery within the 0.7 seconds can cancel the popup; otherwise
  // it would open over a plane that is flying again.
  scene().scheduler().Cancel(popUpCall_);
  Ref<SimpleAirPlaneController> self(this);
  popUpCall_ = scene().scheduler().Invoke(this, 0.7, [self] {
    if (self) self->ShowPopUp();
  });
  // The stored flag stays false until ResetPlane or SetToLastRunway writes true, so it outlasts
  // the running scene.
  StoreIsBuildPlane(false);
  planeIsDead = true;
  // The crash popup is the one way on: an empty tank's panel or a landing offer left open
  // beside it would be a second popup for a plane that no longer flies.
  if (gm) {
    if (gm->outOfFuel) gm->outOfFuel->SetActive(false);
    if (gm->landingPOpUp) gm->landingPOpUp->gameObject().SetActive(false);
  }
  Log::Info("Plane crashed at ({:.1f}, {:.1f}, {:.1f})", transform().position().x, transform().position().y,
            transform().position().z);
}

void SimpleAirPlaneController::AvoidCrash() {
  GameManager* gm = GameManager::Instance();
  GameObject* arrow = gm ? gm->ShownArrow() : nullptr;
  if (!arrow) return;  // nowhere to dodge to: the shield stays
  isAvoiding = true;
  Transform& tr = transform();
  const Vec3 delta = arrow->transform().position() - tr.position();
  const float length = glm::length(delta);
  const Vec3 dir = length > 0.00001f ? delta / length : Vec3(0.0f);
  TweenManager& tweens = scene().tweens();
  // With the arrow exactly at the plane's position there is no direction to look in, so this turn
  // is skipped and the move below only lifts the plane.
  if (length > 0.00001f) tweens.Rotate(tr, Math::LookRotation(dir, Math::Up), rotateDuration);
  tweens.LocalRotate(tr, Vec3(0.0f, 0.0f, spinAmount), rotateDuration, RotateMode::FastBeyond360)
      .SetEase(Ease::OutExpo);
  Ref<SimpleAirPlaneController> self(this);
  // The dodge goes 5 units toward the arrow and 2 up: an arrow straight ahead along z gives an
  // offset of (0, 2, 5). The shield is spent only when the move completes, so it still covers the
  // plane on the way.
  tweens.Move(tr, tr.position() + 5.0f * dir + Vec3(0.0f, 2.0f, 0.0f), moveDuration)
      .SetEase(moveEase)
      .OnComplete([self] {
        if (!self) return;
        self->isHavingShield = false;
        self->isAvoiding = false;
      });
}

void SimpleAirPlaneController::ShowPopUp() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (gm->CutSceneUI) gm->CutSceneUI->SetActive(false);
  if (gm->CrashPopUp) gm->CrashPopUp->SetActive(true);
}

void SimpleAirPlaneController::StoreIsBuildPlane(bool built) {
  if (KeyValueStore* store = scene().services().Get<KeyValueStore>()) StoredKeys::IsBuildPlane.Set(*store, built);
}

// The shared half of both recoveries. It restores the model, state, speed and sensors but leaves
// position, fuel and `planeIsDead` to the caller, so a plane that has only been through here still
// counts as dead.
void SimpleAirPlaneController::Revive(AirplaneState state) {
  // A popup still on its way belongs to the crash this ends.
  scene().scheduler().Cancel(popUpCall_);
  popUpCall_ = {};
  OnEnable();  // the renderers of the model as it is now (parts may have changed)
  airplaneState = state;
  SetThrottle(0.0f);
  currentSpeed = 0.0f;
  for (auto& m : planeRendrer)
    if (m) m->SetEnabled(true);
  if (ExplosionEffect) ExplosionEffect->SetActive(false);
  // Without a parent the local angles the callers set next are world angles.
  transform().SetParent(nullptr);
  // Contacts the wreck made belong to the crash this ends: left set, the first check of the
  // revived plane would crash it again at once, grace or not.
  for (auto& c : airPlaneColliders)
    if (c) c->collideSometing = false;
  // A landing the crash broke off is over: the runway no longer holds the plane to its height.
  if (Runway* r = currentRunway.Get()) r->AbandonLanding(this);
}

float SimpleAirPlaneController::ClearHeightAbove(const Vec3& spot) {
  // The first height from `spot` up, in steps, where nothing solid but the plane itself is
  // within a plane's length: a recovery is not put back inside a hill, a turbine or a balloon.
  constexpr float kClearRadius = 8.0f;
  constexpr float kStep = 10.0f;
  // Starting at height 60, the heights 60, 70 and so on up to 250 are tested. If all are blocked,
  // the result is 260, which has not been tested itself.
  constexpr int kTries = 20;
  Vec3 p = spot;
  for (int i = 0; i < kTries; ++i, p.y += kStep) {
    bool blocked = false;
    for (Collider* c : Physics::OverlapSphere(scene(), p, kClearRadius, kAllLayers, false)) {
      // The plane's own colliders share its root and would otherwise block every height.
      if (c->transform().root() == transform().root()) continue;
      blocked = true;
      break;
    }
    if (!blocked) return p.y;
  }
  Log::Warning("No clear space above ({:.0f}, {:.0f}, {:.0f}) for the recovered plane", spot.x, spot.y, spot.z);
  return p.y;
}

// Recovers the plane in the air above the place where it crashed, with a full tank and pointed at
// the shown arrow.
void SimpleAirPlaneController::ResetPlane() {
  crashTimer = 3;
  // A second recovery within three seconds starts the count afresh; the earlier call would
  // otherwise fire in the middle of the new one.
  scene().scheduler().Cancel(graceCall_);
  Ref<SimpleAirPlaneController> self(this);
  graceCall_ = scene().scheduler().Invoke(this, 3.0, [self] {
    if (self) self->ResetCrashTime();
  });
  Revive(AirplaneState::Flying);
  Transform& tr = transform();
  const Vec3 p = tr.position();
  // Only the height changes. The search starts at 60 however high or low the crash was.
  tr.SetPosition(Vec3(p.x, ClearHeightAbove(Vec3(p.x, 60.0f, p.z)), p.z));
  if (GameManager* gm = GameManager::Instance())
    if (GameObject* arrow = gm->ShownArrow()) {
      const Vec3 d = arrow->transform().position() - tr.position();
      // Normalizing a zero vector would give an invalid rotation, so a plane exactly at the arrow
      // keeps its heading.
      if (glm::length(d) > 0.00001f) tr.SetRotation(Math::LookRotation(glm::normalize(d), Math::Up));
    }
  currentFuel = maxFuel;
  planeIsDead = false;
  StoreIsBuildPlane(true);
  if (TutorialManager* t = TutorialManager::Instance()) t->SetBlend();
  // Revive closed the throttle and zeroed the speed, so the plane picks up from rest here instead
  // of sinking with the slider down.
  SetThrottle(1.0f);
  scene().scheduler().Invoke(this, 1.0, [self] {
    if (self) self->ResetbLEND();
  });
}

// Recovers the plane on the last runway it used, ready to take off. With no such runway it is
// revived where it lies, and the order is not touched.
void SimpleAirPlaneController::SetToLastRunway() {
  Revive(AirplaneState::Takeoff);
  Runway* last = priviousRunWAY.Get();
  if (last && last->d) last->d->Default = true;
  Transform& tr = transform();
  if (last && last->landingfinalPos) tr.SetPosition(last->landingfinalPos->position());
  const Vec3 e = tr.localEulerAngles();
  // Only the heading is replaced; pitch and roll stay as the crash left them.
  tr.SetLocalEulerAngles(Vec3(e.x, -90.0f, e.z));
  currentFuel = maxFuel;
  planeIsDead = false;
  StoreIsBuildPlane(true);
  if (TutorialManager* t = TutorialManager::Instance()) t->SetBlend();
  if (last && RequestIsPresent()) {
    AirportRequestHandler* h = AirportRequestHandler::Instance();
    // Only the order's own airport takes the cargo: put back anywhere else (a rebuild at the
    // pick-up airport) the hold keeps what it carries, and the order stays open.
    if (h->requests && h->requests->id == last->runwayName) h->FullyServed();
    // The request is tested again because serving the order just above may have changed or removed
    // it.
    if (h->requestGenerated && h->IsRequestComplete() && h->requests && h->requests->id == last->runwayName) {
      last->RefreshPanelInventoryItems();
      if (GameManager* gm = GameManager::Instance()) gm->IsAutoLanding = false;
    }
  }
  Ref<SimpleAirPlaneController> self(this);
  // The runway is held by a Ref, not by the raw pointer, because it may be gone when the call runs
  // a second later.
  Ref<Runway> lastRef(last);
  scene().scheduler().Invoke(this, 1.0, [self, lastRef] {
    if (self) self->ResetbLEND();
    // Set again after the blend has been reset, so the runway's `d` has the last word.
    if (Runway* r = lastRef.Get(); r && r->d) r->d->Default = true;
  });
}

void SimpleAirPlaneController::ResetbLEND() {
  if (TutorialManager* t = TutorialManager::Instance()) t->ResetBlendToDefault();
}

// ---- air brakes ----

void SimpleAirPlaneController::AirBrakes() {
  airBrakesUntil_ = time().time + kAirBrakeSeconds;
  scene().scheduler().Start(this, AirBrakeSequence());
}

// The speed falls in a straight line from its value at the start: from 40 it is 20 at half time.
// Each step is worked out from that first value, so speed gained in between is overwritten, not
// added.
Co SimpleAirPlaneController::AirBrakeSequence() {
  const float initial = currentSpeed;
  float elapsed = 0.0f;
  while (elapsed < kAirBrakeSeconds && currentSpeed > 0.0f) {
    elapsed += time().deltaTime;
    currentSpeed = Math::Lerp(initial, 0.0f, elapsed / kAirBrakeSeconds);
    co_await NextFrame();
  }
  // Whichever condition ended the loop, the plane is left at exactly zero, not at a small
  // remainder.
  currentSpeed = 0.0f;
}

// ---- registry ----

namespace {

// The plane's parts, fuel, motion and the player's input, as the driver reads them.
void ReflectSimpleAirPlaneControllerState(Reflector<SimpleAirPlaneController>& r) {
  // The string is the name a reader of the registry asks for. Renaming a member does not require
  // changing it, but changing the string changes what outside readers find, odd spellings
  // included.
  r.Field("mask", &SimpleAirPlaneController::mask);
  r.Field("Mycam", &SimpleAirPlaneController::Mycam);
  r.Field("isHavingShield", &SimpleAirPlaneController::isHavingShield);
  r.Field("ExplosionEffect", &SimpleAirPlaneController::ExplosionEffect);
  r.Field("airplanModle", &SimpleAirPlaneController::airplanModle);
  r.Field("planeRendrer", &SimpleAirPlaneController::planeRendrer);
  r.Field("gravityMultiplier", &SimpleAirPlaneController::gravityMultiplier);
  r.Field("maxFuel", &SimpleAirPlaneController::maxFuel);
  r.Field("currentFuel", &SimpleAirPlaneController::currentFuel);
  r.Field("fuelConsumptionRate", &SimpleAirPlaneController::fuelConsumptionRate);
  r.Field("maxPitchAngle", &SimpleAirPlaneController::maxPitchAngle);
  r.Field("maxRollAngle", &SimpleAirPlaneController::maxRollAngle);
  r.Field("airPlaneColliders", &SimpleAirPlaneController::airPlaneColliders);
  r.Field("maxSpeed", &SimpleAirPlaneController::maxSpeed);
  r.Field("speedMultiplier", &SimpleAirPlaneController::speedMultiplier);
  r.Field("currentYawSpeed", &SimpleAirPlaneController::currentYawSpeed);
  r.Field("currentPitchSpeed", &SimpleAirPlaneController::currentPitchSpeed);
  r.Field("currentRollSpeed", &SimpleAirPlaneController::currentRollSpeed);
  r.Field("currentSpeed", &SimpleAirPlaneController::currentSpeed);
  r.Field("currentEngineLightIntensity", &SimpleAirPlaneController::currentEngineLightIntensity);
  r.Field("currentEngineSoundPitch", &SimpleAirPlaneController::currentEngineSoundPitch);
  r.Field("planeIsDead", &SimpleAirPlaneController::planeIsDead);
  r.Field("rb", &SimpleAirPlaneController::rb);
  r.Field("currentRunway", &SimpleAirPlaneController::currentRunway);
  r.Field("RunWayLayer", &SimpleAirPlaneController::RunWayLayer);
  r.Field("inputH", &SimpleAirPlaneController::inputH);
  r.Field("inputV", &SimpleAirPlaneController::inputV);
  r.Field("inputTurbo", &SimpleAirPlaneController::inputTurbo);
  r.Field("inputYawLeft", &SimpleAirPlaneController::inputYawLeft);
  r.Field("inputYawRight", &SimpleAirPlaneController::inputYawRight);
  r.Field("airplaneState", &SimpleAirPlaneController::airplaneState);
}

// How it flies, sounds and shines, and the crash and landing moves, in the order they are listed.
void ReflectSimpleAirPlaneControllerTuning(Reflector<SimpleAirPlaneController>& r) {
  r.Field("trailThickness", &SimpleAirPlaneController::trailThickness);
  r.Field("wingTrailEffects", &SimpleAirPlaneController::wingTrailEffects);
  r.Field("yawSpeed", &SimpleAirPlaneController::yawSpeed);
  r.Field("pitchSpeed", &SimpleAirPlaneController::pitchSpeed);
  r.Field("rollSpeed", &SimpleAirPlaneController::rollSpeed);
  r.Field("yawTurboMultiplier", &SimpleAirPlaneController::yawTurboMultiplier);
  r.Field("pitchTurboMultiplier", &SimpleAirPlaneController::pitchTurboMultiplier);
  r.Field("rollTurboMultiplier", &SimpleAirPlaneController::rollTurboMultiplier);
  r.Field("defaultSpeed", &SimpleAirPlaneController::defaultSpeed);
  r.Field("turboSpeed", &SimpleAirPlaneController::turboSpeed);
  r.Field("accelerating", &SimpleAirPlaneController::accelerating);
  r.Field("deaccelerating", &SimpleAirPlaneController::deaccelerating);
  r.Field("turboHeatingSpeed", &SimpleAirPlaneController::turboHeatingSpeed);
  r.Field("turboCooldownSpeed", &SimpleAirPlaneController::turboCooldownSpeed);
  r.Field("turboHeat", &SimpleAirPlaneController::turboHeat);
  r.Field("turboOverheatOver", &SimpleAirPlaneController::turboOverheatOver);
  r.Field("turboOverheat", &SimpleAirPlaneController::turboOverheat);
  r.Field("sidewaysMovement", &SimpleAirPlaneController::sidewaysMovement);
  r.Field("sidewaysMovementXRot", &SimpleAirPlaneController::sidewaysMovementXRot);
  r.Field("sidewaysMovementYRot", &SimpleAirPlaneController::sidewaysMovementYRot);
  r.Field("sidewaysMovementYPos", &SimpleAirPlaneController::sidewaysMovementYPos);
  r.Field("engineSoundSource", &SimpleAirPlaneController::engineSoundSource);
  r.Field("maxEngineSound", &SimpleAirPlaneController::maxEngineSound);
  r.Field("defaultSoundPitch", &SimpleAirPlaneController::defaultSoundPitch);
  r.Field("turboSoundPitch", &SimpleAirPlaneController::turboSoundPitch);
  r.Field("propelSpeedMultiplier", &SimpleAirPlaneController::propelSpeedMultiplier);
  r.Field("propellers", &SimpleAirPlaneController::propellers);
  r.Field("turbineLightDefault", &SimpleAirPlaneController::turbineLightDefault);
  r.Field("turbineLightTurbo", &SimpleAirPlaneController::turbineLightTurbo);
  r.Field("turbineLights", &SimpleAirPlaneController::turbineLights);
  r.Field("crashCollidersRoot", &SimpleAirPlaneController::crashCollidersRoot);
  r.Field("takeoffLenght", &SimpleAirPlaneController::takeoffLenght);
  r.Field("priviousRunWAY", &SimpleAirPlaneController::priviousRunWAY);
  r.Field("crashTimer", &SimpleAirPlaneController::crashTimer);
  r.Field("stopAllRotation", &SimpleAirPlaneController::stopAllRotation);
  r.Field("oneTime", &SimpleAirPlaneController::oneTime);
  r.Field("moveDuration", &SimpleAirPlaneController::moveDuration);
  r.Field("rotateDuration", &SimpleAirPlaneController::rotateDuration);
  r.Field("spinAmount", &SimpleAirPlaneController::spinAmount);
  r.Field("moveEase", &SimpleAirPlaneController::moveEase);
  r.Field("isAvoiding", &SimpleAirPlaneController::isAvoiding);
  r.Field("lastCrashTime", &SimpleAirPlaneController::lastCrashTime);
  r.Field("joystick", &SimpleAirPlaneController::joystick);
  r.Field("throttleSlider", &SimpleAirPlaneController::throttleSlider);
  r.Field("throttleInput", &SimpleAirPlaneController::throttleInput);
}

}  // namespace

void SimpleAirPlaneController::Reflect(Reflector<SimpleAirPlaneController>& r) {
  // State goes in first, then tuning, then the operations, so the fields keep the order of the two
  // lists above.
  ReflectSimpleAirPlaneControllerState(r);
  ReflectSimpleAirPlaneControllerTuning(r);

  r.Op("MapValue", &SimpleAirPlaneController::MapValue);
  r.Op("PercentToMaxSpeed", &SimpleAirPlaneController::PercentToMaxSpeed);
  r.Op("CurrentSpeed", &SimpleAirPlaneController::CurrentSpeed);
  r.Op("PlaneIsDead", &SimpleAirPlaneController::PlaneIsDead);
  r.Op("UsingTurbo", &SimpleAirPlaneController::UsingTurbo);
  r.Op("TurboHeatValue", &SimpleAirPlaneController::TurboHeatValue);
  r.Op("TurboOverheating", &SimpleAirPlaneController::TurboOverheating);
  r.Op("ChangeSpeedMultiplier", &SimpleAirPlaneController::ChangeSpeedMultiplier);
  r.Op("ActiveDeactiveTurbo", &SimpleAirPlaneController::ActiveDeactiveTurbo);
  r.Op("AirBrakes", &SimpleAirPlaneController::AirBrakes);
  r.Op("AddLandingRunway", &SimpleAirPlaneController::AddLandingRunway);
  // Calling this by name has the same side effect as the flight step's own call: it clears the
  // sensors, and the plane will not see that contact again.
  r.Op("HitSometing", &SimpleAirPlaneController::HitSometing);
  // A crash triggered by name passes the same guards as a real one, so a shield, a recent dodge or
  // an already dead plane can keep it from happening.
  r.Op("Crash", &SimpleAirPlaneController::Crash);
  r.Op("AvoidCrash", &SimpleAirPlaneController::AvoidCrash);
  r.Op("ShowPopUp", &SimpleAirPlaneController::ShowPopUp);
  r.Op("ResetPlane", &SimpleAirPlaneController::ResetPlane);
  r.Op("SetToLastRunway", &SimpleAirPlaneController::SetToLastRunway);
  r.Op("ResetCrashTime", &SimpleAirPlaneController::ResetCrashTime);
  r.Op("ResetbLEND", &SimpleAirPlaneController::ResetbLEND);
}

}  // namespace sky
