#pragma once
// "island-preview": the island world with the plane flying a wide circle around the hub
// island and a camera following it, a small HUD, a joystick and a throttle. A scene to look
// at the art and to check the window front end, with no game logic in it. Its circle, camera
// and HUD are assets/data/preview.json's, read strictly.
#include "game/scene/DataFile.h"
#include "game/scene/SceneCatalog.h"
#include "game/scene/SceneUi.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

// The plane's circle about the hub: its radius and height (each held in its range, changed at
// so much a second at full stick), its speed at full throttle (`idleShare` of it at none) and
// the throttle it starts at, the bank into the turn; the trails widen above `trailThrottle`,
// the engine lights and sound follow the throttle (a base and a gain each), eased at so much a
// second.
struct PreviewFlightData {
  SKY_RECORD(PreviewFlightData)
  float radius = 0.0f;
  Vec2 radiusRange{0.0f};
  float turnRate = 0.0f;
  float altitude = 0.0f;
  Vec2 altitudeRange{0.0f};
  float climbRate = 0.0f;
  float speed = 0.0f;
  float idleShare = 0.0f;
  float throttle = 0.0f;
  float bank = 0.0f;
  float trailWidth = 0.0f;
  float trailThrottle = 0.0f;
  float trailEase = 0.0f;
  float lightBase = 0.0f;
  float lightGain = 0.0f;
  float lightEase = 0.0f;
  Vec2 volume{0.0f};
  Vec2 pitch{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("radius", &PreviewFlightData::radius);
    v("radiusRange", &PreviewFlightData::radiusRange);
    v("turnRate", &PreviewFlightData::turnRate);
    v("altitude", &PreviewFlightData::altitude);
    v("altitudeRange", &PreviewFlightData::altitudeRange);
    v("climbRate", &PreviewFlightData::climbRate);
    v("speed", &PreviewFlightData::speed);
    v("idleShare", &PreviewFlightData::idleShare);
    v("throttle", &PreviewFlightData::throttle);
    v("bank", &PreviewFlightData::bank);
    v("trailWidth", &PreviewFlightData::trailWidth);
    v("trailThrottle", &PreviewFlightData::trailThrottle);
    v("trailEase", &PreviewFlightData::trailEase);
    v("lightBase", &PreviewFlightData::lightBase);
    v("lightGain", &PreviewFlightData::lightGain);
    v("lightEase", &PreviewFlightData::lightEase);
    v("volume", &PreviewFlightData::volume);
    v("pitch", &PreviewFlightData::pitch);
  }
  static void Reflect(Reflector<PreviewFlightData>& r) { ReflectFields(r); }
};

// The camera behind and above the plane, looking ahead of it and a little over it.
struct PreviewFollowData {
  SKY_RECORD(PreviewFollowData)
  float back = 0.0f;
  float up = 0.0f;
  float lookAhead = 0.0f;
  float lookAbove = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("back", &PreviewFollowData::back);
    v("up", &PreviewFollowData::up);
    v("lookAhead", &PreviewFollowData::lookAhead);
    v("lookAbove", &PreviewFollowData::lookAbove);
  }
  static void Reflect(Reflector<PreviewFollowData>& r) { ReflectFields(r); }
};

struct PreviewCameraData {
  SKY_RECORD(PreviewCameraData)
  float fieldOfView = 0.0f;
  float near = 0.0f;
  float far = 0.0f;  // the fog has swallowed everything by then
  template <typename V>
  static void Fields(V& v) {
    v("fieldOfView", &PreviewCameraData::fieldOfView);
    v("near", &PreviewCameraData::near);
    v("far", &PreviewCameraData::far);
  }
  static void Reflect(Reflector<PreviewCameraData>& r) { ReflectFields(r); }
};

// The HUD's canvas fit, and the pixels of the stick's disc and ring pictures.
struct PreviewCanvasData {
  SKY_RECORD(PreviewCanvasData)
  Vec2 referenceResolution{0.0f};
  float matchWidthOrHeight = 0.0f;
  int discSize = 0;
  float ringWidth = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("referenceResolution", &PreviewCanvasData::referenceResolution);
    v("matchWidthOrHeight", &PreviewCanvasData::matchWidthOrHeight);
    v("discSize", &PreviewCanvasData::discSize);
    v("ringWidth", &PreviewCanvasData::ringWidth);
  }
  static void Reflect(Reflector<PreviewCanvasData>& r) { ReflectFields(r); }
};

// The title panel with its accent line and words, each from its parent's corner its anchor names.
struct PreviewTitleData {
  SKY_RECORD(PreviewTitleData)
  UiPlace panel;
  UiPlace accent;
  UiPlace text;
  int font = 0;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &PreviewTitleData::panel);
    v("accent", &PreviewTitleData::accent);
    v("text", &PreviewTitleData::text);
    v("font", &PreviewTitleData::font);
  }
  static void Reflect(Reflector<PreviewTitleData>& r) { ReflectFields(r); }
};

// The stick: its pad's place and colour, the knob's size and colour, and how far the knob moves
// (a share of the pad).
struct PreviewStickData {
  SKY_RECORD(PreviewStickData)
  UiPlace pad;
  Color padColor;
  float knob = 0.0f;
  Color knobColor;
  float range = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("pad", &PreviewStickData::pad);
    v("padColor", &PreviewStickData::padColor);
    v("knob", &PreviewStickData::knob);
    v("knobColor", &PreviewStickData::knobColor);
    v("range", &PreviewStickData::range);
  }
  static void Reflect(Reflector<PreviewStickData>& r) { ReflectFields(r); }
};

struct IslandPreviewData {
  SKY_RECORD(IslandPreviewData)
  PreviewFlightData flight;
  PreviewFollowData follow;
  float propellerSpin = 0.0f;  // degrees a second
  float rotorSpin = 0.0f;      // the wind turbines', the same
  PreviewCameraData camera;
  PreviewCanvasData canvas;
  PreviewTitleData title;
  PreviewStickData stick;
  UiPlace throttle;
  template <typename V>
  static void Fields(V& v) {
    v("flight", &IslandPreviewData::flight);
    v("follow", &IslandPreviewData::follow);
    v("propellerSpin", &IslandPreviewData::propellerSpin);
    v("rotorSpin", &IslandPreviewData::rotorSpin);
    v("camera", &IslandPreviewData::camera);
    v("canvas", &IslandPreviewData::canvas);
    v("title", &IslandPreviewData::title);
    v("stick", &IslandPreviewData::stick);
    v("throttle", &IslandPreviewData::throttle);
  }
  static void Reflect(Reflector<IslandPreviewData>& r) { ReflectFields(r); }

  static std::filesystem::path File(const std::filesystem::path& assetDir) {
    return assetDir / "data" / "preview.json";
  }
  // Strict, with the ranges checked: "FILE: PLACE: REASON" in `error` on a bad file.
  static bool Parse(std::string_view text, std::string_view fileName, IslandPreviewData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, IslandPreviewData& out, std::string& error);
};

bool BuildIslandPreviewScene(Scene& scene, const SceneContext& context, std::string& error);

}  // namespace sky
