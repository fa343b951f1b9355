#include "game/scene/OrdersBuilder.h"
#include "game/scene/ServicesBuilder.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/building/PlaneUnlockBYAd.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/CallerLook.h"
#include "game/cargo/InventoryIcons.h"
#include "game/cargo/OrderCompleteScreen.h"
#include "game/cargo/OrderManager.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/cargo/PortNameAnim.h"
#include "game/cargo/callUiHandler.h"
#include "game/cargo/runwayOrder.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sky {

using namespace SceneUi;

namespace {

// ---- drawn shapes: panels with round corners, their shadows, and the buttons' icons ----

using Distance = std::function<float(float x, float y)>;  // signed, in pixels; negative inside

// The box has one corner at the origin, so callers subtract its position from x and y first. For a
// 100 by 40 box with r 10, the centre gives -20, the middle of the left edge gives 0, and the
// square corner at (0, 0) gives about 4.1, which is outside.
float RoundBox(float x, float y, float w, float h, float r) {
  // Folds the point into one quadrant and measures it from the centre of that corner's arc. Both
  // values are negative in the inner core.
  const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r), qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
  // The hypot term measures outside the core and the min term inside it; one of the two is zero,
  // so adding them covers both cases without a branch.
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
// Distance to a stroke with round ends: the nearest point on the line from a to b, less half the
// width.
float Segment(float x, float y, float ax, float ay, float bx, float by, float width) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // Clamping t keeps the nearest point between the ends, which is what rounds them. The 1e-6 floor
  // avoids dividing by zero when a equals b; t is then 0 and the stroke becomes a dot.
  const float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - width * 0.5f;
}

// A white mask with soft edges; tinted by the image's colour.
std::string Mask(const std::string& name, int w, int h, const Distance& d, float soft = 1.0f) {
  if (!Sprites::Find(name)) {
    Sprite s;
    s.name = name;
    s.width = std::max(w, 1);
    s.height = std::max(h, 1);
    // Painted only when drawn: a panel's mask is as large as the panel.
    s.painter = [w = s.width, h = s.height, d, soft] {
      std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const float a = std::clamp(0.5f - d(x + 0.5f, y + 0.5f) / soft, 0.0f, 1.0f);
          uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
          p[0] = p[1] = p[2] = 255;
          p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
      return px;
    };
    Sprites::Register(std::move(s));
  }
  return name;
}

// Round corners at a share of the short side, no rounder than the style allows on large panels.
std::string RoundSprite(Vec2 size, const OrdersStyle& st, float soft = 1.0f) {
  const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  const float r = std::min(static_cast<float>(std::min(w, h)) * st.cornerShare, st.cornerMax);
  const float inset = soft > 1.0f ? soft : 0.0f;
  return Mask(
      "ord_round_" + std::to_string(w) + "x" + std::to_string(h) + (soft > 1.0f ? "_soft" : ""), w, h,
      [=](float x, float y) { return RoundBox(x, y, w - 0.0f, h - 0.0f, r) + inset; }, soft);
}

