#pragma once
// The hangar as the designer lays it out (assets/data/hangar.json): the part-kind column and
// its words, the catalogue bar and its tiles (and how a part the balance cannot pay for
// looks), the cash counter, the ready-to-fly and planes buttons, the plane choice, its cards
// and the popups, the hint bar's places, the buttons' look and the colours; the cameras, the
// planes' trails and glow, and the room. Read strictly (DataFile.h).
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
  std::string lockedText;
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
    v("lockedText", &HangarTileData::lockedText, data::kText);
    v("lockedFont", &HangarTileData::lockedFont);
    v("tickCorner", &HangarTileData::tickCorner);
    v("tickSize", &HangarTileData::tickSize);
    v("tickMarkSize", &HangarTileData::tickMarkSize);
  }
  static void Reflect(Reflector<HangarTileData>& r) { ReflectFields(r); }
};

// A picture placed on its parent's middle: where, how large (square) and in which colour.
struct HangarPictureData {
  SKY_RECORD(HangarPictureData)
  Vec2 pos{0.0f};
  float size = 0.0f;
  Color color;
  template <typename V>
  static void Fields(V& v) {
    v("pos", &HangarPictureData::pos);
    v("size", &HangarPictureData::size);
    v("color", &HangarPictureData::color);
  }
  static void Reflect(Reflector<HangarPictureData>& r) { ReflectFields(r); }
};

// A part-kind button's slot: the slot and the yellow frame larger than the button by `slotGrow`
// and `frameGrow`, the tick's middle `tickCorner` in from the button's upper-right corner.
struct HangarKindPartsData {
  SKY_RECORD(HangarKindPartsData)
  Color color;  // the buttons'
  Vec2 slotGrow{0.0f};
  Vec2 frameGrow{0.0f};
  Vec2 tickCorner{0.0f};
  float tickSize = 0.0f;
  float tickMarkSize = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("color", &HangarKindPartsData::color);
    v("slotGrow", &HangarKindPartsData::slotGrow);
    v("frameGrow", &HangarKindPartsData::frameGrow);
    v("tickCorner", &HangarKindPartsData::tickCorner);
    v("tickSize", &HangarKindPartsData::tickSize);
    v("tickMarkSize", &HangarKindPartsData::tickMarkSize);
  }
  static void Reflect(Reflector<HangarKindPartsData>& r) { ReflectFields(r); }
};

// A roster card of the plane choice, places from the card's middle: the chosen card's bar at
// its foot (`highlightRise` up, narrower by `highlightShrink`), the plane's icon and name as
// shares of the card's height, and the overlay of a locked plane with its padlock and words.
struct HangarRosterCardData {
  SKY_RECORD(HangarRosterCardData)
  float drop = 0.0f;  // the cards' row below the choice's middle
  float highlightRise = 0.0f;
  float highlightShrink = 0.0f;
  float highlightHeight = 0.0f;
  float iconRise = 0.0f;  // shares of the card's height
  float iconShare = 0.0f;
  float nameDrop = 0.0f;
  float nameInset = 0.0f;  // name and words narrower than the card by this
  float nameHeight = 0.0f;
  int nameFont = 0;
  Color overlayColor;
  HangarPictureData padlock;
  float wordsY = 0.0f;
  float wordsHeight = 0.0f;
  int wordsFont = 0;
  template <typename V>
  static void Fields(V& v) {
    v("drop", &HangarRosterCardData::drop);
    v("highlightRise", &HangarRosterCardData::highlightRise);
    v("highlightShrink", &HangarRosterCardData::highlightShrink);
    v("highlightHeight", &HangarRosterCardData::highlightHeight);
    v("iconRise", &HangarRosterCardData::iconRise);
    v("iconShare", &HangarRosterCardData::iconShare);
    v("nameDrop", &HangarRosterCardData::nameDrop);
    v("nameInset", &HangarRosterCardData::nameInset);
    v("nameHeight", &HangarRosterCardData::nameHeight);
    v("nameFont", &HangarRosterCardData::nameFont);
    v("overlayColor", &HangarRosterCardData::overlayColor);
    v("padlock", &HangarRosterCardData::padlock);
    v("wordsY", &HangarRosterCardData::wordsY);
    v("wordsHeight", &HangarRosterCardData::wordsHeight);
    v("wordsFont", &HangarRosterCardData::wordsFont);
  }
  static void Reflect(Reflector<HangarRosterCardData>& r) { ReflectFields(r); }
};

// The ready-to-fly button's icon and word, places from its middle.
struct HangarReadyPartsData {
  SKY_RECORD(HangarReadyPartsData)
  HangarPictureData icon;
  UiPlace word;
  template <typename V>
  static void Fields(V& v) {
    v("icon", &HangarReadyPartsData::icon);
    v("word", &HangarReadyPartsData::word);
  }
  static void Reflect(Reflector<HangarReadyPartsData>& r) { ReflectFields(r); }
};

