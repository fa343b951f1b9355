/*
 * Polls one runway every frame and turns its state into a status text.
 */
#include "game/flight/RunwayUIManager.h"

#include "engine/ui/Text.h"
#include "game/flight/Runway.h"

namespace sky {

void RunwayUIManager::Update() {
  const char* status = "";
  if (runway) {
    // The first true test wins, so landing takes precedence over landed, and landed over taking
    // off. An unset runway skips all three.
    if (runway->AirplaneIsLanding())
      status = "Airplane is landing";
    else if (runway->AirplaneLandingCompleted())
      status = "Press space to launch";
    else if (runway->AriplaneIsTakingOff())
      status = "Airplane is taking off";
  }
  if (debugText) debugText->text = status;
  if (uiContent) uiContent->SetActive(status[0] != '\0');
}

void RunwayUIManager::Reflect(Reflector<RunwayUIManager>& r) {
  r.Field("runway", &RunwayUIManager::runway);
  r.Field("debugText", &RunwayUIManager::debugText);
  r.Field("uiContent", &RunwayUIManager::uiContent);
}

}  // namespace sky
