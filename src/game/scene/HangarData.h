#pragma once
// The hangar's screen as the designer lays it out (assets/data/hangar.json): the part-kind
// column and its words, the catalogue bar and its tiles (and how a part the balance cannot
// pay for looks), the cash counter, the ready-to-fly and planes buttons, the plane choice and the popups, and their
// colours. Read strictly (DataFile.h).
#include "game/core/Enums.h"
#include "game/scene/DataFile.h"
#include "game/scene/SceneUi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

// One part-kind button of the column, top to bottom.
struct HangarKindData {
  SKY_RECORD(HangarKindData)
  PartName kind = PartName::none;
  std::string text;
  template <typename V>
  static void Fields(V& v) {
    v("kind", &HangarKindData::kind);
    v("text", &HangarKindData::text, data::kText);
  }
  static void Reflect(Reflector<HangarKindData>& r) { ReflectFields(r); }
};

// A popup: its panel, title and main button.
struct HangarPopupData {
  SKY_RECORD(HangarPopupData)
  UiBoxData panel;
  UiTextData title;
  UiButtonData button;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &HangarPopupData::panel);
    v("title", &HangarPopupData::title);
    v("button", &HangarPopupData::button);
  }
  static void Reflect(Reflector<HangarPopupData>& r) { ReflectFields(r); }
};

// The balance where it is spent: a coin beside a bold number.
struct HangarCashData {
  SKY_RECORD(HangarCashData)
  UiBoxData counter;
  UiBoxData coin;
  UiTextData text;
  template <typename V>
  static void Fields(V& v) {
    v("counter", &HangarCashData::counter);
    v("coin", &HangarCashData::coin);
    v("text", &HangarCashData::text);
  }
  static void Reflect(Reflector<HangarCashData>& r) { ReflectFields(r); }
};

struct HangarData {
  SKY_RECORD(HangarData)
  UiPlace kindColumn;
  Vec2 kindButton{156.0f, 66.0f};
  float kindStep = 86.0f;
  int kindFont = 22;
  std::vector<HangarKindData> kinds;
  Color frameColor;  // the yellow frame of the open kind
  Color tickColor;
  UiBoxData catalogue;
  Vec2 tile{150.0f, 168.0f};
  float tileSpacing = 16.0f;
  Color tileColor;
  Color priceColor;       // a tile's price the balance can pay
  Color shortPriceColor;  // and one it cannot: the warning colour
  Color shortTint;        // the dimming over a tile the balance cannot pay for
  HangarCashData cash;
  UiButtonData ready;  // its colour is the ready look; `notReadyColor` the other
  Color notReadyColor;
  UiButtonData planes;
  HangarPopupData selection;  // the plane choice (its button is unused)
  Vec2 rosterCard{220.0f, 220.0f};
  float rosterStep = 250.0f;
  HangarPopupData unlock;  // unlock by an ad
  HangarPopupData gift;    // the second plane as a gift: `button` is the free one
  UiButtonData giftWatch;
  HangarPopupData lockedItem;
  HangarPopupData notBuilt;

  template <typename V>
  static void Fields(V& v) {
    v("kindColumn", &HangarData::kindColumn);
    v("kindButton", &HangarData::kindButton);
    v("kindStep", &HangarData::kindStep);
    v("kindFont", &HangarData::kindFont);
    v("kinds", &HangarData::kinds);
    v("frameColor", &HangarData::frameColor);
    v("tickColor", &HangarData::tickColor);
    v("catalogue", &HangarData::catalogue);
    v("tile", &HangarData::tile);
    v("tileSpacing", &HangarData::tileSpacing);
    v("tileColor", &HangarData::tileColor);
    v("priceColor", &HangarData::priceColor);
    v("shortPriceColor", &HangarData::shortPriceColor);
    v("shortTint", &HangarData::shortTint);
    v("cash", &HangarData::cash);
    v("ready", &HangarData::ready);
    v("notReadyColor", &HangarData::notReadyColor);
    v("planes", &HangarData::planes);
    v("selection", &HangarData::selection);
    v("rosterCard", &HangarData::rosterCard);
    v("rosterStep", &HangarData::rosterStep);
    v("unlock", &HangarData::unlock);
    v("gift", &HangarData::gift);
    v("giftWatch", &HangarData::giftWatch);
    v("lockedItem", &HangarData::lockedItem);
    v("notBuilt", &HangarData::notBuilt);
  }
  static void Reflect(Reflector<HangarData>& r) { ReflectFields(r); }

  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "hangar.json"; }
  static bool Parse(std::string_view text, std::string_view fileName, HangarData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, HangarData& out, std::string& error);
};

}  // namespace sky
