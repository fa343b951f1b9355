// TURBO and BRAKE tell the player whether they are on: the button is lit and its lamp glows
// while the switch acts, and the air brakes have their own icon (bars with a "slow down"
// chevron), not the two bars of a pause button.
#include "DrivenRun.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprites.h"
#include "game/scene/AirportBuilder.h"

namespace sky {
namespace {

struct Switches : test::DrivenRun {
  Switches() { LeaveTheFirstRun(); }
  HudSwitchLight* Light(const std::string& button) {
    GameObject* b = session->scene().Find("Canvas/Flight/" + button);
    EXPECT_NE(b, nullptr) << button;
    return b ? b->GetComponent<HudSwitchLight>() : nullptr;
  }
  // Lit: the on fill and the lamp's on colour, as drawn.
  bool Lit(const std::string& button) {
    HudSwitchLight* l = Light(button);
    if (!l || !l->fill || !l->lamp) return false;
    const bool fillOn = l->fill->color == l->fillOn;
    EXPECT_EQ(fillOn, l->lamp->color == l->lampOn) << button << ": the fill and the lamp disagree";
    EXPECT_NE(l->fillOn, l->fillOff) << button;
    return fillOn;
  }
};

TEST(HudSwitches, TurboIsLitWhileOn) {
  Switches s;
  s.TakeOff("take-off");
  EXPECT_FALSE(s.Lit("TurboBtn"));
  s.Press("turbo on", "Canvas/Flight/TurboBtn");
  s.Frames("turbo on", 1);
  EXPECT_TRUE(s.Lit("TurboBtn"));
  EXPECT_FALSE(s.Lit("AirBrakesBtn"));
  s.Press("turbo off", "Canvas/Flight/TurboBtn");
  s.Frames("turbo off", 1);
  EXPECT_FALSE(s.Lit("TurboBtn"));
}

TEST(HudSwitches, TheBrakesAreLitWhileTheySlowThePlane) {
  Switches s;
  s.TakeOff("take-off");
  EXPECT_FALSE(s.Lit("AirBrakesBtn"));
  s.Press("brakes", "Canvas/Flight/AirBrakesBtn");
  s.Advance("braking", 0.5);
  EXPECT_TRUE(s.Lit("AirBrakesBtn"));
  s.Advance("stopped braking", 2.0);
  EXPECT_FALSE(s.Lit("AirBrakesBtn"));
}

TEST(HudSwitches, TheBrakesHaveTheirOwnIcon) {
  Switches s;
  GameObject* icon = s.session->scene().Find("Canvas/Flight/AirBrakesBtn/Icon");
  ASSERT_NE(icon, nullptr);
  const std::string name = icon->GetComponent<Image>()->sprite;
  EXPECT_NE(name, ShapeSprites::kIconBrakes) << "the two bars of a pause button";
  const Sprite* sprite = Sprites::Find(name);
  ASSERT_NE(sprite, nullptr) << name;
  // Two bars leave the middle column empty; the chevron between them paints it.
  const std::vector<uint8_t> pixels = sprite->Pixels();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(sprite->width * sprite->height * 4));
  int painted = 0;
  const int x = sprite->width / 2;
  for (int y = 0; y < sprite->height; ++y)
    if (pixels[static_cast<size_t>((y * sprite->width + x) * 4 + 3)] > 128) ++painted;
  EXPECT_GT(painted, sprite->height / 10) << "nothing between the bars";
}

}  // namespace
}  // namespace sky
