#pragma once
// The islands scene's screen as the designer lays it out (assets/data/hud.json): the flight
// panel's places and words, the cargo kinds' icons and colours, and every panel the islands add (order
// mark, cash counter, hold, the radio's caller, cargo panel, out-of-cash popup, coins).
// Read strictly (see DataFile.h); which widgets exist and how they are wired stays code.
#include "engine/ui/CanvasScaler.h"
#include "game/core/Enums.h"
#include "game/scene/DataFile.h"
#include "game/scene/SceneUi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

// The flight panel's words.
struct FlightPanelTexts {
  SKY_RECORD(FlightPanelTexts)
  std::string turbo;
  std::string brakes;
  std::string order;
  std::string edit;
  std::string landingHint;
  std::string landingTitle;
  std::string manual;
  std::string automatic;
  std::string skipLanding;
  std::string outOfFuel;
  template <typename V>
  static void Fields(V& v) {
    v("turbo", &FlightPanelTexts::turbo, data::kText);
    v("brakes", &FlightPanelTexts::brakes, data::kText);
    v("order", &FlightPanelTexts::order, data::kText);
    v("edit", &FlightPanelTexts::edit, data::kText);
    v("landingHint", &FlightPanelTexts::landingHint, data::kText);
    v("landingTitle", &FlightPanelTexts::landingTitle, data::kText);
    v("manual", &FlightPanelTexts::manual, data::kText);
    v("automatic", &FlightPanelTexts::automatic, data::kText);
    v("skipLanding", &FlightPanelTexts::skipLanding, data::kText);
    v("outOfFuel", &FlightPanelTexts::outOfFuel, data::kText);
  }
  static void Reflect(Reflector<FlightPanelTexts>& r) { ReflectFields(r); }
};

// The flight panel's colours and font sizes (fonts before the layout's `scale`).
struct FlightPanelStyle {
  SKY_RECORD(FlightPanelStyle)
  Color panel;   // what only informs
  Color accent;  // what can be pressed, fills
  Color knob;    // throttle handle, guide hand
  Color stick;   // the stick's base ring
  Color needle;
  Color shield;
  Color toggleOn;  // a switch's fill while it is on: lit
  Color lampOn;    // the lamp in its corner
  Color lampOff;
  int buttonFont = 0;
  int hintFont = 0;
  int titleFont = 0;
  int outOfFuelFont = 0;
  int instructionFont = 0;
  int statusFont = 0;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &FlightPanelStyle::panel);
    v("accent", &FlightPanelStyle::accent);
    v("knob", &FlightPanelStyle::knob);
    v("stick", &FlightPanelStyle::stick);
    v("needle", &FlightPanelStyle::needle);
    v("shield", &FlightPanelStyle::shield);
    v("toggleOn", &FlightPanelStyle::toggleOn);
    v("lampOn", &FlightPanelStyle::lampOn);
    v("lampOff", &FlightPanelStyle::lampOff);
    v("buttonFont", &FlightPanelStyle::buttonFont);
    v("hintFont", &FlightPanelStyle::hintFont);
    v("titleFont", &FlightPanelStyle::titleFont);
    v("outOfFuelFont", &FlightPanelStyle::outOfFuelFont);
    v("instructionFont", &FlightPanelStyle::instructionFont);
    v("statusFont", &FlightPanelStyle::statusFont);
  }
  static void Reflect(Reflector<FlightPanelStyle>& r) { ReflectFields(r); }
};

