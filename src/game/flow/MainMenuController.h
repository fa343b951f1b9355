#pragma once
// The start scene's menu: Play shows the loading screen, fills its bar over two seconds and
// then loads the game scene; Quit ends the application.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace sky {

class MainMenuController : public Component {
  SKY_COMPONENT(MainMenuController)

  static constexpr float kLoadingTime = 2.0f;
  static constexpr int kGameSceneIndex = 1;

  Ref<Image> progressBar;
  Ref<Text> progressText;
  Ref<GameObject> mainMenu;
  Ref<GameObject> Logo;

  void OnClickPlay();
  void OnQuit();

  // "57%" for a fill of 0.579: the percentage cut towards zero.
  static std::string PercentText(float fill);

  static void Reflect(Reflector<MainMenuController>& r);

 private:
  bool loading_ = false;
};

}  // namespace sky
