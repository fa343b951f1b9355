// Input edges live for exactly one frame; held states and touches carry over.
#include "engine/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace sky::test {
namespace {

// Feeds raw key, mouse and touch events into a scene's Input system and checks what its queries
// answer before and after EndFrame. Setters take effect at once, so an edge or a delta can be read
// in the frame that caused it. EndFrame then clears edges, motion and scroll but keeps held keys,
// held buttons, the pointer position and live touches. The order of setters, queries and EndFrame
// calls is therefore what these tests are about.
TEST(InputKeys, DownHeldUpAcrossFrames) {
  Scene scene;
  Input& in = scene.System<Input>();
  in.SetKey(Key::R, true);
  EXPECT_TRUE(in.GetKeyDown(Key::R));
  EXPECT_TRUE(in.GetKey(Key::R));
  in.SetKey(Key::R, true);  // a repeat is not a second press
  in.EndFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::R));
  EXPECT_TRUE(in.GetKey(Key::R));
  in.SetKey(Key::R, false);
  EXPECT_TRUE(in.GetKeyUp(Key::R));
  EXPECT_FALSE(in.GetKey(Key::R));
  in.EndFrame();
  EXPECT_FALSE(in.GetKeyUp(Key::R));

  // Pressed and released between two frames: both edges that frame, not held.
  in.SetKey(Key::Space, true);
  in.SetKey(Key::Space, false);
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  EXPECT_FALSE(in.GetKey(Key::Space));
  in.SetKey(Key::W, true);
  // ReleaseAll gives a held key its up edge, just as SetKey with false does, so code waiting for
  // the release still sees one.
  in.ReleaseAll();
  EXPECT_TRUE(in.GetKeyUp(Key::W));
  EXPECT_FALSE(in.anyKey());
}

TEST(InputKeys, KeyNamesRoundTrip) {
  Key k = Key::None;
  ASSERT_TRUE(EnumFromString("LeftShift", k));
  EXPECT_EQ(k, Key::LeftShift);
  EXPECT_EQ(EnumToString(Key::R), "R");
  EXPECT_FALSE(EnumFromString("Hyperspace", k));
}

TEST(InputMouse, ButtonsMotionAndScroll) {
  Scene scene;
  Input& in = scene.System<Input>();
  EXPECT_FALSE(in.mousePresent());
  in.SetPointerPosition({100, 100});  // first sighting moves nothing
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
  in.SetPointerPosition({130, 90});
  in.AddPointerMotion({10, 0});
  // Pointer travel and raw motion add up, and the axis reads a tenth of the sum: (130 - 100) + 10
  // = 40 gives 4.0, and 90 - 100 = -10 gives -1.0.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 4.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -1.0f);
  in.SetMouseButton(0, true);
  in.AddScroll({0, 0.5f});
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(in.mouseScrollDelta().y, 0.5f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.5f);
  in.EndFrame();
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in.mouseScrollDelta(), Vec2(0.0f));
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  // Raw motion feeds the axes only: the position stays at 130, not 140.
  EXPECT_EQ(in.mousePosition(), Vec2(130, 90));
  in.SetMouseButton(0, false);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(7));  // out of range reads released
}

TEST(InputAxes, KeyboardAxesAndUnknownNames) {
  Scene scene;
  Input& in = scene.System<Input>();
  in.SetKey(Key::D, true);
  in.SetKey(Key::DownArrow, true);
  EXPECT_EQ(in.GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(in.GetAxis("Vertical"), -1.0f);
  in.SetKey(Key::A, true);
  // Opposite keys cancel: D gives +1 and A gives -1.
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  LogCapture log;
  EXPECT_EQ(in.GetAxis("Throttle"), 0.0f);
  EXPECT_EQ(in.GetAxis("Throttle"), 0.0f);
  // Two reads but one line: an axis read every frame must not flood the log.
  EXPECT_EQ(log.Count("Input: unknown axis \"Throttle\" reads 0"), 1u);
}

TEST(InputTouches, PhasesAndMovementPerFrame) {
  Scene scene;
  Input& in = scene.System<Input>();
  in.BeginTouch(7, {10, 10});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.EndFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.MoveTouch(7, {15, 12});
  in.MoveTouch(7, {20, 10});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // Moves within a frame accumulate: x goes 10, 15, 20 and y goes 10, 12, 10, which leaves (10,
  // 0).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(10, 0));
  in.BeginTouch(8, {50, 50});
  EXPECT_EQ(in.touchCount(), 2);
  in.EndFrame();
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0.0f));
  in.EndTouch(7);
  // Finished touches stay listed until EndFrame, so index 1 is still valid below.
  in.EndTouch(8, true);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);

  LogCapture log;
  EXPECT_EQ(in.GetTouch(0).fingerId, -1);
  EXPECT_TRUE(log.ContainsPart("no touch at index 0"));
}

}  // namespace
}  // namespace sky::test
