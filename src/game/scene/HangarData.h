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

// The inside of a catalogue tile: the part's icon, the price tag with its coin, the lock over
// a locked entry and the tick of the mounted one (places from the tile's middle).
struct HangarTileData {
  SKY_RECORD(HangarTileData)
  Vec2 rowInset{0.0f};    // the row of tiles inside the catalogue bar
  float iconRise = 0.0f;  // the icon above the tile's middle, a share of the tile's height
  float iconSize = 0.0f;
  float tagRise = 0.0f;    // the price tag's middle above the tile's foot
  float tagShrink = 0.0f;  // the tag narrower than the tile by this
  float tagHeight = 0.0f;
  Color tagColor;
  Vec2 coinPos{0.0f};
  float coinSize = 0.0f;
  Color coinColor;
  Vec2 pricePos{0.0f};
  Vec2 priceSize{0.0f};
  int priceFont = 0;
  Color lockColor;
  Vec2 padlockPos{0.0f};
  float padlockSize = 0.0f;
  Color padlockColor;
  Vec2 lockedPos{0.0f};
  Vec2 lockedSize{0.0f};
  int lockedFont = 0;
  Vec2 tickCorner{0.0f};  // the tick's middle in from the tile's upper-right corner
  float tickSize = 0.0f;
  float tickMarkSize = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("rowInset", &HangarTileData::rowInset);
    v("iconRise", &HangarTileData::iconRise);
    v("iconSize", &HangarTileData::iconSize);
    v("tagRise", &HangarTileData::tagRise);
    v("tagShrink", &HangarTileData::tagShrink);
    v("tagHeight", &HangarTileData::tagHeight);
    v("tagColor", &HangarTileData::tagColor);
    v("coinPos", &HangarTileData::coinPos);
    v("coinSize", &HangarTileData::coinSize);
    v("coinColor", &HangarTileData::coinColor);
    v("pricePos", &HangarTileData::pricePos);
    v("priceSize", &HangarTileData::priceSize);
    v("priceFont", &HangarTileData::priceFont);
    v("lockColor", &HangarTileData::lockColor);
    v("padlockPos", &HangarTileData::padlockPos);
    v("padlockSize", &HangarTileData::padlockSize);
    v("padlockColor", &HangarTileData::padlockColor);
    v("lockedPos", &HangarTileData::lockedPos);
    v("lockedSize", &HangarTileData::lockedSize);
    v("lockedFont", &HangarTileData::lockedFont);
    v("tickCorner", &HangarTileData::tickCorner);
    v("tickSize", &HangarTileData::tickSize);
    v("tickMarkSize", &HangarTileData::tickMarkSize);
  }
  static void Reflect(Reflector<HangarTileData>& r) { ReflectFields(r); }
};

// A place for an element that keeps its size: its anchor and its position from it.
struct HangarSpotData {
  SKY_RECORD(HangarSpotData)
  Vec2 anchor{0.5f, 1.0f};
  Vec2 pos{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("anchor", &HangarSpotData::anchor);
    v("pos", &HangarSpotData::pos);
  }
  static void Reflect(Reflector<HangarSpotData>& r) { ReflectFields(r); }
};

// Where the hint bar stands in the hangar, its size kept: the flight's places for it fall
// across the part-kind column (upright), under the plane choice (sideways) or under its top
// edge (a desktop window). Upright wins over touch, as in the screen's layout.
struct HangarHintData {
  SKY_RECORD(HangarHintData)
  HangarSpotData wide;
  HangarSpotData upright;
  HangarSpotData touch;
  template <typename V>
  static void Fields(V& v) {
    v("wide", &HangarHintData::wide);
    v("upright", &HangarHintData::upright);
    v("touch", &HangarHintData::touch);
  }
  static void Reflect(Reflector<HangarHintData>& r) { ReflectFields(r); }
};

// A plain box of the hangar room: its place (height above the floor) and look.
struct RoomBlockData {
  SKY_RECORD(RoomBlockData)
  std::string name;
  Vec3 pos{0.0f};
  Vec3 size{1.0f};
  Color color;
  template <typename V>
  static void Fields(V& v) {
    v("name", &RoomBlockData::name);
    v("pos", &RoomBlockData::pos);
    v("size", &RoomBlockData::size);
    v("color", &RoomBlockData::color);
  }
  static void Reflect(Reflector<RoomBlockData>& r) { ReflectFields(r); }
};

// The room the plane is built in: floor, walls and door as boxes, then the turntable, the tool
// racks and workbenches along the side walls and the work lights under the ceiling.
struct HangarRoomData {
  SKY_RECORD(HangarRoomData)
  float floorY = 0.0f;  // the wheels of a plane on the hangar spot
  std::vector<RoomBlockData> blocks;
  int doorRibs = 0;  // ribs across the door, `doorRibStep` apart from `doorRib`'s height
  RoomBlockData doorRib;
  float doorRibStep = 0.0f;
  Color turntable;
  Color turntableRing;
  Color rack;
  std::vector<Color> toolBoxes;
  Color benchTop;
  Color spare;
  Color lamp;
  Color lightColor;
  float lightIntensity = 0.0f;
  float lightRange = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("floorY", &HangarRoomData::floorY);
    v("blocks", &HangarRoomData::blocks);
    v("doorRibs", &HangarRoomData::doorRibs);
    v("doorRib", &HangarRoomData::doorRib);
    v("doorRibStep", &HangarRoomData::doorRibStep);
    v("turntable", &HangarRoomData::turntable);
    v("turntableRing", &HangarRoomData::turntableRing);
    v("rack", &HangarRoomData::rack);
    v("toolBoxes", &HangarRoomData::toolBoxes);
    v("benchTop", &HangarRoomData::benchTop);
    v("spare", &HangarRoomData::spare);
    v("lamp", &HangarRoomData::lamp);
    v("lightColor", &HangarRoomData::lightColor);
    v("lightIntensity", &HangarRoomData::lightIntensity);
    v("lightRange", &HangarRoomData::lightRange);
  }
  static void Reflect(Reflector<HangarRoomData>& r) { ReflectFields(r); }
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
  HangarTileData tileParts;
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
  HangarHintData hint;
  HangarRoomData room;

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
    v("tileParts", &HangarData::tileParts);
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
    v("hint", &HangarData::hint);
    v("room", &HangarData::room);
  }
  static void Reflect(Reflector<HangarData>& r) { ReflectFields(r); }

  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "hangar.json"; }
  static bool Parse(std::string_view text, std::string_view fileName, HangarData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, HangarData& out, std::string& error);
};

}  // namespace sky
