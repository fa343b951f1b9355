// The on-screen stick: drag deflection clamped to the unit circle, the dead zone, release,
// held deflections and the handle.
#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"

namespace sky::test {
namespace {

// Drives a stick through touches, direct pointer calls and SetInput, then reads back its
// deflection and the offset of its handle. The fixture builds the stick in a UI scene, and Frame
// carries pending input to it. A touch therefore needs a Frame before its effect is read, while
// OnPointerDown, OnDrag and SetInput are read back at once.
class JoystickTest : public UiScene {
 protected:
  JoystickTest() {
    Image* bg = Picture("Stick", nullptr, {200, 200}, {200, 200});  // radius 100 px around (200, 200)
    stick = bg->gameObject().AddComponent<Joystick>();
    RectTransform* knob = Element("Handle", &bg->transform(), {0, 0}, {50, 50});
    // Centre anchors make anchoredPosition an offset from the stick's centre, so Handle() reads as
    // deflection times the 100 px radius.
    knob->anchorMin = knob->anchorMax = Vec2(0.5f);
    knob->gameObject().GetComponent<RectTransform>()->anchoredPosition = Vec2(0.0f);
    stick->handle = knob;
  }
  void Frame() {
    scene.Tick(1.0f / 60);
    // The input frame ends after the tick, once the UI has had its chance to read the touches.
    scene.System<Input>().EndFrame();
  }
  Vec2 Handle() const { return stick->handle->anchoredPosition; }
  Joystick* stick;
};

TEST_F(JoystickTest, DragDeflectsWithinTheUnitCircleAndReleaseRecentres) {
  Input& in = scene.System<Input>();
  in.BeginTouch(0, {250, 200});
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-5f);
  EXPECT_NEAR(Handle().x, 50.0f, 1e-4f);

  in.MoveTouch(0, {200 + 300, 200 + 400});  // far outside: direction kept, length 1
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
  EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-5f);
  EXPECT_NEAR(Handle().y, 80.0f, 1e-4f);

  in.EndTouch(0);
  Frame();
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  EXPECT_EQ(Handle(), Vec2(0.0f));
}

TEST_F(JoystickTest, DeadZoneReadsZero) {
  stick->deadZone = 0.2f;
  // The offset (10, 10) is 0.14 of the radius long, inside the 0.2 zone.
  stick->OnPointerDown({210, 210});
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  // 50 px down is half the radius. The result stays -0.5 and is not rescaled from the zone's edge,
  // which would give -0.375.
  stick->OnDrag({200, 150});
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-5f);
}

TEST_F(JoystickTest, SetInputHoldsUntilChangedAndResetClears) {
  stick->SetInput(3.0f, 4.0f);
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-5f);
  EXPECT_NEAR(Handle().x, 60.0f, 1e-4f);
  stick->SetInput(-0.25f, 0.0f);
  EXPECT_NEAR(stick->Horizontal(), -0.25f, 1e-5f);
  stick->SetInput(std::nanf(""), 1.0f);  // garbage recentres rather than poisoning the controls
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  stick->SetInput(0.3f, 0.3f);
  stick->ResetInput();
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  EXPECT_EQ(Handle(), Vec2(0.0f));
}

TEST_F(JoystickTest, SwitchingTheEventSystemOffReleasesAHeldStick) {
  Input& in = scene.System<Input>();
  in.BeginTouch(0, {280, 200});
  Frame();
  EXPECT_GT(stick->Horizontal(), 0.5f);
  // No Frame follows, so the release has to show without waiting for a tick.
  events->SetEnabled(false);
  EXPECT_EQ(stick->Direction(), Vec2(0.0f));
  EXPECT_FALSE(stick->dragging());
}

}  // namespace
}  // namespace sky::test