// The flight panel of the islands: every top-level element placed; `scale` sizes their children and fonts.
struct FlightPanelData {
  SKY_RECORD(FlightPanelData)
  Vec2 referenceResolution{0.0f};
  float matchWidthOrHeight{0.0f};
  ScreenMatchMode screenMatchMode{ScreenMatchMode::MatchWidthOrHeight};
  float scale{0.0f};
  // On a touch screen the canvas unit is held between these many dp (0: no bound), so that a
  // control drawn for a thumb stays one on any phone; desktop windows scale as the mode says.
  float minDpPerUnit{0.0f};
  float maxDpPerUnit{0.0f};
  bool stretchOverlays{true};
  UiPlace throttle;
  UiPlace joystick;
  UiPlace fuelGauge;
  UiPlace fuelBar;
  UiPlace turbo;
  UiPlace brakes;
  UiPlace orderBtn;
  UiPlace editBtn;
  UiPlace shield;
  UiPlace landingHint;
  UiPlace hand;
  UiPlace landingPopUp;
  UiPlace outOfFuel;
  UiPlace crashPopUp;
  UiPlace instruction;
  // The front's side buttons on the flight panel: the day's reward, settings and pause.
  UiPlace dailyRewardBtn;
  UiPlace settingsBtn;
  UiPlace pauseBtn;
  float statusY{0.0f};
  float statusStep{0.0f};
  Vec2 statusSize{0.0f};
  FlightPanelTexts texts;
  FlightPanelStyle style;
  template <typename V>
  static void Fields(V& v) {
    v("referenceResolution", &FlightPanelData::referenceResolution);
    v("matchWidthOrHeight", &FlightPanelData::matchWidthOrHeight);
    v("screenMatchMode", &FlightPanelData::screenMatchMode);
    v("scale", &FlightPanelData::scale);
    v("minDpPerUnit", &FlightPanelData::minDpPerUnit);
    v("maxDpPerUnit", &FlightPanelData::maxDpPerUnit);
    v("stretchOverlays", &FlightPanelData::stretchOverlays);
    v("throttle", &FlightPanelData::throttle);
    v("joystick", &FlightPanelData::joystick);
    v("fuelGauge", &FlightPanelData::fuelGauge);
    v("fuelBar", &FlightPanelData::fuelBar);
    v("turbo", &FlightPanelData::turbo);
    v("brakes", &FlightPanelData::brakes);
    v("orderBtn", &FlightPanelData::orderBtn);
    v("editBtn", &FlightPanelData::editBtn);
    v("shield", &FlightPanelData::shield);
    v("landingHint", &FlightPanelData::landingHint);
    v("hand", &FlightPanelData::hand);
    v("landingPopUp", &FlightPanelData::landingPopUp);
    v("outOfFuel", &FlightPanelData::outOfFuel);
    v("crashPopUp", &FlightPanelData::crashPopUp);
    v("instruction", &FlightPanelData::instruction);
    v("dailyRewardBtn", &FlightPanelData::dailyRewardBtn);
    v("settingsBtn", &FlightPanelData::settingsBtn);
    v("pauseBtn", &FlightPanelData::pauseBtn);
    v("statusY", &FlightPanelData::statusY);
    v("statusStep", &FlightPanelData::statusStep);
    v("statusSize", &FlightPanelData::statusSize);
    v("texts", &FlightPanelData::texts);
    v("style", &FlightPanelData::style);
  }
  static void Reflect(Reflector<FlightPanelData>& r) { ReflectFields(r); }
};

// How a cargo kind shows: the shape of its icon (one of the engine's symbols, each kind its
// own, so kinds differ by outline and not only by colour) and its colour.
struct CargoKindLook {
  SKY_RECORD(CargoKindLook)
  ItemName kind{ItemName::Medicine};
  std::string icon;
  Color color;
  template <typename V>
  static void Fields(V& v) {
    v("kind", &CargoKindLook::kind);
    v("icon", &CargoKindLook::icon);
    v("color", &CargoKindLook::color);
  }
  static void Reflect(Reflector<CargoKindLook>& r) { ReflectFields(r); }
};

// The sprites the panels draw with: the cargo icons' and the coin's pixels (the cargo icons
// are painted once at this size, about the largest they are shown at on a phone).
struct SpriteData {
  SKY_RECORD(SpriteData)
  int cargoIconSize{0};
  int coinSize{0};
  Color coinColor;
  template <typename V>
  static void Fields(V& v) {
    v("cargoIconSize", &SpriteData::cargoIconSize);
    v("coinSize", &SpriteData::coinSize);
    v("coinColor", &SpriteData::coinColor);
  }
  static void Reflect(Reflector<SpriteData>& r) { ReflectFields(r); }
};

