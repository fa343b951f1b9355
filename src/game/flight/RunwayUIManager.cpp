#include "game/flight/RunwayUIManager.h"

#include "game/core/Strings.h"

#include "engine/ui/Text.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"

namespace sky {
namespace {

// The hangar is a screen of its own: no runway's status belongs over it.
bool InTheHangar() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->EditCamera && gm->EditCamera->activeSelf();
}

}  // namespace

void RunwayUIManager::Update() {
  std::string status;
  if (runway && !InTheHangar()) {
    if (runway->AirplaneIsLanding())
      status = Strings::Text("hud.status.landing");
    else if (runway->AirplaneLandingCompleted())
      // The throttle is what starts the take-off roll, on every control scheme.
      status = Strings::Text("hud.status.raiseThrottle");
    else if (runway->AriplaneIsTakingOff())
      status = Strings::Text("hud.status.takingOff");
  }
  if (debugText) debugText->text = status;
  if (uiContent) uiContent->SetActive(!status.empty());
}

void RunwayUIManager::Reflect(Reflector<RunwayUIManager>& r) {
  r.Field("runway", &RunwayUIManager::runway);
  r.Field("debugText", &RunwayUIManager::debugText);
  r.Field("uiContent", &RunwayUIManager::uiContent);
}

}  // namespace sky
