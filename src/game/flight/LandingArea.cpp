/*
 * Registers an arriving plane with its runway and runs the airport banner and landing hints around
 * it. The plane's controller brings up hints and banner, while a sensor component on the entering
 * object triggers the registration that Runway::Update then acts on. The tutorial, an automatic
 * landing and the guide's Default flag each hold back part of this, through early returns.
 */
#include "game/flight/LandingArea.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "game/cargo/PortNameAnim.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneCollider.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

namespace sky {
namespace {

// The landing hints show everywhere outside the tutorial, and only at its pick-up in it.
void ShowLandingHints(const Runway* runway) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // In the tutorial a missing runway counts as not being the pick-up, so no hints appear.
  if (TutorialManager::IsRunning() && !(runway && runway->tutorialRole == TutorialRole::Pickup)) return;
  for (auto& o : gm->airpotLandUi)
    if (o) o->SetActive(true);
}

// The game manager's banner, or else the scene's one PortNameAnim; a scene without one shows
// no banner.
PortNameAnim* Banner(Scene& scene) {
  if (GameManager* gm = GameManager::Instance(); gm && gm->PortNameAnim) return gm->PortNameAnim.Get();
  return scene.FindObjectOfType<PortNameAnim>(true);
}

void PlayBanner(Scene& scene, const std::string& text) {
  PortNameAnim* banner = Banner(scene);
  if (!banner) return;
  // HideBanner switches the whole object off, so it has to be active again before it plays.
  banner->gameObject().SetActive(true);
  banner->PlayAnimation(text);
}

void HideBanner(Scene& scene) {
  if (PortNameAnim* banner = Banner(scene)) banner->gameObject().SetActive(false);
}

}  // namespace

void LandingArea::OnTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  if (SimpleAirPlaneController* plane = go.GetComponent<SimpleAirPlaneController>()) {
    if (!plane->planeIsDead) ShowLandingHints(runway.Get());
    // oldRunway is shared by the areas, so coming back to the same airport stays silent: entries
    // at A, A, B, A play the banner at the first, third and fourth. With Default set the name is
    // not stored, and the banner remains due for a later entry.
    if (runway && runway->runwayName != oldRunway) {
      if (decreaseThrotal && decreaseThrotal->Default) return;
      oldRunway = runway->runwayName;
      PlayBanner(scene(), runway->nameOfAirport);
    }
  }
  GameManager* gm = GameManager::Instance();
  SimpleAirPlaneCollider* sensor = go.GetComponent<SimpleAirPlaneCollider>();
  if (TutorialManager::IsRunning() || (gm && gm->IsAutoLanding) || !sensor ||
      (decreaseThrotal && decreaseThrotal->Default))
    return;
  if (!runway || !sensor->controller) return;
  runway->landingAirplaneController = sensor->controller;
  sensor->controller->AddLandingRunway(runway.Get());
}

void LandingArea::OnTriggerStay(Collider& other) {
  SimpleAirPlaneController* plane = other.gameObject().GetComponent<SimpleAirPlaneController>();
  if (plane && !plane->planeIsDead) ShowLandingHints(runway.Get());
}

void LandingArea::OnTriggerExit(Collider& other) {
  GameManager* gm = GameManager::Instance();
  // During an automatic landing the plane may leave this volume; clearing the runway's plane then
  // would leave CompleteLanding with nothing to land.
  if (gm && gm->IsAutoLanding) return;
  GameObject& go = other.gameObject();
  if (go.GetComponent<SimpleAirPlaneCollider>() && runway) runway->landingAirplaneController = nullptr;
  if (go.GetComponent<SimpleAirPlaneController>()) {
    HideBanner(scene());
    if (gm)
      for (auto& o : gm->airpotLandUi)
        if (o) o->SetActive(false);
  }
}

void LandingArea::Reflect(Reflector<LandingArea>& r) {
  r.Field("runway", &LandingArea::runway);
  r.Field("decreaseThrotal", &LandingArea::decreaseThrotal);
  r.Property<RunWayName>(
      "oldRunway", [](LandingArea&) { return LandingArea::oldRunway; },
      [](LandingArea&, const RunWayName& v) { LandingArea::oldRunway = v; });
}

}  // namespace sky