// The new-order mark on the Order button's corner.
struct OrderMarkData {
  SKY_RECORD(OrderMarkData)
  UiBoxData mark;
  UiTextData text;
  template <typename V>
  static void Fields(V& v) {
    v("mark", &OrderMarkData::mark);
    v("text", &OrderMarkData::text);
  }
  static void Reflect(Reflector<OrderMarkData>& r) { ReflectFields(r); }
};

// The cash counter: a coin beside the balance.
struct CashCounterData {
  SKY_RECORD(CashCounterData)
  UiBoxData counter;
  UiBoxData coin;
  UiTextData cash;
  template <typename V>
  static void Fields(V& v) {
    v("counter", &CashCounterData::counter);
    v("coin", &CashCounterData::coin);
    v("cash", &CashCounterData::cash);
  }
  static void Reflect(Reflector<CashCounterData>& r) { ReflectFields(r); }
};

// The hold: one row per cargo kind held, laid out in a row.
struct HoldData {
  SKY_RECORD(HoldData)
  UiBoxData bar;
  float spacing{0.0f};
  Vec4 padding{0.0f};
  UiBoxData row;
  UiBoxData icon;
  UiTextData quantity;
  template <typename V>
  static void Fields(V& v) {
    v("bar", &HoldData::bar);
    v("spacing", &HoldData::spacing);
    v("padding", &HoldData::padding);
    v("row", &HoldData::row);
    v("icon", &HoldData::icon);
    v("quantity", &HoldData::quantity);
  }
  static void Reflect(Reflector<HoldData>& r) { ReflectFields(r); }
};

// The radio's caller: the portrait's size, from which the callers' faces are drawn (the order
// screen's own file places the radio panel and its call).
struct RadioData {
  SKY_RECORD(RadioData)
  UiBoxData caller;
  template <typename V>
  static void Fields(V& v) {
    v("caller", &RadioData::caller);
  }
  static void Reflect(Reflector<RadioData>& r) { ReflectFields(r); }
};

// The cargo panel with a pick-up button per kind (the first at `pick`, the next `pickStep` on), Take and Close; and the
// flight panel's button that opens it.
struct CargoPanelData {
  SKY_RECORD(CargoPanelData)
  UiBoxData panel;
  UiTextData title;
  UiButtonData take;
  UiButtonData close;
  UiBoxData pick;
  Vec2 pickStep{0.0f};
  UiBoxData pickIcon;
  UiTextData pickName;
  UiTextData pickCount;
  UiBoxData pickFrame;
  UiButtonData cargoButton;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &CargoPanelData::panel);
    v("title", &CargoPanelData::title);
    v("take", &CargoPanelData::take);
    v("close", &CargoPanelData::close);
    v("pick", &CargoPanelData::pick);
    v("pickStep", &CargoPanelData::pickStep);
    v("pickIcon", &CargoPanelData::pickIcon);
    v("pickName", &CargoPanelData::pickName);
    v("pickCount", &CargoPanelData::pickCount);
    v("pickFrame", &CargoPanelData::pickFrame);
    v("cargoButton", &CargoPanelData::cargoButton);
  }
  static void Reflect(Reflector<CargoPanelData>& r) { ReflectFields(r); }
};

// Not enough cash for a purchase.
struct OutOfCashData {
  SKY_RECORD(OutOfCashData)
  UiBoxData panel;
  UiTextData text;
  UiButtonData ok;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &OutOfCashData::panel);
    v("text", &OutOfCashData::text);
    v("ok", &OutOfCashData::ok);
  }
  static void Reflect(Reflector<OutOfCashData>& r) { ReflectFields(r); }
};

// The coins that fly to the counter, waiting on a ring.
struct CoinsData {
  SKY_RECORD(CoinsData)
  int count{0};
  float radius{0.0f};
  Vec2 size{0.0f};
  Color color;
  template <typename V>
  static void Fields(V& v) {
    v("count", &CoinsData::count);
    v("radius", &CoinsData::radius);
    v("size", &CoinsData::size);
    v("color", &CoinsData::color);
  }
  static void Reflect(Reflector<CoinsData>& r) { ReflectFields(r); }
};