constexpr int kIcon = 48;
void RegisterIcons(const OrdersStyle& st) {
  const float s = kIcon;
  if (!Sprites::Find("ord_icon_coin")) {
    // The coin of the claim: an accent disc in a navy ring, so it reads on an accent button.
    Sprite coin;
    coin.name = "ord_icon_coin";
    coin.width = coin.height = kIcon;
    coin.painter = [s, ring = st.ink, gold = st.coinGold] {
      std::vector<uint8_t> px(kIcon * kIcon * 4);
      for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
          const float d = std::hypot(x + 0.5f - s * 0.5f, y + 0.5f - s * 0.5f);
          const float outer = std::clamp(s * 0.46f - d + 0.5f, 0.0f, 1.0f);
          const float inner = std::clamp(s * 0.34f - d + 0.5f, 0.0f, 1.0f);
          uint8_t* p = &px[(static_cast<size_t>(y) * kIcon + x) * 4];
          p[0] = static_cast<uint8_t>(255 * (ring.r + (gold.r - ring.r) * inner));
          p[1] = static_cast<uint8_t>(255 * (ring.g + (gold.g - ring.g) * inner));
          p[2] = static_cast<uint8_t>(255 * (ring.b + (gold.b - ring.b) * inner));
          p[3] = static_cast<uint8_t>(255 * outer);
        }
      return px;
    };
    Sprites::Register(std::move(coin));
  }
  Mask("ord_icon_check", kIcon, kIcon, [=](float x, float y) {
    return std::min(Segment(x, y, s * 0.18f, s * 0.52f, s * 0.42f, s * 0.28f, s * 0.13f),
                    Segment(x, y, s * 0.42f, s * 0.28f, s * 0.82f, s * 0.74f, s * 0.13f));
  });
  Mask("ord_icon_close", kIcon, kIcon, [=](float x, float y) {
    return std::min(Segment(x, y, s * 0.25f, s * 0.25f, s * 0.75f, s * 0.75f, s * 0.12f),
                    Segment(x, y, s * 0.25f, s * 0.75f, s * 0.75f, s * 0.25f, s * 0.12f));
  });
  Mask("ord_icon_lock", kIcon, kIcon, [=](float x, float y) {
    const float body = RoundBox(x - s * 0.2f, y - s * 0.1f, s * 0.6f, s * 0.45f, s * 0.06f);
    const float ring =
        std::max(std::abs(std::hypot(x - s * 0.5f, y - s * 0.58f) - s * 0.17f) - s * 0.05f, s * 0.5f - y);
    const float hole = std::hypot(x - s * 0.5f, y - s * 0.33f) - s * 0.06f;
    return std::max(std::min(body, ring), -hole);
  });
  Mask("ord_icon_clock", kIcon, kIcon, [=](float x, float y) {
    const float rim = std::abs(std::hypot(x - s * 0.5f, y - s * 0.5f) - s * 0.36f) - s * 0.055f;
    return std::min({rim, Segment(x, y, s * 0.5f, s * 0.5f, s * 0.5f, s * 0.76f, s * 0.09f),
                     Segment(x, y, s * 0.5f, s * 0.5f, s * 0.68f, s * 0.42f, s * 0.09f)});
  });
  Mask("ord_icon_play", kIcon, kIcon, [=](float x, float y) {
    // A rounded screen with a play triangle cut out: the ad.
    const float screen = RoundBox(x - s * 0.08f, y - s * 0.2f, s * 0.84f, s * 0.6f, s * 0.1f);
    const float e1 = (x - s * 0.4f) * -1.0f, e2 = (y - s * 0.5f) * 0.87f + (x - s * 0.64f) * 0.5f,
                e3 = -(y - s * 0.5f) * 0.87f + (x - s * 0.64f) * 0.5f;
    const float tri = std::max({e1, e2, e3}) - 0.0f;
    return std::max(screen, -tri);
  });
  // A cargo crate: the card's icon until an order fills it.
  Mask("ord_icon_box", kIcon, kIcon, [=](float x, float y) {
    const float box = std::abs(RoundBox(x - s * 0.12f, y - s * 0.14f, s * 0.76f, s * 0.72f, s * 0.06f)) - s * 0.05f;
    return std::min({box, Segment(x, y, s * 0.14f, s * 0.62f, s * 0.86f, s * 0.62f, s * 0.08f),
                     Segment(x, y, s * 0.5f, s * 0.62f, s * 0.5f, s * 0.86f, s * 0.08f)});
  });
  Mask("ord_icon_clipboard", kIcon, kIcon, [=](float x, float y) {
    const float board = RoundBox(x - s * 0.18f, y - s * 0.08f, s * 0.64f, s * 0.8f, s * 0.08f);
    const float clip = RoundBox(x - s * 0.35f, y - s * 0.8f, s * 0.3f, s * 0.14f, s * 0.05f);
    float lines = 1e9f;
    for (float ly : {0.62f, 0.46f, 0.30f})
      lines = std::min(lines, Segment(x, y, s * 0.32f, s * ly, s * 0.68f, s * ly, s * 0.07f));
    return std::min(std::max(board, -lines), clip);
  });
}

// What shows its own colours: a portrait, a coin, a cargo icon.
const Color kUntinted = Color::Hex(0xFFFFFF);

// A panel's shadow: dropped below it and spread around it.
UiPlace ShadowOf(const UiPlace& at, const OrdersStyle& st) {
  return UiPlace{at.anchor, at.pos - Vec2(0.0f, st.shadowDrop), at.size + Vec2(st.shadowSpread)};
}

Image* Rounded(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const Color& color,
               bool shadow, const OrdersStyle& st, bool tappable) {
  if (shadow) {
    // Below and a little larger, with a wide soft edge.
    const UiPlace s = ShadowOf(at, st);
    Image* sh = UiImage(scene, name + "Shadow", parent, s.anchor, s.pos, s.size, st.shadow);
    sh->sprite = RoundSprite(s.size, st, st.shadowSoftness);
    sh->raycastTarget = false;
  }
  Image* img = UiImage(scene, name, parent, at.anchor, at.pos, at.size, color);
  img->sprite = RoundSprite(at.size, st);
  img->raycastTarget = tappable;
  return img;
}

