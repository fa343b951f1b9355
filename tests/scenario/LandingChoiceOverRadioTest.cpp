// On an upright phone the radio's message and the approach's landing choice share the middle
// of the screen: the choice, which the player must answer now, is drawn over the message.
#include "DrivenRun.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

TEST(LandingChoiceOverRadio, TheChoiceIsDrawnOverTheRadiosMessage) {
  AppOptions phone;
  phone.sceneName = "islands";
  phone.windowWidth = 720;
  phone.windowHeight = 1280;
  DrivenRun run(phone);
  run.LeaveTheFirstRun();
  run.Advance("flying", 0.5);
  Scene& scene = run.session->scene();
  for (const char* path : {"Canvas/LandingPopUp", "Canvas/Radio"}) {
    GameObject* go = scene.Find(path, true);
    ASSERT_NE(go, nullptr) << path;
    go->SetActive(true);
  }
  // The tutorial lifts its hint panels, the radio among them, to the top of the canvas: the
  // choice stays over it whatever the order of the canvas's children.
  scene.Find("Canvas/Radio", true)->transform().SetAsLastSibling();
  run.Frames("both shown", 2);
  const Json screen = run.Do("both shown", R"({"cmd":"screen"})");
  int choicePanel = -1, radioPanel = -1;
  for (size_t i = 0; i < screen["panels"].size(); ++i) {
    const std::string path = screen["panels"][i]["path"].get<std::string>();
    if (path == "Canvas/LandingPopUp") choicePanel = static_cast<int>(i);
    if (path == "Canvas/Radio") radioPanel = static_cast<int>(i);
  }
  ASSERT_GE(choicePanel, 0) << screen["panels"].dump();
  ASSERT_GE(radioPanel, 0) << screen["panels"].dump();
  long long firstOfChoice = -1, lastOfRadio = -1;
  for (const char* kind : {"controls", "texts", "images"})
    for (const Json& e : screen[kind]) {
      const long long order = e["order"].get<long long>();
      if (e["panel"] == choicePanel && (firstOfChoice < 0 || order < firstOfChoice)) firstOfChoice = order;
      if (e["panel"] == radioPanel) lastOfRadio = std::max(lastOfRadio, order);
    }
  ASSERT_GE(firstOfChoice, 0);
  ASSERT_GE(lastOfRadio, 0);
  EXPECT_GT(firstOfChoice, lastOfRadio) << "the radio's message is drawn over the landing choice";
}

}  // namespace
}  // namespace sky::test