// Where an element of the screen goes when the screen stands upright (taller than wide):
// the element by its object path ("Canvas/Flight/OrderBtn") and its place there.
struct PortraitPlace {
  SKY_RECORD(PortraitPlace)
  std::string path;
  Vec2 anchor{0.0f};
  Vec2 pos{0.0f};
  Vec2 size{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("path", &PortraitPlace::path);
    v("anchor", &PortraitPlace::anchor);
    v("pos", &PortraitPlace::pos);
    v("size", &PortraitPlace::size);
  }
  static void Reflect(Reflector<PortraitPlace>& r) { ReflectFields(r); }
};

// A text's font size on a touch screen, where the canvas is held to a finger's density and a
// small label of a desktop window would read below a phone's smallest letters.
struct TouchFont {
  SKY_RECORD(TouchFont)
  std::string path;
  int fontSize = 0;
  template <typename V>
  static void Fields(V& v) {
    v("path", &TouchFont::path);
    v("fontSize", &TouchFont::fontSize);
  }
  static void Reflect(Reflector<TouchFont>& r) { ReflectFields(r); }
};

// The caller portraits, drawn as shapes, by the orders' caller icon names.
struct PortraitData {
  SKY_RECORD(PortraitData)
  std::string name;
  Color background;
  Color skin;
  Color hair;
  Color outfit;
  std::string headwear;
  template <typename V>
  static void Fields(V& v) {
    v("name", &PortraitData::name);
    v("background", &PortraitData::background);
    v("skin", &PortraitData::skin);
    v("hair", &PortraitData::hair);
    v("outfit", &PortraitData::outfit);
    v("headwear", &PortraitData::headwear);
  }
  static void Reflect(Reflector<PortraitData>& r) { ReflectFields(r); }
};

// The islands' screen (assets/data/hud.json).
struct HudData {
  SKY_RECORD(HudData)
  FlightPanelData flightPanel;
  std::vector<CargoKindLook> cargoKinds;
  SpriteData sprites;
  OrderMarkData orderMark;
  CashCounterData cashCounter;
  HoldData hold;
  RadioData radio;
  CargoPanelData cargo;
  OutOfCashData outOfCash;
  CoinsData coins;
  std::vector<PortraitPlace> portrait;  // upright screens: elements placed otherwise
  std::vector<PortraitPlace> touch;     // touch screens either way up, where no upright place is given
  // Upright touch screens (a phone held upright), over an upright place: there the flight's
  // controls stand taller, and on a 16:9 phone a panel under the radio's call cannot clear them.
  std::vector<PortraitPlace> uprightTouch;
  std::vector<TouchFont> touchFonts;  // touch screens: texts set bigger
  // For a left hand: the elements mirrored left to right. The stick and the throttle change
  // sides, and so does all that stands around them, so nothing comes to stand on anything else.
  std::vector<std::string> leftHanded;
  std::vector<PortraitData> callers;

  // The look of a kind; the accent for a kind the file does not list.
  Color KindColor(ItemName kind) const;
  static bool Parse(std::string_view text, std::string_view fileName, HudData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, HudData& out, std::string& error);
  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "hud.json"; }
  template <typename V>
  static void Fields(V& v) {
    v("flightPanel", &HudData::flightPanel);
    v("cargoKinds", &HudData::cargoKinds);
    v("sprites", &HudData::sprites);
    v("orderMark", &HudData::orderMark);
    v("cashCounter", &HudData::cashCounter);
    v("hold", &HudData::hold);
    v("radio", &HudData::radio);
    v("cargo", &HudData::cargo);
    v("outOfCash", &HudData::outOfCash);
    v("portrait", &HudData::portrait);
    v("touch", &HudData::touch);
    v("uprightTouch", &HudData::uprightTouch);
    v("touchFonts", &HudData::touchFonts);
    v("leftHanded", &HudData::leftHanded);
    v("callers", &HudData::callers);
    v("coins", &HudData::coins);
  }
  static void Reflect(Reflector<HudData>& r) { ReflectFields(r); }
};

}  // namespace sky
