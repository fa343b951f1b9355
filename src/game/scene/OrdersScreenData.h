#pragma once
// The order screen, radio panel, completion panel and airport banner as the designer lays
// them out (assets/data/orderscreen.json): places, words, colours and text sizes. Read
// strictly (see DataFile.h); which widgets exist and how they are wired stays code.
#include "game/scene/DataFile.h"
#include "game/scene/SceneUi.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

struct OrdersStyle {
  SKY_RECORD(OrdersStyle)
  Color panel;   // navy: what only informs
  Color card;    // an order card on the panel
  Color accent;  // what can be pressed
  Color text;
  Color muted;  // small print
  Color dim;    // the world behind a popup
  Color shadow;
  Color busy;      // the "in progress" badge
  Color locked;    // the "locked" badge
  Color ink;       // words and icons on the accent
  Color coinGold;  // the claim's coin, ringed in ink
  int titleFont = 0;
  int bodyFont = 0;
  int smallFont = 0;
  int numberFont = 0;
  // A panel's shadow: so far below it, so much larger, with so soft an edge.
  float shadowDrop = 0.0f;
  float shadowSpread = 0.0f;
  float shadowSoftness = 0.0f;
  // Round corners: a share of the short side, at most `cornerMax`.
  float cornerShare = 0.0f;
  float cornerMax = 0.0f;
  // A button's or badge's icon: a share of its height (at most the max), `iconInset` from its
  // left edge, its word `wordGap` beside it and as far from the right edge.
  float iconShare = 0.0f;
  float iconInset = 0.0f;
  float wordGap = 0.0f;
  float buttonIconMax = 0.0f;
  float badgeIconMax = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &OrdersStyle::panel);
    v("card", &OrdersStyle::card);
    v("accent", &OrdersStyle::accent);
    v("text", &OrdersStyle::text);
    v("muted", &OrdersStyle::muted);
    v("dim", &OrdersStyle::dim);
    v("shadow", &OrdersStyle::shadow);
    v("busy", &OrdersStyle::busy);
    v("locked", &OrdersStyle::locked);
    v("ink", &OrdersStyle::ink);
    v("coinGold", &OrdersStyle::coinGold);
    v("titleFont", &OrdersStyle::titleFont);
    v("bodyFont", &OrdersStyle::bodyFont);
    v("smallFont", &OrdersStyle::smallFont);
    v("numberFont", &OrdersStyle::numberFont);
    v("shadowDrop", &OrdersStyle::shadowDrop);
    v("shadowSpread", &OrdersStyle::shadowSpread);
    v("shadowSoftness", &OrdersStyle::shadowSoftness);
    v("cornerShare", &OrdersStyle::cornerShare);
    v("cornerMax", &OrdersStyle::cornerMax);
    v("iconShare", &OrdersStyle::iconShare);
    v("iconInset", &OrdersStyle::iconInset);
    v("wordGap", &OrdersStyle::wordGap);
    v("buttonIconMax", &OrdersStyle::buttonIconMax);
    v("badgeIconMax", &OrdersStyle::badgeIconMax);
  }
  static void Reflect(Reflector<OrdersStyle>& r) { ReflectFields(r); }
};

struct OrdersTexts {
  SKY_RECORD(OrdersTexts)
  std::string title;
  std::string orders;  // the button that opens the screen
  std::string accept;
  std::string inProgress;
  std::string locked;
  std::string noOrder;  // the notice bar when there is nothing to show
  std::string complete;
  std::string claim;
  std::string claim2x;
  std::string currency;  // before the completion panel's reward
  template <typename V>
  static void Fields(V& v) {
    v("title", &OrdersTexts::title, data::kText);
    v("orders", &OrdersTexts::orders, data::kText);
    v("accept", &OrdersTexts::accept, data::kText);
    v("inProgress", &OrdersTexts::inProgress, data::kText);
    v("locked", &OrdersTexts::locked, data::kText);
    v("noOrder", &OrdersTexts::noOrder, data::kText);
    v("complete", &OrdersTexts::complete, data::kText);
    v("claim", &OrdersTexts::claim, data::kText);
    v("claim2x", &OrdersTexts::claim2x, data::kText);
    v("currency", &OrdersTexts::currency, data::kText);
  }
  static void Reflect(Reflector<OrdersTexts>& r) { ReflectFields(r); }
};