// The pictures inside the popups: the plane offered (unlock, gift) and a locked part's padlock
// with the part's icon over it.
struct HangarPopupPicturesData {
  SKY_RECORD(HangarPopupPicturesData)
  HangarPictureData unlockPlane;
  HangarPictureData giftPlane;
  HangarPictureData lockedPadlock;
  HangarPictureData lockedIcon;
  template <typename V>
  static void Fields(V& v) {
    v("unlockPlane", &HangarPopupPicturesData::unlockPlane);
    v("giftPlane", &HangarPopupPicturesData::giftPlane);
    v("lockedPadlock", &HangarPopupPicturesData::lockedPadlock);
    v("lockedIcon", &HangarPopupPicturesData::lockedIcon);
  }
  static void Reflect(Reflector<HangarPopupPicturesData>& r) { ReflectFields(r); }
};

// One of the edit orbit's three rings: its height over the plane and its radius.
struct HangarOrbitData {
  SKY_RECORD(HangarOrbitData)
  float height = 0.0f;
  float radius = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("height", &HangarOrbitData::height);
    v("radius", &HangarOrbitData::radius);
  }
  static void Reflect(Reflector<HangarOrbitData>& r) { ReflectFields(r); }
};

// The hangar's cameras: the edit rig off the hangar spot, the drag view orbiting the turntable
// (its distance, pitch limits and first angles), the game manager's orbit and the parts'
// close-ups. A higher priority wins: close-up over drag view over orbit.
struct HangarCamerasData {
  SKY_RECORD(HangarCamerasData)
  Vec3 rig{0.0f};
  Color background;
  float farClip = 0.0f;
  float blendSeconds = 0.0f;
  Vec3 pivot{0.0f};  // what the drag view orbits, off the hangar spot
  int dragPriority = 0;
  float dragFieldOfView = 0.0f;
  float dragDistance = 0.0f;
  Vec2 dragPitch{0.0f};  // lowest and highest
  Vec2 dragStart{0.0f};  // pitch and yaw
  int orbitPriority = 0;
  std::vector<HangarOrbitData> orbits;
  int closeUpPriority = 0;
  float closeUpFieldOfView = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("rig", &HangarCamerasData::rig);
    v("background", &HangarCamerasData::background);
    v("farClip", &HangarCamerasData::farClip);
    v("blendSeconds", &HangarCamerasData::blendSeconds);
    v("pivot", &HangarCamerasData::pivot);
    v("dragPriority", &HangarCamerasData::dragPriority);
    v("dragFieldOfView", &HangarCamerasData::dragFieldOfView);
    v("dragDistance", &HangarCamerasData::dragDistance);
    v("dragPitch", &HangarCamerasData::dragPitch);
    v("dragStart", &HangarCamerasData::dragStart);
    v("orbitPriority", &HangarCamerasData::orbitPriority);
    v("orbits", &HangarCamerasData::orbits);
    v("closeUpPriority", &HangarCamerasData::closeUpPriority);
    v("closeUpFieldOfView", &HangarCamerasData::closeUpFieldOfView);
  }
  static void Reflect(Reflector<HangarCamerasData>& r) { ReflectFields(r); }
};

// The roster planes' wing-tip trails (how long a trail lasts, how far behind the wing it
// starts) and the glow that pulses on a missing part.
struct HangarPlaneLookData {
  SKY_RECORD(HangarPlaneLookData)
  float trailSeconds = 0.0f;
  float trailBack = 0.0f;
  Color glow;
  template <typename V>
  static void Fields(V& v) {
    v("trailSeconds", &HangarPlaneLookData::trailSeconds);
    v("trailBack", &HangarPlaneLookData::trailBack);
    v("glow", &HangarPlaneLookData::glow);
  }
  static void Reflect(Reflector<HangarPlaneLookData>& r) { ReflectFields(r); }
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

// A box of the room's furniture: its middle and size (its colour is the piece's).
struct RoomBoxData {
  SKY_RECORD(RoomBoxData)
  Vec3 pos{0.0f};
  Vec3 size{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("pos", &RoomBoxData::pos);
    v("size", &RoomBoxData::size);
  }
  static void Reflect(Reflector<RoomBoxData>& r) { ReflectFields(r); }
};

// The turntable under the plane: its disc and the accent ring around it, a little below the
// floor line.
struct RoomTurntableData {
  SKY_RECORD(RoomTurntableData)
  float radius = 0.0f;
  float height = 0.0f;
  float ringRadius = 0.0f;
  float ringHeight = 0.0f;
  int sides = 0;
  float drop = 0.0f;
  float ringDrop = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("radius", &RoomTurntableData::radius);
    v("height", &RoomTurntableData::height);
    v("ringRadius", &RoomTurntableData::ringRadius);
    v("ringHeight", &RoomTurntableData::ringHeight);
    v("sides", &RoomTurntableData::sides);
    v("drop", &RoomTurntableData::drop);
    v("ringDrop", &RoomTurntableData::ringDrop);
  }
  static void Reflect(Reflector<RoomTurntableData>& r) { ReflectFields(r); }
};