Text* Words(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const std::string& text,
            int font, const Color& color, TextAnchor align, bool bold = false) {
  Text* t = Label(scene, name, parent, at.anchor, at.pos, at.size, text, font, align);
  t->color = color;
  if (bold) t->font = "DejaVuSans-Bold";
  return t;
}

// An icon at the left of a button or badge and its word beside it, bold: the icon takes a share
// of the height, no more than `iconMax`.
void IconAndWord(Scene& scene, Image* bg, const UiPlace& at, const OrdersStyle& st, float iconMax,
                 const std::string& icon, const Color& iconTint, const std::string& word, int font,
                 const Color& wordColor) {
  const float iconSize = std::min(at.size.y * st.iconShare, iconMax);
  const float iconLeft = st.iconInset, wordLeft = iconLeft + iconSize + st.wordGap;
  const float textWidth = at.size.x - wordLeft - st.wordGap;
  Image* ic = UiImage(scene, "Icon", &bg->transform(), Vec2(0.0f, 0.5f), Vec2(iconLeft + iconSize * 0.5f, 0.0f),
                      Vec2(iconSize), iconTint);
  ic->sprite = icon;
  ic->raycastTarget = false;
  Words(scene, "Label", &bg->transform(),
        UiPlace{Vec2(0.0f, 0.5f), Vec2(wordLeft + textWidth * 0.5f, 0.0f), Vec2(textWidth, at.size.y)}, word, font,
        wordColor, TextAnchor::MiddleCenter, true);
}

// An accent button with its icon left of the word.
Button* IconButton(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const OrdersStyle& st,
                   const std::string& icon, const std::string& word, const Color& color, const Color& iconTint) {
  Image* bg = Rounded(scene, name, parent, at, color, false, st, true);
  Button* b = bg->gameObject().AddComponent<Button>();
  IconAndWord(scene, bg, at, st, st.buttonIconMax, icon, iconTint, word, st.bodyFont, st.ink);
  return b;
}
Button* IconButton(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const OrdersStyle& st,
                   const std::string& icon, const std::string& word, const Color& color) {
  return IconButton(scene, name, parent, at, st, icon, word, color, st.ink);
}

// A badge that only informs: icon and word on a box.
GameObject* Badge(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const OrdersStyle& st,
                  const std::string& icon, const std::string& word, const Color& color) {
  Image* bg = Rounded(scene, name, parent, at, color, false, st, false);
  IconAndWord(scene, bg, at, st, st.badgeIconMax, icon, st.text, word, st.smallFont, st.text);
  return &bg->gameObject();
}

// A full-screen veil that dims the world behind a popup and keeps taps off it.
RectTransform* Veil(Scene& scene, const std::string& name, Transform* parent, const Color& dim) {
  Image* veil = UiImage(scene, name, parent, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f), dim);
  RectTransform* rt = veil->gameObject().GetComponent<RectTransform>();
  // Anchors on opposite corners with a zero sizeDelta make the veil follow its parent's size, so
  // the parent must itself be stretched over the canvas, as both popup roots are.
  rt->anchorMin = Vec2(0.0f);
  rt->anchorMax = Vec2(1.0f);
  rt->sizeDelta = Vec2(0.0f);
  return rt;
}

void Hide(const Ref<GameObject>& go) {
  // The Ref is resolved at the time of the call; if the object is gone, nothing happens.
  if (GameObject* g = go.Get()) g->SetActive(false);
}

// A grid's form: "PLACE: REASON", empty when it can be laid out.
std::string CheckGrid(const std::string& at, const OrderGridLayout& g) {
  if (g.columns < 1 || g.columns > 4) return at + "columns: must be from 1 to 4";
  if (g.cardSize.x < 200.0f || g.cardSize.y < 160.0f) return at + "cardSize: at least 200 by 160";
  if (g.gap.x < 0.0f || g.gap.y < 0.0f) return at + "gap: must not be negative";
  return {};
}