// One order card's insides, each from the card's edge its anchor names: the airport's name and
// the reward along the top, the cargo's icon and counts under them, the order's words, and the
// button row at the foot (Accept, or the in-progress and locked badges in its place).
struct OrderCardLayout {
  SKY_RECORD(OrderCardLayout)
  UiPlace name;
  UiPlace reward;
  UiPlace icon;
  UiPlace counts;
  UiPlace orderText;
  UiPlace button;
  template <typename V>
  static void Fields(V& v) {
    v("name", &OrderCardLayout::name);
    v("reward", &OrderCardLayout::reward);
    v("icon", &OrderCardLayout::icon);
    v("counts", &OrderCardLayout::counts);
    v("orderText", &OrderCardLayout::orderText);
    v("button", &OrderCardLayout::button);
  }
  static void Reflect(Reflector<OrderCardLayout>& r) { ReflectFields(r); }
};

// The order screen's panel and grid of cards on another shape of screen (see OrderScreenLayout).
struct OrderGridLayout {
  SKY_RECORD(OrderGridLayout)
  UiPlace panel;
  int columns = 0;
  Vec2 cardSize{0.0f};
  Vec2 gap{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("panel", &OrderGridLayout::panel);
    v("columns", &OrderGridLayout::columns);
    v("cardSize", &OrderGridLayout::cardSize);
    v("gap", &OrderGridLayout::gap);
  }
  static void Reflect(Reflector<OrderGridLayout>& r) { ReflectFields(r); }
};

// The order screen on a touch screen: a grid of its own, a larger close button, the cards'
// insides for a finger, and the text sizes of the order's words and of the badges. On an
// upright phone the upright grid wins and the cards' insides stay these.
struct OrderScreenTouch {
  SKY_RECORD(OrderScreenTouch)
  OrderGridLayout grid;
  UiPlace close;
  UiPlace openButton;  // on the flight panel, clear of the thumbs' controls
  OrderCardLayout card;
  int orderTextFont = 0;
  int badgeFont = 0;
  template <typename V>
  static void Fields(V& v) {
    v("grid", &OrderScreenTouch::grid);
    v("close", &OrderScreenTouch::close);
    v("openButton", &OrderScreenTouch::openButton);
    v("card", &OrderScreenTouch::card);
    v("orderTextFont", &OrderScreenTouch::orderTextFont);
    v("badgeFont", &OrderScreenTouch::badgeFont);
  }
  static void Reflect(Reflector<OrderScreenTouch>& r) { ReflectFields(r); }
};

// The order screen as built (a desktop window): the panel with its title line and close
// button, the grid of cards from `gridTop` below the panel's top edge (`columns` across,
// `cardSize` each, `gap` apart across and down) and the cards' insides, and the notice bar. The
// panel is as large as given, and taller by a row's height for each row of cards it cannot
// hold; the upright and touch grids follow the same rule.
struct OrderScreenLayout {
  SKY_RECORD(OrderScreenLayout)
  UiPlace openButton;         // on the flight panel
  UiPlace uprightOpenButton;  // the same, on an upright screen
  UiPlace panel;
  UiPlace close;
  UiPlace titleIcon;  // from the panel's top edge
  UiPlace title;      // the same
  float gridTop = 0.0f;
  int columns = 0;
  Vec2 cardSize{0.0f};
  Vec2 gap{0.0f};
  OrderCardLayout card;
  UiPlace popBar;
  UiPlace popBarText;  // inside the bar
  OrderGridLayout upright;
  OrderScreenTouch touch;
  OrderGridLayout Wide() const { return OrderGridLayout{panel, columns, cardSize, gap}; }
  template <typename V>
  static void Fields(V& v) {
    v("openButton", &OrderScreenLayout::openButton);
    v("uprightOpenButton", &OrderScreenLayout::uprightOpenButton);
    v("panel", &OrderScreenLayout::panel);
    v("close", &OrderScreenLayout::close);
    v("titleIcon", &OrderScreenLayout::titleIcon);
    v("title", &OrderScreenLayout::title);
    v("gridTop", &OrderScreenLayout::gridTop);
    v("columns", &OrderScreenLayout::columns);
    v("cardSize", &OrderScreenLayout::cardSize);
    v("gap", &OrderScreenLayout::gap);
    v("card", &OrderScreenLayout::card);
    v("popBar", &OrderScreenLayout::popBar);
    v("popBarText", &OrderScreenLayout::popBarText);
    v("upright", &OrderScreenLayout::upright);
    v("touch", &OrderScreenLayout::touch);
  }
  static void Reflect(Reflector<OrderScreenLayout>& r) { ReflectFields(r); }
};

