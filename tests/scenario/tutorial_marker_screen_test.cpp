// What the tutorial points with and the hints the player reads stay in view: the ring and hand
// inside the screen at every step, and the airport name banner clear of the hint bar, on the
// desktop's window and on phone shapes (landscape and portrait). A control at an edge (the
// first catalogue tile at the bottom, the throttle at the right) gets its ring pushed in and
// its hand on the free side.
#include "tutorial_fixture.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/flow/TutorialManager.h"

#include <algorithm>

namespace sky {
namespace {

using test::TutorialRun;

struct ScreenShape {
  const char* name;
  float width, height;
  bool leftHanded = false;  // the flight controls mirrored: the throttle at the left edge
};

void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

class TutorialMarkerOnScreen : public ::testing::TestWithParam<ScreenShape> {};

// Every shown marker's ring, and its hand in any turn (a square of its longer side about its
// centre), lie within the screen.
void ExpectMarkerInside(TutorialRun& r, const std::string& checkpoint) {
  r.Advance(checkpoint + " (marker settles)", 0.3);
  const Vec2 screen = r.session->scene().System<Screen>().size();
  TutorialManager* tm = TutorialManager::Instance();
  ASSERT_NE(tm, nullptr);
  GameObject* marker = tm->lastHeighLighter.Get();
  ASSERT_TRUE(marker && marker->activeInHierarchy()) << checkpoint << ": no marker shown";
  const Rect ring = marker->GetComponent<RectTransform>()->ScreenRect();
  constexpr float kPixel = 1.0f;
  EXPECT_GE(ring.x, -kPixel) << checkpoint << ": ring off the left";
  EXPECT_GE(ring.y, -kPixel) << checkpoint << ": ring off the bottom";
  EXPECT_LE(ring.x + ring.width, screen.x + kPixel) << checkpoint << ": ring off the right";
  EXPECT_LE(ring.y + ring.height, screen.y + kPixel) << checkpoint << ": ring off the top";
  RectTransform* hand = nullptr;
  for (Transform* c : marker->transform().children())
    if (c->gameObject().name == "Hand") hand = c->gameObject().GetComponent<RectTransform>();
  ASSERT_NE(hand, nullptr) << checkpoint;
  const Rect h = hand->ScreenRect();
  const float reach = std::max(h.width, h.height) * 0.5f;
  const Vec2 c = h.center();
  EXPECT_GE(c.x - reach, -kPixel) << checkpoint << ": hand off the left";
  EXPECT_GE(c.y - reach, -kPixel) << checkpoint << ": hand off the bottom";
  EXPECT_LE(c.x + reach, screen.x + kPixel) << checkpoint << ": hand off the right";
  EXPECT_LE(c.y + reach, screen.y + kPixel) << checkpoint << ": hand off the top";
}

TEST_P(TutorialMarkerOnScreen, RingAndHandStayInside) {
  const ScreenShape shape = GetParam();
  TutorialRun r;
  r.session->scene().System<Screen>().SetSize(shape.width, shape.height);
  if (shape.leftHanded) r.Do("left hand", R"({"cmd":"call","target":"PlayerSettings.ToggleLeftHanded"})");
  r.Advance("start", 0.3);
  ExpectMarkerInside(r, "plane list");
  r.PressWhenReady("plane list", "Canvas/EditPanel/PlaneSelection/Roster/Roster_Skipper", 5.0);
  ExpectMarkerInside(r, "first part button");
  r.Press("body", "Canvas/EditPanel/Kinds/body/Button");
  r.Advance("tiles", 0.1);
  ExpectMarkerInside(r, "first tile to buy");
  r.Press("buy", "Canvas/EditPanel/Catalogue/Tiles/Tile0");
  r.Advance("the list settles", 0.4);
  ExpectMarkerInside(r, "first tile to mount");
  for (size_t i = 0; i < std::size(test::kBuildSteps); ++i) {
    const std::string k = test::kBuildSteps[i].kind;
    if (i > 0) {
      r.Press(k, "Canvas/EditPanel/Kinds/" + k + "/Button");
      r.Advance(k + ": tiles", 0.1);
      if (k == "Propeller") r.CloseTheInterstitial();
      r.Press(k + ": buy", "Canvas/EditPanel/Catalogue/Tiles/Tile0");
      r.Advance(k + ": the list settles", 0.4);
    }
    r.PressWhenReady(k + ": mount", "Canvas/EditPanel/Catalogue/Tiles/Tile0", 2.0);
    r.AdvanceUntil(k + ": mounted", "TemplateObject.MountInProgress", false, 8.0);
  }
  r.PressField("ready", "PlanEditManager.DoneBtn");
  r.AdvanceUntil("launched", "GameManager.EditCamera.activeSelf", false, 5.0);
  ExpectMarkerInside(r, "throttle");
  r.Slider("throttle", "SimpleAirPlaneController.throttleSlider", 0.5f);
  ExpectMarkerInside(r, "joystick");
}

// An airport's name banner, at its largest in the middle of its flight, leaves the hint bar
// free: both say something the player must read.
TEST_P(TutorialMarkerOnScreen, TheNameBannerLeavesTheHintBarFree) {
  const ScreenShape shape = GetParam();
  TutorialRun r;
  r.session->scene().System<Screen>().SetSize(shape.width, shape.height);
  r.Advance("start", 0.3);
  r.Do("hint", R"({"cmd":"call","target":"TutorialManager.ShowInstruction","args":["Fly To Hospital"]})");
  r.Do("banner", R"({"cmd":"call","target":"PortNameAnim.PlayAnimation1","args":["Hospital"]})");
  r.Advance("banner in the middle", 1.5);
  TutorialManager* tm = TutorialManager::Instance();
  ASSERT_TRUE(tm && tm->Instruction && tm->Instruction->activeInHierarchy());
  const Rect hint = tm->Instruction->GetComponent<RectTransform>()->ScreenRect();
  GameObject* banner = r.session->scene().Find("Canvas/PortBanner/Panel", true);
  ASSERT_NE(banner, nullptr);
  const Rect b = banner->GetComponent<RectTransform>()->ScreenRect();
  const bool overlap =
      b.x < hint.x + hint.width && hint.x < b.x + b.width && b.y < hint.y + hint.height && hint.y < b.y + b.height;
  EXPECT_FALSE(overlap) << "banner " << b.x << "," << b.y << " " << b.width << "x" << b.height << " over the hint bar "
                        << hint.x << "," << hint.y << " " << hint.width << "x" << hint.height;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialMarkerOnScreen,
                         ::testing::Values(ScreenShape{"Desktop1280x720", 1280.0f, 720.0f},
                                           ScreenShape{"PhoneLandscape2340x1080", 2340.0f, 1080.0f},
                                           ScreenShape{"PhonePortrait1080x2340", 1080.0f, 2340.0f},
                                           ScreenShape{"SmallPhone640x360", 640.0f, 360.0f},
                                           ScreenShape{"LeftHandedDesktop1280x720", 1280.0f, 720.0f, true},
                                           ScreenShape{"LeftHandedPhonePortrait1080x2340", 1080.0f, 2340.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
