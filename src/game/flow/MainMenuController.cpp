/*
 * Runs the start menu's two buttons. Play swaps the menu for the logo object, then one tween moves
 * the bar, its update callback writes the percentage, and its completion callback asks the
 * SceneLoader for the game scene. The bar is a timed animation, not a measure of loading: the load
 * is requested only once it is full.
 */
#include "game/flow/MainMenuController.h"

#include "game/core/Strings.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/SceneLoader.h"
#include "game/services/AdsRespnseHandle.h"

#include <cmath>

namespace sky {

std::string MainMenuController::PercentText(float fill) {
  // Clamping first keeps the result within 0 to 100. Cutting rather than rounding means 0.999
  // gives 99, so 100 appears only at a full bar.
  const int percent = static_cast<int>(std::trunc(Math::Clamp01(fill) * 100.0f));
  return Strings::Format("front.menu.percent", {{"percent", Strings::Number(percent)}});
}

void MainMenuController::OnClickPlay() {
  // A second tap while the bar fills would start a second load.
  if (loading_) return;
  loading_ = true;
  // An interstitial at once, if the scene has the ad manager.
  if (AdsRespnseHandle* ads = AdsRespnseHandle::Instance()) ads->ShowADWithoutInterval();
  if (GameObject* menu = mainMenu.Get()) menu->SetActive(false);
  if (GameObject* logo = Logo.Get()) logo->SetActive(true);
  Image* bar = progressBar.Get();
  Ref<MainMenuController> self(this);
  // Shared by both paths below. It holds a Ref, looked up when it runs, because the menu may be
  // gone by then.
  auto load = [self] {
    if (MainMenuController* m = self.Get())
      if (!m->scene().System<SceneLoader>().LoadScene(kGameSceneIndex))
        Log::Error("MainMenuController: no game scene to load");
  };
  // With no bar there is no tween whose completion could start the load.
  if (!bar) {
    Log::Warning("MainMenuController: no progress bar; loading at once");
    load();
    return;
  }
  bar->SetFillAmount(0.0f);
  Ref<Image> barRef(bar);
  Ref<Text> textRef = progressText;
  UiTweens::FillAmount(*bar, 1.0f, kLoadingTime)
      .OnUpdate([barRef, textRef] {
        if (Image* b = barRef.Get())
          if (Text* t = textRef.Get()) t->text = PercentText(b->fillAmount);
      })
      .OnComplete(load);
}

void MainMenuController::OnQuit() { scene().System<SceneLoader>().Quit(); }

void MainMenuController::Reflect(Reflector<MainMenuController>& r) {
  r.Field("progressBar", &MainMenuController::progressBar);
  r.Field("progressText", &MainMenuController::progressText);
  r.Field("mainMenu", &MainMenuController::mainMenu);
  r.Field("Logo", &MainMenuController::Logo);
  r.Op("OnClickPlay", &MainMenuController::OnClickPlay);
  r.Op("OnQuit", &MainMenuController::OnQuit);
}

}  // namespace sky
