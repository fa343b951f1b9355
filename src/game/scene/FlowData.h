#pragma once
// The game flow's screen and tuning as the designer lays them out (assets/data/flow.json):
// the buttons of the out-of-fuel and crash popups, the shield popup, the altitude and speed
// readouts and the foggy island's thicker fog. Read strictly (see DataFile.h).
#include "game/scene/DataFile.h"
#include "game/scene/SceneUi.h"

#include <filesystem>
#include <string>

namespace sky {

struct OutOfFuelButtonsData {
  SKY_RECORD(OutOfFuelButtonsData)
  UiButtonData watchAd;
  UiButtonData pay;
  template <typename V>
  static void Fields(V& v) {
    v("watchAd", &OutOfFuelButtonsData::watchAd);
    v("pay", &OutOfFuelButtonsData::pay);
  }
  static void Reflect(Reflector<OutOfFuelButtonsData>& r) { ReflectFields(r); }
};

// On the out-of-cash panel: 200 cash for watching a rewarded ad.
struct CashBonusData {
  SKY_RECORD(CashBonusData)
  UiButtonData earn;
  template <typename V>
  static void Fields(V& v) {
    v("earn", &CashBonusData::earn);
  }
  static void Reflect(Reflector<CashBonusData>& r) { ReflectFields(r); }
};

struct CrashPopUpData {
  SKY_RECORD(CrashPopUpData)
  UiTextData title;
  UiButtonData watchAd;
  UiButtonData rebuild;
  UiButtonData close;
  template <typename V>
  static void Fields(V& v) {
    v("title", &CrashPopUpData::title);
    v("watchAd", &CrashPopUpData::watchAd);
    v("rebuild", &CrashPopUpData::rebuild);
    v("close", &CrashPopUpData::close);
  }
  static void Reflect(Reflector<CrashPopUpData>& r) { ReflectFields(r); }
};

struct ShieldPopUpData {
  SKY_RECORD(ShieldPopUpData)
  UiButtonData open;  // on the flight panel
  UiBoxData panel;
  UiTextData text;
  UiButtonData activate;
  UiButtonData watchAd;  // a shield for a rewarded ad
  UiButtonData close;
  template <typename V>
  static void Fields(V& v) {
    v("open", &ShieldPopUpData::open);
    v("panel", &ShieldPopUpData::panel);
    v("text", &ShieldPopUpData::text);
    v("activate", &ShieldPopUpData::activate);
    v("watchAd", &ShieldPopUpData::watchAd);
    v("close", &ShieldPopUpData::close);
  }
  static void Reflect(Reflector<ShieldPopUpData>& r) { ReflectFields(r); }
};

// A four-digit readout: a backing, a caption and the four digit wheels side by side.
struct ReadoutData {
  SKY_RECORD(ReadoutData)
  UiBoxData backing;
  UiTextData caption;
  UiBoxData firstDigit;  // the thousands wheel, relative to the backing
  float step = 24.0f;    // from one wheel to the next
  int digitFont = 26;
  template <typename V>
  static void Fields(V& v) {
    v("backing", &ReadoutData::backing);
    v("caption", &ReadoutData::caption);
    v("firstDigit", &ReadoutData::firstDigit);
    v("step", &ReadoutData::step);
    v("digitFont", &ReadoutData::digitFont);
  }
  static void Reflect(Reflector<ReadoutData>& r) { ReflectFields(r); }
};

struct IslandFogData {
  SKY_RECORD(IslandFogData)
  std::string airport;  // world.json's name of the foggy island
  float radius = 260.0f;
  float coreRadius = 90.0f;
  float islandDensity = 0.006f;
  Color islandColor;
  template <typename V>
  static void Fields(V& v) {
    v("airport", &IslandFogData::airport);
    v("radius", &IslandFogData::radius);
    v("coreRadius", &IslandFogData::coreRadius);
    v("islandDensity", &IslandFogData::islandDensity);
    v("islandColor", &IslandFogData::islandColor);
  }
  static void Reflect(Reflector<IslandFogData>& r) { ReflectFields(r); }
};

struct FlowData {
  SKY_RECORD(FlowData)
  OutOfFuelButtonsData outOfFuel;
  CashBonusData cashBonus;
  CrashPopUpData crash;
  ShieldPopUpData shield;
  ReadoutData altitude;
  ReadoutData speed;
  IslandFogData fog;

  static bool Parse(std::string_view text, std::string_view fileName, FlowData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, FlowData& out, std::string& error);
  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "flow.json"; }
  template <typename V>
  static void Fields(V& v) {
    v("outOfFuel", &FlowData::outOfFuel);
    v("cashBonus", &FlowData::cashBonus);
    v("crash", &FlowData::crash);
    v("shield", &FlowData::shield);
    v("altitude", &FlowData::altitude);
    v("speed", &FlowData::speed);
    v("fog", &FlowData::fog);
  }
  static void Reflect(Reflector<FlowData>& r) { ReflectFields(r); }
};

}  // namespace sky