std::string CheckData(const OrdersScreenData& d) {
  const OrderScreenLayout& l = d.screen;
  for (const auto& [at, grid] : {std::pair{"screen.", l.Wide()}, std::pair{"screen.upright.", l.upright},
                                 std::pair{"screen.touch.grid.", l.touch.grid}})
    if (std::string wrong = CheckGrid(at, grid); !wrong.empty()) return wrong;
  for (auto [name, v] :
       {std::pair{"style.titleFont", d.style.titleFont}, std::pair{"style.bodyFont", d.style.bodyFont},
        std::pair{"style.smallFont", d.style.smallFont}, std::pair{"style.numberFont", d.style.numberFont},
        std::pair{"screen.touch.orderTextFont", l.touch.orderTextFont},
        std::pair{"screen.touch.badgeFont", l.touch.badgeFont}, std::pair{"complete.amountFont", d.complete.amountFont},
        std::pair{"banner.fontSize", d.banner.fontSize}})
    if (v < 8 || v > 120) return std::string(name) + ": a text size from 8 to 120";
  if (d.style.cornerShare < 0.0f || d.style.cornerShare > 0.5f) return "style.cornerShare: from 0 to 0.5";
  if (d.style.iconShare <= 0.0f || d.style.iconShare > 1.0f) return "style.iconShare: above 0, at most 1";
  if (d.radio.maxShownChars < 0) return "radio.maxShownChars: must not be negative";
  if (d.radio.portraitSize < 16.0f || d.radio.portraitSize > 256.0f) return "radio.portraitSize: from 16 to 256";
  if (!(d.radio.cargoSize >= 16.0f && d.radio.cargoSize <= 256.0f)) return "radio.cargoSize: from 16 to 256";
  if (d.radio.ringSize < d.radio.portraitSize) return "radio.ringSize: must be at least the portrait's size";
  if (d.banner.startDelay < 0.0f) return "banner.startDelay: must not be negative";
  return {};
}

}  // namespace

bool OrdersScreenData::Parse(std::string_view text, std::string_view fileName, OrdersScreenData& out,
                             std::string& error) {
  return ParseDataFile(text, fileName, out, error, CheckData);
}

bool OrdersScreenData::Load(const std::filesystem::path& file, OrdersScreenData& out, std::string& error) {
  return LoadDataFile(file, out, error, CheckData);
}

// Run this before the build functions and stop if it fails: they use the values without checking
// them again.
bool LoadOrdersScreen(IslandsBuild& b, OrdersScreenData& out, std::string& error) {
  return OrdersScreenData::Load(OrdersScreenData::File(b.context.assetDir), out, error);
}

namespace {

// The radio's places on an upright screen: the plate, its words and its cargo icons.
void PlaceRadioUpright(ScreenLayout& layout, callUiHandler& radio, const RadioLayout& l) {
  const RadioShape& up = l.upright;
  layout.Add(*radio.gameObject().GetComponent<RectTransform>(), up.panel);
  if (Text* text = radio.text.Get()) layout.Add(*text->gameObject().GetComponent<RectTransform>(), up.text);
  for (size_t i = 0; i < radio.cargoIcons.size(); ++i)
    if (Image* icon = radio.cargoIcons[i].Get())
      layout.Add(*icon->gameObject().GetComponent<RectTransform>(),
                 UiPlace{Vec2(0.5f), up.cargoPos + l.cargoStep * static_cast<float>(i), Vec2(l.cargoSize)});
}

// The callers' portraits are painted when the radio first shows one; their voices are short and
// made now.
void RegisterCallers(const std::vector<CallerLook>& callers, int portraitSize) {
  for (const CallerLook& c : callers) {
    Sprite portrait;
    portrait.name = c.name;
    portrait.width = portrait.height = portraitSize;
    portrait.painter = [c, portraitSize] { return CallerArt::Portrait(c, portraitSize).rgba; };
    Sprites::Register(std::move(portrait));
    AudioClips::Register(CallerArt::Voice(c));
  }
}

}  // namespace

void BuildOrdersRadioPanel(IslandsBuild& b, const OrdersScreenData& d) {
  Scene& scene = b.scene;
  const RadioLayout& l = d.radio;
  RegisterCallers(b.orderBook.callers, static_cast<int>(l.portraitSize));
  Image* bg = Rounded(scene, "Radio", b.canvas, l.panel, d.style.panel, false, d.style, false);
  bg->gameObject().SetActive(false);
  callUiHandler* radio = bg->gameObject().AddComponent<callUiHandler>();
  Image* ring =
      UiImage(scene, "CallerRing", &bg->transform(), Vec2(0.5f), l.portraitPos, Vec2(l.ringSize), d.style.accent);
  ring->sprite = RoundSprite(Vec2(l.ringSize), d.style);
  ring->raycastTarget = false;
  Image* caller =
      UiImage(scene, "Caller", &bg->transform(), Vec2(0.5f), l.portraitPos, Vec2(l.portraitSize), kUntinted);
  caller->raycastTarget = false;
  if (!b.orderBook.callers.empty()) caller->sprite = b.orderBook.callers.front().name;
  radio->callerIcon = Ref<Image>(caller);
  radio->text = Ref<Text>(
      Words(scene, "RadioText", &bg->transform(), l.text, "", d.style.bodyFont, d.style.text, TextAnchor::MiddleLeft));
  radio->maxShownChars = l.maxShownChars;
  // A slot per line of the longest order, along the portrait's foot like badges, in the order
  // of the lines; the icons are the cargo panel's.
  size_t slots = 0;
  for (const PredefinedAirportOrder& o : b.orderBook.predefinedOrders) slots = std::max(slots, o.orderItems.size());
  for (size_t i = 0; i < slots; ++i) {
    Image* icon = UiImage(scene, "Cargo" + std::to_string(i), &bg->transform(), Vec2(0.5f),
                          l.cargoPos + l.cargoStep * static_cast<float>(i), Vec2(l.cargoSize), kUntinted);
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    icon->gameObject().SetActive(false);
    radio->cargoIcons.emplace_back(icon);
  }
  for (const CargoKindLook& k : b.hud.cargoKinds) radio->cargoKindIcons.push_back({k.kind, CargoIconSprite(k.kind)});
  b.requests->callUi = Ref<callUiHandler>(radio);
  PlaceRadioUpright(b.CanvasLayout(), *radio, l);
}

