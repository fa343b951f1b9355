#pragma once
// Runs frames without a window: a fixed frame step, no drawing, nothing to capture. The UI is
// still laid out on a screen of the window size the run was given, and a full-screen ad still
// covers it, so a script taps and reads the screen as a person would see it.
#include "app/AdOverlay.h"
#include "app/FrameHost.h"
#include "app/Session.h"
#include "app/StopSignal.h"
#include "app/desktop/DesktopControls.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

namespace sky {

class HeadlessHost final : public FrameHost {
 public:
  HeadlessHost(Session& session, float frameDt)
      : session_(session),
        frameDt_(frameDt),
        width_(static_cast<float>(session.options().windowWidth)),
        height_(static_cast<float>(session.options().windowHeight)) {}
  // The keyboard controls work headless too, so a script's `key` lines fly the plane as a
  // person at the keyboard would.
  void RunFrame() override {
    if (session_.running()) {
      Scene& scene = session_.scene();
      // Once a scene: a test may lay the screen out at another size afterwards.
      if (&scene != shaped_ || scene.time().frameCount == 0) {
        scene.System<Screen>().SetShape(width_, height_);
        shaped_ = &scene;
      }
      RefreshOverlay(scene);
      controls_.Step(scene, frameDt_, GamepadState{});
    }
    session_.Frame(frameDt_);
    if (session_.running()) RefreshOverlay(session_.scene());
  }
  float FrameDt() const override { return frameDt_; }
  bool QuitRequested() const override { return StopSignal() != 0; }
  bool Screenshot(const std::string& file, std::string& error) override {
    error = "no window to capture in a headless run (" + file + " not written)";
    return false;
  }
  void Finger(int id, FingerPhase phase, Vec2 pos) override {
    if (!session_.running()) return;
    Scene& scene = session_.scene();
    RefreshOverlay(scene);
    Input& in = scene.System<Input>();
    switch (phase) {
      case FingerPhase::Down:
        if (!overlay_.PointerDown(id, pos)) in.BeginTouch(id, pos);
        break;
      case FingerPhase::Move:
        if (!overlay_.active() && !overlay_.Owns(id)) in.MoveTouch(id, pos);
        break;
      case FingerPhase::Up:
        if (!overlay_.PointerUp(id, pos)) in.EndTouch(id);
        break;
    }
  }
  const AdOverlay* Overlay() const override { return overlay_.active() ? &overlay_ : nullptr; }

 private:
  void RefreshOverlay(Scene& scene) {
    overlay_.Refresh(scene.services().Get<AdNetwork>(), width_, height_);
    if (overlay_.TakeOpened()) {
      // As in the window: what the fingers held lets go, and fingers still down belong to the ad.
      Input& in = scene.System<Input>();
      for (const Touch& t : in.touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) overlay_.Adopt(t.fingerId);
      in.ReleaseAll();
    }
  }

  Session& session_;
  float frameDt_;
  float width_, height_;
  DesktopControls controls_;
  AdOverlay overlay_;
  const Scene* shaped_ = nullptr;
};

}  // namespace sky
