#pragma once
// The tutorial in the islands scene: its look (assets/data/tutorial.json: the highlight ring,
// the pointing hand and its tap, the shade around the marked control, the camera blend of its
// moves), the marker templates, the shade with its hole, and the wiring of every control the
// tutorial manager points at or locks. Called after the subsystems' builders, so that the
// controls it wires exist.
#include "engine/Component.h"
#include "engine/camera/CameraBlend.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/DataFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

struct IslandsBuild;
class GameManager;
class HighlightMaskRenderer;
class TutorialManager;

struct TutorialMarkerLook {
  SKY_RECORD(TutorialMarkerLook)
  Vec2 padding{0.0f};  // the ring beyond the marked control, each axis
  Color color;
  float thickness = 0.0f;  // of the ring, a fraction of its short side
  template <typename V>
  static void Fields(V& v) {
    v("padding", &TutorialMarkerLook::padding);
    v("color", &TutorialMarkerLook::color);
    v("thickness", &TutorialMarkerLook::thickness);
  }
  static void Reflect(Reflector<TutorialMarkerLook>& r) { ReflectFields(r); }
};

struct TutorialHandLook {
  SKY_RECORD(TutorialHandLook)
  Vec2 size{0.0f};
  Vec2 offset{0.0f};  // from the ring's lower-right corner
  Color color;
  float travel = 0.0f;      // of the tap, towards the control
  float period = 0.0f;      // seconds of real time per tap
  float pressShare = 0.0f;  // of a tap, the press towards the control; the lift takes the rest
  template <typename V>
  static void Fields(V& v) {
    v("size", &TutorialHandLook::size);
    v("offset", &TutorialHandLook::offset);
    v("color", &TutorialHandLook::color);
    v("travel", &TutorialHandLook::travel);
    v("period", &TutorialHandLook::period);
    v("pressShare", &TutorialHandLook::pressShare);
  }
  static void Reflect(Reflector<TutorialHandLook>& r) { ReflectFields(r); }
};

struct TutorialBlendData {
  SKY_RECORD(TutorialBlendData)
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("style", &TutorialBlendData::style);
    v("time", &TutorialBlendData::time);
  }
  static void Reflect(Reflector<TutorialBlendData>& r) { ReflectFields(r); }
};

struct TutorialHeldHint {
  SKY_RECORD(TutorialHeldHint)
  std::string text;
  float seconds = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("text", &TutorialHeldHint::text, data::kText);
    v("seconds", &TutorialHeldHint::seconds);
  }
  static void Reflect(Reflector<TutorialHeldHint>& r) { ReflectFields(r); }
};

// The hints of the steps the tutorial's own script leaves without one, the hint that stays up
// a moment, and the touch wording of the hints that say "click".
struct TutorialHints {
  SKY_RECORD(TutorialHints)
  std::string choosePlane;
  std::string readyToFly;
  std::string openOrders;
  TutorialHeldHint held;
  std::vector<MarkerHint> markers;
  std::vector<TouchHint> touch;
  template <typename V>
  static void Fields(V& v) {
    v("choosePlane", &TutorialHints::choosePlane, data::kText);
    v("readyToFly", &TutorialHints::readyToFly, data::kText);
    v("openOrders", &TutorialHints::openOrders, data::kText);
    v("held", &TutorialHints::held);
    v("markers", &TutorialHints::markers);
    v("touch", &TutorialHints::touch);
  }
  static void Reflect(Reflector<TutorialHints>& r) { ReflectFields(r); }
};

struct TutorialData {
  SKY_RECORD(TutorialData)
  TutorialMarkerLook marker;
  TutorialHandLook hand;
  Color shade;
  TutorialBlendData cameraBlend;
  TutorialHints hints;
  template <typename V>
  static void Fields(V& v) {
    v("marker", &TutorialData::marker);
    v("hand", &TutorialData::hand);
    v("shade", &TutorialData::shade);
    v("cameraBlend", &TutorialData::cameraBlend);
    v("hints", &TutorialData::hints);
  }
  static void Reflect(Reflector<TutorialData>& r) { ReflectFields(r); }

  static std::filesystem::path File(const std::filesystem::path& assetDir) {
    return assetDir / "data" / "tutorial.json";
  }
  // Strict, with the ranges checked: "FILE: PLACE: REASON" in `error` on a bad file.
  static bool Parse(std::string_view text, std::string_view fileName, TutorialData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, TutorialData& out, std::string& error);
};

// The marker's hand taps towards the control, on real time (it also moves while the game is
// frozen under a popup). It sits beyond the ring's lower-right corner, pointing up-left; where
// that would leave the screen it goes to the other side (left, above, or both) and turns to
// point at the control from there.
class TutorialHandTap final : public Component {
  SKY_COMPONENT(TutorialHandTap)
  Vec2 rest{0.0f};  // from the ring's lower-right corner, on the screen's inside
  float travel = 0.0f;
  float period = 0.0f;
  float pressShare = 0.0f;
  void LateUpdate() override;
  static void Reflect(Reflector<TutorialHandTap>& r);
};

// Objects that live apart in the hierarchy but show and hide as one (the home island's land,
// runway and houses under the world's root): they follow this object.
class ShownTogether final : public Component {
  SKY_COMPONENT(ShownTogether)
  std::vector<Ref<GameObject>> members;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(Reflector<ShownTogether>& r);
};

// What the scene does around the tutorial manager's steps: at the start of a tutorial the
// plane list is opened so that its marked button can be pressed and the controls tagged
// `DeactiveInTutorial` are put away until the tutorial ends; while a marker is shown outside
// the flight, the shade darkens the screen around the control it marks. It keeps the hint
// bar true to the step: the chooser's own hint while it is open; no marker and no hint while
// a part is being mounted (the hangar takes no tap then); in the air, the arrow to where the
// step sends the plane. A touch seen makes the hints use their touch wording.
class TutorialSceneHooks final : public Component {
  SKY_COMPONENT(TutorialSceneHooks)
  Ref<TutorialManager> tutorial;
  Ref<GameManager> gameManager;
  Ref<HighlightMaskRenderer> mask;
  Ref<GameObject> shade;
  std::vector<Ref<GameObject>> putAway;  // hidden for the tutorial by these hooks

  void Start() override;
  void LateUpdate() override;
  static void Reflect(Reflector<TutorialSceneHooks>& r);

 private:
  Ref<GameObject> marker_;  // the marker whose control the shade is cut around
  bool wasTutorial_ = false;
  Ref<GameObject> mountHidden_;  // the marker put away while a part is mounted
  bool hintMountHidden_ = false;
  std::string beforeChooser_;  // the hint the open chooser stands in for
  void KeepStepTrue(TutorialManager& t, GameManager* gm);
};

// The tutorial's scene part; `data` as loaded by TutorialData::Load.
void BuildTutorial(IslandsBuild& b, const TutorialData& data);

}  // namespace sky