namespace {

// A dimmed full-screen root for a popup, built switched off.
RectTransform* PopupRoot(Scene& scene, const std::string& name, Transform* canvas, const OrdersStyle& st) {
  RectTransform* root = UiNode(scene, name, canvas, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  root->gameObject().SetActive(false);
  root->anchorMin = Vec2(0.0f);
  root->anchorMax = Vec2(1.0f);
  Veil(scene, "Dim", &root->transform(), st.dim);
  return root;
}

}  // namespace

void BuildOrdersCompletePanel(IslandsBuild& b, const OrdersScreenData& d) {
  Scene& scene = b.scene;
  const OrdersStyle& st = d.style;
  const CompleteLayout& l = d.complete;
  // Built switched off: the claim buttons bind when the panel opens, 3.5 s after a completion.
  RectTransform* root = PopupRoot(scene, "OrderCompletePanel", b.canvas, st);
  Image* bg = Rounded(scene, "Panel", &root->transform(), l.panel, st.panel, true, st, true);
  Words(scene, "Title", &bg->transform(), l.title, d.texts.complete, st.titleFont, st.text, TextAnchor::MiddleCenter,
        true);
  Image* coin = UiImage(scene, "Coin", &bg->transform(), l.coin.anchor, l.coin.pos, l.coin.size, kUntinted);
  coin->sprite = "coin";
  coin->raycastTarget = false;
  Words(scene, "Currency", &bg->transform(), l.currency, d.texts.currency, l.amountFont, st.accent,
        TextAnchor::MiddleRight, true);
  b.orders->completeOrderReward = Ref<Text>(
      Words(scene, "Reward", &bg->transform(), l.reward, "0", l.amountFont, st.accent, TextAnchor::MiddleLeft, true));
  RegisterIcons(st);
  // The coin keeps its own colour, ringed so it shows on the accent.
  Button* claim = IconButton(scene, "ClaimBtn", &bg->transform(), l.claim, st, "ord_icon_coin", d.texts.claim,
                             st.accent, kUntinted);
  Button* claim2x =
      IconButton(scene, "Claim2xBtn", &bg->transform(), l.claim2x, st, "ord_icon_play", d.texts.claim2x, st.accent);
  OrderCompleteScreen* screen = root->gameObject().AddComponent<OrderCompleteScreen>();
  screen->claimButton = Ref<Button>(claim);
  screen->doubleClaimButton = Ref<Button>(claim2x);
  MarkRewardedButton(*claim2x);  // pressable only while a rewarded ad is ready
  b.gm->orderComplete = Ref<Button>(claim);
  b.orders->CompleteOrder = Ref<GameObject>(&root->gameObject());
}

namespace {

// The order screen's frame: a dimmed full-screen root, the panel, its title and its close button.
struct OrderPanel {
  RectTransform* root = nullptr;
  Image* bg = nullptr;
  Button* cross = nullptr;
};

// The rows of cards a grid's panel holds as given.
int RowsHeld(const OrderGridLayout& g, float gridTop) {
  return static_cast<int>(std::floor((g.panel.size.y - gridTop + g.gap.y) / (g.cardSize.y + g.gap.y)));
}

// The grid's panel, taller by a row's height for each of `cards`' rows it cannot hold.
UiPlace GrownPanel(const OrderGridLayout& g, float gridTop, size_t cards) {
  const int rows = static_cast<int>((cards + static_cast<size_t>(g.columns) - 1) / static_cast<size_t>(g.columns));
  UiPlace p = g.panel;
  p.size.y += static_cast<float>(std::max(rows - RowsHeld(g, gridTop), 0)) * (g.cardSize.y + g.gap.y);
  return p;
}

// Card `i`'s place on its grid's panel (grown for every card).
UiPlace CardPlace(const OrderGridLayout& g, float gridTop, size_t cards, size_t i) {
  const Vec2 cs = g.cardSize;
  const float panelHeight = GrownPanel(g, gridTop, cards).size.y;
  const float gridW = static_cast<float>(g.columns) * cs.x + static_cast<float>(g.columns - 1) * g.gap.x;
  const Vec2 origin(-gridW * 0.5f + cs.x * 0.5f, panelHeight * 0.5f - gridTop - cs.y * 0.5f);
  const size_t columns = static_cast<size_t>(g.columns);
  const Vec2 step(static_cast<float>(i % columns) * (cs.x + g.gap.x),
                  -static_cast<float>(i / columns) * (cs.y + g.gap.y));
  return UiPlace{Vec2(0.5f), origin + step, cs};
}

RectTransform* PlaceOf(Component* c) { return c->gameObject().GetComponent<RectTransform>(); }

OrderPanel BuildOrderPanel(Scene& scene, Transform* canvas, const OrdersScreenData& d, size_t cards) {
  const OrdersStyle& st = d.style;
  const OrderScreenLayout& l = d.screen;
  OrderPanel p;
  // Built switched off, so that the cards bind their Accept buttons once they are wired.
  p.root = PopupRoot(scene, "OrderScreen", canvas, st);
  p.bg =
      Rounded(scene, "Panel", &p.root->transform(), GrownPanel(l.Wide(), l.gridTop, cards), st.panel, true, st, true);
  Image* titleIcon =
      UiImage(scene, "TitleIcon", &p.bg->transform(), l.titleIcon.anchor, l.titleIcon.pos, l.titleIcon.size, st.accent);
  titleIcon->sprite = "ord_icon_clipboard";
  titleIcon->raycastTarget = false;
  Words(scene, "Title", &p.bg->transform(), l.title, d.texts.title, st.titleFont, st.text, TextAnchor::MiddleLeft,
        true);
  Image* closeBg = Rounded(scene, "CrossBtn", &p.bg->transform(), l.close, st.accent, false, st, true);
  p.cross = closeBg->gameObject().AddComponent<Button>();
  constexpr float kCrossShare = 0.6f;  // the cross inside its button
  Image* x = UiImage(scene, "Icon", &closeBg->transform(), Vec2(0.5f), Vec2(0.0f), l.close.size * kCrossShare, st.ink);
  x->sprite = "ord_icon_close";
  x->raycastTarget = false;
  Ref<GameObject> rootRef(&p.root->gameObject());
  p.cross->onClick.AddListener([rootRef] { Hide(rootRef); });
  return p;
}

// The panel's places on an upright and on a touch screen, with its shadow and close button.
void PlacePanelOnShapes(ScreenLayout& layout, const OrderPanel& p, const OrdersScreenData& d, size_t cards) {
  const OrderScreenLayout& l = d.screen;
  const UiPlace upright = GrownPanel(l.upright, l.gridTop, cards), touch = GrownPanel(l.touch.grid, l.gridTop, cards);
  if (Transform* shadow = p.root->transform().Find("PanelShadow")) {
    RectTransform& rt = *shadow->gameObject().GetComponent<RectTransform>();
    layout.Add(rt, ShadowOf(upright, d.style));
    layout.AddTouch(rt, ShadowOf(touch, d.style));
  }
  layout.Add(*PlaceOf(p.bg), upright);
  layout.AddTouch(*PlaceOf(p.bg), touch);
  layout.AddTouch(*p.cross->gameObject().GetComponent<RectTransform>(), l.touch.close);
}

// The parts of one card that move between the shapes of screen.
struct CardParts {
  Image* card = nullptr;
  Text* name = nullptr;
  Text* reward = nullptr;
  Image* icon = nullptr;
  Text* counts = nullptr;
  Text* orderText = nullptr;
  GameObject* buttons[3] = {nullptr, nullptr, nullptr};  // Accept, in progress, locked
};

// One airport's card at `at` on the panel: its name, the reward, the cargo's icon and counts,
// the order's words, and the Accept button with the in-progress and locked badges in its place.
CardParts BuildOrderCard(Scene& scene, Transform* panel, Runway* runway, const UiPlace& at, const OrdersScreenData& d) {
  const OrdersStyle& st = d.style;
  const OrderCardLayout& l = d.screen.card;
  const std::string airport = ToString(runway->runwayName);
  CardParts c;
  c.card = Rounded(scene, "Card_" + airport, panel, at, st.card, false, st, false);
  Transform* t = &c.card->transform();
  runwayOrder* order = c.card->gameObject().AddComponent<runwayOrder>();
  order->BtnCat = runway->runwayName;
  c.name = Words(scene, "Name", t, l.name, runway->nameOfAirport, st.bodyFont, st.text, TextAnchor::MiddleLeft, true);
  order->nameOfPort = Ref<Text>(c.name);
  c.reward = Words(scene, "Reward", t, l.reward, "", st.numberFont, st.accent, TextAnchor::MiddleRight, true);
  order->reward = Ref<Text>(c.reward);
  c.icon = UiImage(scene, "Icon", t, l.icon.anchor, l.icon.pos, l.icon.size, kUntinted);
  c.icon->raycastTarget = false;
  c.icon->sprite = "ord_icon_box";
  order->lockedIcon = "ord_icon_box";
  order->icon = Ref<Image>(c.icon);
  c.counts = Words(scene, "Counts", t, l.counts, "", st.bodyFont, st.text, TextAnchor::MiddleLeft, true);
  order->cargoCounts = Ref<Text>(c.counts);
  c.orderText = Words(scene, "OrderText", t, l.orderText, "", st.smallFont, st.muted, TextAnchor::UpperLeft);
  order->orderText = Ref<Text>(c.orderText);
  Button* accept = IconButton(scene, "AcceptBtn", t, l.button, st, "ord_icon_check", d.texts.accept, st.accent);
  order->acceptBtn = Ref<GameObject>(&accept->gameObject());
  order->inprogress =
      Ref<GameObject>(Badge(scene, "InProgress", t, l.button, st, "ord_icon_clock", d.texts.inProgress, st.busy));
  order->lockBtn = Ref<GameObject>(Badge(scene, "Lock", t, l.button, st, "ord_icon_lock", d.texts.locked, st.locked));
  c.buttons[0] = &accept->gameObject();
  c.buttons[1] = order->inprogress.Get();
  c.buttons[2] = order->lockBtn.Get();
  order->acceptBtn->SetActive(false);
  order->inprogress->SetActive(false);
  return c;
}

// Card `i`'s places on an upright and on a touch screen; its insides and their text sizes for a
// finger (an upright phone is a touch screen too).
void PlaceCardOnShapes(ScreenLayout& layout, const CardParts& c, const OrdersScreenData& d, size_t cards, size_t i) {
  const OrderScreenLayout& l = d.screen;
  const OrderScreenTouch& touch = l.touch;
  layout.Add(*PlaceOf(c.card), CardPlace(l.upright, l.gridTop, cards, i));
  layout.AddTouch(*PlaceOf(c.card), CardPlace(touch.grid, l.gridTop, cards, i));
  layout.AddTouch(*PlaceOf(c.name), touch.card.name);
  layout.AddTouch(*PlaceOf(c.reward), touch.card.reward);
  layout.AddTouch(*PlaceOf(c.icon), touch.card.icon);
  layout.AddTouch(*PlaceOf(c.counts), touch.card.counts);
  layout.AddTouch(*PlaceOf(c.orderText), touch.card.orderText);
  layout.AddTouchFont(*c.orderText, touch.orderTextFont);
  for (GameObject* button : c.buttons) {
    layout.AddTouch(*button->GetComponent<RectTransform>(), touch.card.button);
    // The badges' words; Accept's keep the body size.
    if (button != c.buttons[0])
      if (Transform* label = button->transform().Find("Label"))
        if (Text* text = label->gameObject().GetComponent<Text>()) layout.AddTouchFont(*text, touch.badgeFont);
  }
}

// The cards: a grid under the title, one per airport orders can go to, in the world's order.
void BuildOrderCards(IslandsBuild& b, const OrdersScreenData& d, const OrderPanel& panel,
                     const std::vector<Runway*>& destinations, OrderScreenUIUpdater* updater) {
  const OrderScreenLayout& l = d.screen;
  ScreenLayout& layout = b.CanvasLayout();
  PlacePanelOnShapes(layout, panel, d, destinations.size());
  for (size_t i = 0; i < destinations.size(); ++i) {
    Runway* runway = destinations[i];
    const CardParts card = BuildOrderCard(b.scene, &panel.bg->transform(), runway,
                                          CardPlace(l.Wide(), l.gridTop, destinations.size(), i), d);
    PlaceCardOnShapes(layout, card, d, destinations.size(), i);
    updater->btns.emplace_back(card.card->gameObject().GetComponent<runwayOrder>());
    ItemCategory category;
    category.catergoryName = runway->runwayName;
    for (const CargoKindLook& k : b.hud.cargoKinds) category.itemsIcon.push_back({k.kind, CargoIconSprite(k.kind)});
    updater->itemCategories.push_back(category);
  }
}

}  // namespace

void BuildOrderScreen(IslandsBuild& b, const OrdersScreenData& d) {
  Scene& scene = b.scene;
  const OrdersStyle& st = d.style;
  const OrderScreenLayout& l = d.screen;
  RegisterIcons(st);
  OrderScreenUIUpdater* updater = b.managers->GetComponent<OrderScreenUIUpdater>();
  std::vector<Runway*> destinations;
  for (size_t i = 0; i < b.runways.size(); ++i)
    if (b.world.airports[i].orderDestination) destinations.push_back(b.runways[i]);
  const OrderPanel panel = BuildOrderPanel(scene, b.canvas, d, destinations.size());
  BuildOrderCards(b, d, panel, destinations, updater);

  // The short notice when there is nothing to show yet.
  Image* pop = Rounded(scene, "PopBar", b.canvas, l.popBar, st.panel, false, st, false);
  Words(scene, "Text", &pop->transform(), l.popBarText, d.texts.noOrder, st.bodyFont, st.text,
        TextAnchor::MiddleCenter);
  pop->gameObject().SetActive(false);

  updater->panel = Ref<GameObject>(&panel.root->gameObject());
  updater->crossBtn = Ref<Button>(panel.cross);
  updater->popBar = Ref<GameObject>(&pop->gameObject());

  // The first claim's gift opens the roster's new-plane popup, made with the hangar.
  for (UnlockPopUp* popup : scene.FindObjectsOfType<UnlockPopUp>(true))
    if (popup->gameObject().name == "NewPlanePopup") b.tm->newplaneUnlockPopUP = Ref<UnlockPopUp>(popup);

  // The flight panel's button that opens it, with the clipboard.
  Button* open =
      IconButton(scene, "OrdersBtn", b.flightPanel, l.openButton, st, "ord_icon_clipboard", d.texts.orders, st.accent);
  RectTransform& openAt = *PlaceOf(open);
  b.CanvasLayout().Add(openAt, l.uprightOpenButton);
  b.CanvasLayout().AddTouch(openAt, l.touch.openButton);
  Ref<OrderScreenUIUpdater> updaterRef(updater);
  open->onClick.AddListener([updaterRef] {
    if (OrderScreenUIUpdater* u = updaterRef.Get()) u->OnClickHospitalButton1();
  });
}

void BuildPortBanner(IslandsBuild& b, const OrdersScreenData& d) {
  Scene& scene = b.scene;
  const BannerLayout& l = d.banner;
  // The three places it flies through: empty rectangles on the canvas.
  RectTransform* start = UiNode(scene, "BannerStart", b.canvas, Vec2(0.5f), l.start, l.size);
  RectTransform* mid = UiNode(scene, "BannerMid", b.canvas, Vec2(0.5f), l.mid, l.size);
  RectTransform* end = UiNode(scene, "BannerEnd", b.canvas, Vec2(0.5f), l.end, l.size);
  for (RectTransform* place : {start, mid, end}) place->gameObject().SetActive(false);  // only their places count
  RectTransform* rt = UiNode(scene, "PortBanner", b.canvas, Vec2(0.5f), l.start, l.size);
  GameObject& go = rt->gameObject();
  go.SetActive(false);  // shown by the landing area
  Canvas* canvas = go.AddComponent<Canvas>();
  constexpr int kAboveThePanels = 50;  // while it flies
  canvas->sortingOrder = kAboveThePanels;
  CanvasGroup* group = go.AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->alpha = 0.0f;
  rt->transform().localScale = Vec3(0.0f);
  Image* bg = Rounded(scene, "Panel", &rt->transform(), UiPlace{Vec2(0.5f), Vec2(0.0f), l.size}, d.style.panel, true,
                      d.style, false);
  Image* line = UiImage(scene, "Underline", &bg->transform(), l.underline.anchor, l.underline.pos, l.underline.size,
                        d.style.accent);
  line->sprite = RoundSprite(l.underline.size, d.style);
  line->raycastTarget = false;
  Text* name =
      Words(scene, "Name", &bg->transform(), l.name, "", l.fontSize, d.style.text, TextAnchor::MiddleCenter, true);
  PortNameAnim* banner = go.AddComponent<PortNameAnim>();
  banner->can = Ref<Canvas>(canvas);
  banner->text = Ref<Text>(name);
  banner->startPos = Ref<RectTransform>(start);
  banner->midPos = Ref<RectTransform>(mid);
  banner->endPos = Ref<RectTransform>(end);
  banner->canvasGroup = Ref<CanvasGroup>(group);
  banner->rectTransform = Ref<RectTransform>(rt);
  banner->startDelay = l.startDelay;
  b.gm->PortNameAnim = Ref<PortNameAnim>(banner);
}

}  // namespace sky