// The tool racks, the same on both side walls (`x` out from the middle): `units` racks along
// the wall from `firstZ`, each with two uprights (`upright` and its mirror across the rack),
// shelves up from `firstShelfY` and boxes of tools along each shelf.
struct RoomRackData {
  SKY_RECORD(RoomRackData)
  float x = 0.0f;
  float firstZ = 0.0f;
  float zStep = 0.0f;
  int units = 0;
  RoomBoxData upright;
  int shelves = 0;
  float firstShelfY = 0.0f;
  float shelfStep = 0.0f;
  Vec3 shelfSize{0.0f};
  int boxes = 0;
  float boxRise = 0.0f;  // a box's middle above its shelf's
  float firstBoxZ = 0.0f;
  float boxStep = 0.0f;
  Vec3 boxSize{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("x", &RoomRackData::x);
    v("firstZ", &RoomRackData::firstZ);
    v("zStep", &RoomRackData::zStep);
    v("units", &RoomRackData::units);
    v("upright", &RoomRackData::upright);
    v("shelves", &RoomRackData::shelves);
    v("firstShelfY", &RoomRackData::firstShelfY);
    v("shelfStep", &RoomRackData::shelfStep);
    v("shelfSize", &RoomRackData::shelfSize);
    v("boxes", &RoomRackData::boxes);
    v("boxRise", &RoomRackData::boxRise);
    v("firstBoxZ", &RoomRackData::firstBoxZ);
    v("boxStep", &RoomRackData::boxStep);
    v("boxSize", &RoomRackData::boxSize);
  }
  static void Reflect(Reflector<RoomRackData>& r) { ReflectFields(r); }
};

// A workbench on each side wall (`at` and its mirror), its legs mirrored across it, with a
// spare propeller on top.
struct RoomBenchData {
  SKY_RECORD(RoomBenchData)
  Vec3 at{0.0f};
  RoomBoxData top;
  RoomBoxData leg;
  RoomBoxData spare;
  template <typename V>
  static void Fields(V& v) {
    v("at", &RoomBenchData::at);
    v("top", &RoomBenchData::top);
    v("leg", &RoomBenchData::leg);
    v("spare", &RoomBenchData::spare);
  }
  static void Reflect(Reflector<RoomBenchData>& r) { ReflectFields(r); }
};

// The four work lights under the ceiling (`at` mirrored to each quarter), their point lights
// `lightY` above the floor.
struct RoomLampsData {
  SKY_RECORD(RoomLampsData)
  Vec3 at{0.0f};
  Vec3 size{0.0f};
  float lightY = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("at", &RoomLampsData::at);
    v("size", &RoomLampsData::size);
    v("lightY", &RoomLampsData::lightY);
  }
  static void Reflect(Reflector<RoomLampsData>& r) { ReflectFields(r); }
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
  RoomTurntableData turntableShape;
  RoomRackData racks;
  RoomBenchData bench;
  RoomLampsData lamps;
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
    v("turntableShape", &HangarRoomData::turntableShape);
    v("racks", &HangarRoomData::racks);
    v("bench", &HangarRoomData::bench);
    v("lamps", &HangarRoomData::lamps);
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
  Vec2 kindButton{0.0f};
  float kindStep = 0.0f;
  int kindFont = 0;
  std::vector<HangarKindData> kinds;
  Color frameColor;  // the yellow frame of the open kind
  Color tickColor;
  UiBoxData catalogue;
  Vec2 tile{0.0f};
  float tileSpacing = 0.0f;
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
  Vec2 rosterCard{0.0f};
  float rosterStep = 0.0f;
  HangarPopupData unlock;  // unlock by an ad
  HangarPopupData gift;    // the second plane as a gift: `button` is the free one
  UiButtonData giftWatch;
  HangarPopupData lockedItem;
  HangarPopupData notBuilt;
  HangarHintData hint;
  UiFlatButtonLook buttonLook;  // every button of the hangar but the ready one
  HangarKindPartsData kindParts;
  HangarRosterCardData rosterParts;
  HangarReadyPartsData readyParts;
  HangarPopupPicturesData popupPictures;
  HangarPictureData tutorialRing;  // the tutorial's marker on tiles and part-kind buttons
  HangarCamerasData cameras;
  HangarPlaneLookData planeLook;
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
    v("buttonLook", &HangarData::buttonLook);
    v("kindParts", &HangarData::kindParts);
    v("rosterParts", &HangarData::rosterParts);
    v("readyParts", &HangarData::readyParts);
    v("popupPictures", &HangarData::popupPictures);
    v("tutorialRing", &HangarData::tutorialRing);
    v("cameras", &HangarData::cameras);
    v("planeLook", &HangarData::planeLook);
    v("room", &HangarData::room);
  }
  static void Reflect(Reflector<HangarData>& r) { ReflectFields(r); }

  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "hangar.json"; }
  static bool Parse(std::string_view text, std::string_view fileName, HangarData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, HangarData& out, std::string& error);
};

}  // namespace sky