// The radio on an upright screen, where the flight's hints stand above it and the cargo panel
// below: its plate, its words and the first cargo icon (the portrait keeps its place from the
// plate's centre).
struct RadioShape {
  SKY_RECORD(RadioShape)
  UiPlace panel;
  UiPlace text;  // inside the panel
  Vec2 cargoPos{0.0f};
  template <typename V>
  static void Fields(V& v) {
    v("panel", &RadioShape::panel);
    v("text", &RadioShape::text);
    v("cargoPos", &RadioShape::cargoPos);
  }
  static void Reflect(Reflector<RadioShape>& r) { ReflectFields(r); }
};

struct RadioLayout {
  SKY_RECORD(RadioLayout)
  UiPlace panel;
  float portraitSize = 0.0f;  // the portraits' pixels, which the caller's picture takes as its size
  float ringSize = 0.0f;      // the accent ring around it
  Vec2 portraitPos{0.0f};     // from the panel's centre
  UiPlace text;               // inside the panel
  int maxShownChars = 0;
  // The cargo the call is about: one icon per line of the order, the first at `cargoPos`
  // (from the panel's centre), each next one `cargoStep` on, `cargoSize` across.
  Vec2 cargoPos{0.0f};
  Vec2 cargoStep{0.0f};
  float cargoSize = 0.0f;
  RadioShape upright;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &RadioLayout::panel);
    v("upright", &RadioLayout::upright);
    v("portraitSize", &RadioLayout::portraitSize);
    v("ringSize", &RadioLayout::ringSize);
    v("portraitPos", &RadioLayout::portraitPos);
    v("text", &RadioLayout::text);
    v("maxShownChars", &RadioLayout::maxShownChars);
    v("cargoPos", &RadioLayout::cargoPos);
    v("cargoStep", &RadioLayout::cargoStep);
    v("cargoSize", &RadioLayout::cargoSize);
  }
  static void Reflect(Reflector<RadioLayout>& r) { ReflectFields(r); }
};

// The completion panel: its title, the coin, the currency sign and the amount, and the claim
// buttons, all inside the panel.
struct CompleteLayout {
  SKY_RECORD(CompleteLayout)
  UiPlace panel;
  UiPlace title;
  UiPlace coin;
  UiPlace currency;
  UiPlace reward;
  int amountFont = 0;  // the currency sign and the amount
  UiPlace claim;
  UiPlace claim2x;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &CompleteLayout::panel);
    v("title", &CompleteLayout::title);
    v("coin", &CompleteLayout::coin);
    v("currency", &CompleteLayout::currency);
    v("reward", &CompleteLayout::reward);
    v("amountFont", &CompleteLayout::amountFont);
    v("claim", &CompleteLayout::claim);
    v("claim2x", &CompleteLayout::claim2x);
  }
  static void Reflect(Reflector<CompleteLayout>& r) { ReflectFields(r); }
};

// The airport's name flying across the screen: its plate, the accent line under the name and
// the name inside it, and the three places it passes (from the screen's centre).
struct BannerLayout {
  SKY_RECORD(BannerLayout)
  Vec2 size{0.0f};
  UiPlace underline;
  UiPlace name;
  Vec2 start{0.0f};
  Vec2 mid{0.0f};
  Vec2 end{0.0f};
  float startDelay = 0.0f;
  int fontSize = 0;
  template <typename V>
  static void Fields(V& v) {
    v("size", &BannerLayout::size);
    v("underline", &BannerLayout::underline);
    v("name", &BannerLayout::name);
    v("start", &BannerLayout::start);
    v("mid", &BannerLayout::mid);
    v("end", &BannerLayout::end);
    v("startDelay", &BannerLayout::startDelay);
    v("fontSize", &BannerLayout::fontSize);
  }
  static void Reflect(Reflector<BannerLayout>& r) { ReflectFields(r); }
};

struct OrdersScreenData {
  SKY_RECORD(OrdersScreenData)
  OrdersStyle style;
  OrdersTexts texts;
  OrderScreenLayout screen;
  RadioLayout radio;
  CompleteLayout complete;
  BannerLayout banner;

  static bool Parse(std::string_view text, std::string_view fileName, OrdersScreenData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, OrdersScreenData& out, std::string& error);
  static std::filesystem::path File(const std::filesystem::path& assetDir) {
    return assetDir / "data" / "orderscreen.json";
  }
  template <typename V>
  static void Fields(V& v) {
    v("style", &OrdersScreenData::style);
    v("texts", &OrdersScreenData::texts);
    v("screen", &OrdersScreenData::screen);
    v("radio", &OrdersScreenData::radio);
    v("complete", &OrdersScreenData::complete);
    v("banner", &OrdersScreenData::banner);
  }
  static void Reflect(Reflector<OrdersScreenData>& r) { ReflectFields(r); }
};

}  // namespace sky
