#pragma once
// The order screen, radio panel, completion panel and airport banner as the designer lays
// them out (assets/data/orderscreen.json): places, words, colours and text sizes. Read
// strictly (see DataFile.h); which widgets exist and how they are wired stays code.
#include "game/scene/DataFile.h"
#include "game/scene/SceneUi.h"

#include <filesystem>
#include <string>

namespace sky {

struct OrdersStyle {
  SKY_RECORD(OrdersStyle)
  Color panel;   // navy: what only informs
  Color card;    // an order card on the panel
  Color accent;  // what can be pressed
  Color text;
  Color muted;  // small print, the lock
  Color dim;    // the world behind a popup
  Color shadow;
  Color busy;  // the "in progress" badge
  int titleFont = 32;
  int bodyFont = 22;
  int smallFont = 16;
  int numberFont = 30;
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
    v("titleFont", &OrdersStyle::titleFont);
    v("bodyFont", &OrdersStyle::bodyFont);
    v("smallFont", &OrdersStyle::smallFont);
    v("numberFont", &OrdersStyle::numberFont);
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
  }
  static void Reflect(Reflector<OrdersTexts>& r) { ReflectFields(r); }
};

// The cards sit in a grid: `columns` across, `cardSize` each, `gap` apart, below the title.
struct OrderScreenLayout {
  SKY_RECORD(OrderScreenLayout)
  UiPlace openButton;  // on the flight panel
  UiPlace panel;
  UiPlace close;
  int columns = 2;
  Vec2 cardSize{310.0f, 210.0f};
  float gap = 14.0f;
  float titleHeight = 56.0f;
  UiPlace popBar;
  template <typename V>
  static void Fields(V& v) {
    v("openButton", &OrderScreenLayout::openButton);
    v("panel", &OrderScreenLayout::panel);
    v("close", &OrderScreenLayout::close);
    v("columns", &OrderScreenLayout::columns);
    v("cardSize", &OrderScreenLayout::cardSize);
    v("gap", &OrderScreenLayout::gap);
    v("titleHeight", &OrderScreenLayout::titleHeight);
    v("popBar", &OrderScreenLayout::popBar);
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
  float portraitSize = 96.0f;  // the portraits' pixels, which the caller's picture takes as its size
  Vec2 portraitPos{0.0f};      // from the panel's centre
  UiPlace text;                // inside the panel
  int maxShownChars = 110;
  // The cargo the call is about: one icon per line of the order, the first at `cargoPos`
  // (from the panel's centre), each next one `cargoStep` on, `cargoSize` across.
  Vec2 cargoPos{0.0f};
  Vec2 cargoStep{0.0f};
  float cargoSize = 40.0f;
  RadioShape upright;
  template <typename V>
  static void Fields(V& v) {
    v("panel", &RadioLayout::panel);
    v("upright", &RadioLayout::upright);
    v("portraitSize", &RadioLayout::portraitSize);
    v("portraitPos", &RadioLayout::portraitPos);
    v("text", &RadioLayout::text);
    v("maxShownChars", &RadioLayout::maxShownChars);
    v("cargoPos", &RadioLayout::cargoPos);
    v("cargoStep", &RadioLayout::cargoStep);
    v("cargoSize", &RadioLayout::cargoSize);
  }
  static void Reflect(Reflector<RadioLayout>& r) { ReflectFields(r); }
};

struct CompleteLayout {
  SKY_RECORD(CompleteLayout)
  UiPlace panel;
  UiPlace claim;    // inside the panel
  UiPlace claim2x;  // inside the panel
  template <typename V>
  static void Fields(V& v) {
    v("panel", &CompleteLayout::panel);
    v("claim", &CompleteLayout::claim);
    v("claim2x", &CompleteLayout::claim2x);
  }
  static void Reflect(Reflector<CompleteLayout>& r) { ReflectFields(r); }
};

struct BannerLayout {
  SKY_RECORD(BannerLayout)
  Vec2 size{620.0f, 96.0f};
  Vec2 start{-1100.0f, 170.0f};  // from the screen's centre
  Vec2 mid{0.0f, 170.0f};
  Vec2 end{1100.0f, 170.0f};
  float startDelay = 2.5f;
  int fontSize = 46;
  template <typename V>
  static void Fields(V& v) {
    v("size", &BannerLayout::size);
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
