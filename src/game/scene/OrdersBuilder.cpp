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

float RoundBox(float x, float y, float w, float h, float r) {
  const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r), qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Segment(float x, float y, float ax, float ay, float bx, float by, float width) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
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

// Round corners at a quarter of the short side, no rounder than a button's on large panels.
std::string RoundSprite(Vec2 size, float soft = 1.0f) {
  const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  const float r = std::min(std::min(w, h) * 0.25f, 30.0f);
  const float inset = soft > 1.0f ? soft : 0.0f;
  return Mask(
      "ord_round_" + std::to_string(w) + "x" + std::to_string(h) + (soft > 1.0f ? "_soft" : ""), w, h,
      [=](float x, float y) { return RoundBox(x, y, w - 0.0f, h - 0.0f, r) + inset; }, soft);
}

constexpr int kIcon = 48;
void RegisterIcons() {
  const float s = kIcon;
  if (!Sprites::Find("ord_icon_coin")) {
    // The coin of the claim: an accent disc in a navy ring, so it reads on an accent button.
    Sprite coin;
    coin.name = "ord_icon_coin";
    coin.width = coin.height = kIcon;
    coin.painter = [s] {
      std::vector<uint8_t> px(kIcon * kIcon * 4);
      for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
          const float d = std::hypot(x + 0.5f - s * 0.5f, y + 0.5f - s * 0.5f);
          const float outer = std::clamp(s * 0.46f - d + 0.5f, 0.0f, 1.0f);
          const float inner = std::clamp(s * 0.34f - d + 0.5f, 0.0f, 1.0f);
          uint8_t* p = &px[(static_cast<size_t>(y) * kIcon + x) * 4];
          const Color ring = Color::Hex(0x1F2A44), gold = Color::Hex(0xFFD34D);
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

Image* Rounded(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const Color& color,
               bool shadow, const Color& shadowColor, bool tappable) {
  if (shadow) {
    // Below and a little larger, with a wide soft edge.
    Image* sh = UiImage(scene, name + "Shadow", parent, at.anchor, at.pos + Vec2(0.0f, -6.0f), at.size + Vec2(10.0f),
                        shadowColor);
    sh->sprite = RoundSprite(at.size + Vec2(10.0f), 6.0f);
    sh->raycastTarget = false;
  }
  Image* img = UiImage(scene, name, parent, at.anchor, at.pos, at.size, color);
  img->sprite = RoundSprite(at.size);
  img->raycastTarget = tappable;
  return img;
}

Text* Words(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int font, const Color& color, TextAnchor align, bool bold = false) {
  Text* t = Label(scene, name, parent, anchor, pos, size, text, font, align);
  t->color = color;
  if (bold) t->font = "DejaVuSans-Bold";
  return t;
}

// An accent button with its icon left of the word.
Button* IconButton(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const OrdersStyle& st,
                   const std::string& icon, const std::string& word, const Color& color,
                   const Color& iconTint = Color::Hex(0x1F2A44)) {
  Image* bg = Rounded(scene, name, parent, at, color, false, st.shadow, true);
  Button* b = bg->gameObject().AddComponent<Button>();
  const float iconSize = std::min(at.size.y * 0.6f, 40.0f);
  const float textWidth = at.size.x - iconSize - 24.0f;
  Image* ic = UiImage(scene, "Icon", &bg->transform(), Vec2(0.0f, 0.5f), Vec2(12.0f + iconSize * 0.5f, 0.0f),
                      Vec2(iconSize), iconTint);
  ic->sprite = icon;
  ic->raycastTarget = false;
  Words(scene, "Label", &bg->transform(), Vec2(0.0f, 0.5f), Vec2(18.0f + iconSize + textWidth * 0.5f, 0.0f),
        Vec2(textWidth, at.size.y), word, st.bodyFont, Color::Hex(0x1F2A44), TextAnchor::MiddleCenter, true);
  return b;
}

// A badge that only informs: icon and word on a box.
GameObject* Badge(Scene& scene, const std::string& name, Transform* parent, const UiPlace& at, const OrdersStyle& st,
                  const std::string& icon, const std::string& word, const Color& color) {
  Image* bg = Rounded(scene, name, parent, at, color, false, st.shadow, false);
  const float iconSize = std::min(at.size.y * 0.6f, 36.0f);
  Image* ic = UiImage(scene, "Icon", &bg->transform(), Vec2(0.0f, 0.5f), Vec2(12.0f + iconSize * 0.5f, 0.0f),
                      Vec2(iconSize), st.text);
  ic->sprite = icon;
  ic->raycastTarget = false;
  const float textWidth = at.size.x - iconSize - 24.0f;
  Words(scene, "Label", &bg->transform(), Vec2(0.0f, 0.5f), Vec2(18.0f + iconSize + textWidth * 0.5f, 0.0f),
        Vec2(textWidth, at.size.y), word, st.smallFont, st.text, TextAnchor::MiddleCenter, true);
  return &bg->gameObject();
}

// A full-screen veil that dims the world behind a popup and keeps taps off it.
RectTransform* Veil(Scene& scene, const std::string& name, Transform* parent, const Color& dim) {
  Image* veil = UiImage(scene, name, parent, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f), dim);
  RectTransform* rt = veil->gameObject().GetComponent<RectTransform>();
  rt->anchorMin = Vec2(0.0f);
  rt->anchorMax = Vec2(1.0f);
  rt->sizeDelta = Vec2(0.0f);
  return rt;
}

void Hide(const Ref<GameObject>& go) {
  if (GameObject* g = go.Get()) g->SetActive(false);
}

std::string CheckData(const OrdersScreenData& d) {
  if (d.screen.columns < 1 || d.screen.columns > 4) return "screen.columns: must be from 1 to 4";
  for (auto [name, v] : {std::pair{"titleFont", d.style.titleFont}, std::pair{"bodyFont", d.style.bodyFont},
                         std::pair{"smallFont", d.style.smallFont}, std::pair{"numberFont", d.style.numberFont},
                         std::pair{"banner.fontSize", d.banner.fontSize}})
    if (v < 8 || v > 120) return std::string("style.") + name + ": a text size from 8 to 120";
  if (d.radio.maxShownChars < 0) return "radio.maxShownChars: must not be negative";
  if (d.radio.portraitSize < 16.0f || d.radio.portraitSize > 256.0f) return "radio.portraitSize: from 16 to 256";
  if (!(d.radio.cargoSize >= 16.0f && d.radio.cargoSize <= 256.0f)) return "radio.cargoSize: from 16 to 256";
  if (d.banner.startDelay < 0.0f) return "banner.startDelay: must not be negative";
  if (d.screen.cardSize.x < 200.0f || d.screen.cardSize.y < 160.0f) return "screen.cardSize: at least 200 by 160";
  return {};
}

}  // namespace

bool OrdersScreenData::Load(const std::filesystem::path& file, OrdersScreenData& out, std::string& error) {
  return LoadDataFile(file, out, error, CheckData);
}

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

}  // namespace

void BuildOrdersRadioPanel(IslandsBuild& b, const OrdersScreenData& d) {
  Scene& scene = b.scene;
  const RadioLayout& l = d.radio;
  // The callers' portraits are painted when the radio first shows one (a portrait is never
  // smaller than 8 pixels); their voices are short and made now.
  const int portraitSize = static_cast<int>(l.portraitSize);
  for (const CallerLook& c : b.orderBook.callers) {
    Sprite portrait;
    portrait.name = c.name;
    portrait.width = portrait.height = std::max(portraitSize, 8);
    portrait.painter = [c, portraitSize] { return CallerArt::Portrait(c, portraitSize).rgba; };
    Sprites::Register(std::move(portrait));
    AudioClips::Register(CallerArt::Voice(c));
  }
  Image* bg = Rounded(scene, "Radio", b.canvas, l.panel, d.style.panel, false, d.style.shadow, false);
  bg->gameObject().SetActive(false);
  callUiHandler* radio = bg->gameObject().AddComponent<callUiHandler>();
  Image* ring = UiImage(scene, "CallerRing", &bg->transform(), Vec2(0.5f), l.portraitPos, Vec2(l.portraitSize + 8.0f),
                        d.style.accent);
  ring->sprite = RoundSprite(Vec2(l.portraitSize + 8.0f));
  ring->raycastTarget = false;
  Image* caller =
      UiImage(scene, "Caller", &bg->transform(), Vec2(0.5f), l.portraitPos, Vec2(l.portraitSize), Color::Hex(0xFFFFFF));
  caller->raycastTarget = false;
  if (!b.orderBook.callers.empty()) caller->sprite = b.orderBook.callers.front().name;
  radio->callerIcon = Ref<Image>(caller);
  radio->text = Ref<Text>(Words(scene, "RadioText", &bg->transform(), l.text.anchor, l.text.pos, l.text.size, "",
                                d.style.bodyFont, d.style.text, TextAnchor::MiddleLeft));
  radio->maxShownChars = l.maxShownChars;
  // A slot per line of the longest order, along the portrait's foot like badges, in the order
  // of the lines; the icons are the cargo panel's.
  size_t slots = 0;
  for (const PredefinedAirportOrder& o : b.orderBook.predefinedOrders) slots = std::max(slots, o.orderItems.size());
  for (size_t i = 0; i < slots; ++i) {
    Image* icon = UiImage(scene, "Cargo" + std::to_string(i), &bg->transform(), Vec2(0.5f),
                          l.cargoPos + l.cargoStep * static_cast<float>(i), Vec2(l.cargoSize), Color::Hex(0xFFFFFF));
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    icon->gameObject().SetActive(false);
    radio->cargoIcons.emplace_back(icon);
  }
  for (const CargoKindLook& k : b.hud.cargoKinds) radio->cargoKindIcons.push_back({k.kind, CargoIconSprite(k.kind)});
  b.requests->callUi = Ref<callUiHandler>(radio);
  PlaceRadioUpright(b.CanvasLayout(), *radio, l);
}

void BuildOrdersCompletePanel(IslandsBuild& b, const OrdersScreenData& d) {
  Scene& scene = b.scene;
  const OrdersStyle& st = d.style;
  const CompleteLayout& l = d.complete;
  // Built switched off: the claim buttons bind when the panel opens, 3.5 s after a completion.
  RectTransform* root = UiNode(scene, "OrderCompletePanel", b.canvas, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  root->gameObject().SetActive(false);
  root->anchorMin = Vec2(0.0f);
  root->anchorMax = Vec2(1.0f);
  Veil(scene, "Dim", &root->transform(), st.dim);
  Image* bg = Rounded(scene, "Panel", &root->transform(), l.panel, st.panel, true, st.shadow, true);
  const Vec2 ps = l.panel.size;
  Words(scene, "Title", &bg->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -40.0f), Vec2(ps.x - 40.0f, 50.0f),
        d.texts.complete, st.titleFont, st.text, TextAnchor::MiddleCenter, true);
  Image* coin =
      UiImage(scene, "Coin", &bg->transform(), Vec2(0.5f), Vec2(-70.0f, 14.0f), Vec2(44.0f), Color::Hex(0xFFFFFF));
  coin->sprite = "coin";
  coin->raycastTarget = false;
  Words(scene, "Currency", &bg->transform(), Vec2(0.5f), Vec2(-30.0f, 14.0f), Vec2(30.0f, 50.0f), "$",
        st.numberFont + 8, st.accent, TextAnchor::MiddleRight, true);
  b.orders->completeOrderReward =
      Ref<Text>(Words(scene, "Reward", &bg->transform(), Vec2(0.5f), Vec2(40.0f, 14.0f), Vec2(110.0f, 50.0f), "0",
                      st.numberFont + 8, st.accent, TextAnchor::MiddleLeft, true));
  RegisterIcons();
  // The coin keeps its own colour, ringed so it shows on the accent.
  Button* claim = IconButton(scene, "ClaimBtn", &bg->transform(), l.claim, st, "ord_icon_coin", d.texts.claim,
                             st.accent, Color::Hex(0xFFFFFF));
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

OrderPanel BuildOrderPanel(Scene& scene, Transform* canvas, const OrdersScreenData& d) {
  const OrdersStyle& st = d.style;
  const OrderScreenLayout& l = d.screen;
  OrderPanel p;
  // Built switched off, so that the cards bind their Accept buttons once they are wired.
  p.root = UiNode(scene, "OrderScreen", canvas, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  p.root->gameObject().SetActive(false);
  p.root->anchorMin = Vec2(0.0f);
  p.root->anchorMax = Vec2(1.0f);
  Veil(scene, "Dim", &p.root->transform(), st.dim);
  p.bg = Rounded(scene, "Panel", &p.root->transform(), l.panel, st.panel, true, st.shadow, true);
  Image* titleIcon = UiImage(scene, "TitleIcon", &p.bg->transform(), Vec2(0.5f, 1.0f),
                             Vec2(-104.0f, -l.titleHeight * 0.5f - 6.0f), Vec2(34.0f), st.accent);
  titleIcon->sprite = "ord_icon_clipboard";
  titleIcon->raycastTarget = false;
  Words(scene, "Title", &p.bg->transform(), Vec2(0.5f, 1.0f), Vec2(20.0f, -l.titleHeight * 0.5f - 6.0f),
        Vec2(200.0f, l.titleHeight), d.texts.title, st.titleFont, st.text, TextAnchor::MiddleLeft, true);
  Image* closeBg = Rounded(scene, "CrossBtn", &p.bg->transform(), l.close, st.accent, false, st.shadow, true);
  p.cross = closeBg->gameObject().AddComponent<Button>();
  Image* x =
      UiImage(scene, "Icon", &closeBg->transform(), Vec2(0.5f), Vec2(0.0f), l.close.size * 0.6f, Color::Hex(0x1F2A44));
  x->sprite = "ord_icon_close";
  x->raycastTarget = false;
  Ref<GameObject> rootRef(&p.root->gameObject());
  p.cross->onClick.AddListener([rootRef] { Hide(rootRef); });
  return p;
}

// One airport's card at `at` on the panel: its name, the reward, the cargo's icon and counts,
// the order's words, and the Accept button with the in-progress and locked badges in its place.
runwayOrder* BuildOrderCard(Scene& scene, Transform* panel, Runway* runway, Vec2 at, const OrdersScreenData& d) {
  const OrdersStyle& st = d.style;
  const Vec2 cs = d.screen.cardSize;
  const float pad = 14.0f;
  const std::string airport = ToString(runway->runwayName);
  Image* card = Rounded(scene, "Card_" + airport, panel, UiPlace{Vec2(0.5f), at, cs}, st.card, false, st.shadow, false);
  runwayOrder* order = card->gameObject().AddComponent<runwayOrder>();
  order->BtnCat = runway->runwayName;
  order->nameOfPort = Ref<Text>(Words(scene, "Name", &card->transform(), Vec2(0.0f, 1.0f),
                                      Vec2(pad + (cs.x * 0.62f) * 0.5f, -24.0f), Vec2(cs.x * 0.62f, 34.0f),
                                      runway->nameOfAirport, st.bodyFont, st.text, TextAnchor::MiddleLeft, true));
  order->reward = Ref<Text>(Words(scene, "Reward", &card->transform(), Vec2(1.0f, 1.0f), Vec2(-pad - 45.0f, -24.0f),
                                  Vec2(90.0f, 34.0f), "", st.numberFont, st.accent, TextAnchor::MiddleRight, true));
  Image* icon = UiImage(scene, "Icon", &card->transform(), Vec2(0.0f, 1.0f), Vec2(pad + 24.0f, -72.0f), Vec2(44.0f),
                        Color::Hex(0xFFFFFF));
  icon->raycastTarget = false;
  icon->sprite = "ord_icon_box";
  order->lockedIcon = "ord_icon_box";
  order->icon = Ref<Image>(icon);
  order->cargoCounts =
      Ref<Text>(Words(scene, "Counts", &card->transform(), Vec2(0.0f, 1.0f),
                      Vec2(pad + 56.0f + (cs.x - 2 * pad - 56.0f) * 0.5f, -72.0f), Vec2(cs.x - 2 * pad - 56.0f, 40.0f),
                      "", st.bodyFont, st.text, TextAnchor::MiddleLeft, true));
  order->orderText = Ref<Text>(Words(scene, "OrderText", &card->transform(), Vec2(0.5f, 1.0f), Vec2(0.0f, -122.0f),
                                     Vec2(cs.x - 2 * pad, 50.0f), "", st.smallFont, st.muted, TextAnchor::UpperLeft));
  const UiPlace bottom{Vec2(0.5f, 0.0f), Vec2(0.0f, 40.0f), Vec2(cs.x - 2 * pad, 56.0f)};
  Button* accept =
      IconButton(scene, "AcceptBtn", &card->transform(), bottom, st, "ord_icon_check", d.texts.accept, st.accent);
  order->acceptBtn = Ref<GameObject>(&accept->gameObject());
  order->inprogress = Ref<GameObject>(
      Badge(scene, "InProgress", &card->transform(), bottom, st, "ord_icon_clock", d.texts.inProgress, st.busy));
  order->lockBtn = Ref<GameObject>(Badge(scene, "Lock", &card->transform(), bottom, st, "ord_icon_lock", d.texts.locked,
                                         Color{st.muted.r * 0.5f, st.muted.g * 0.5f, st.muted.b * 0.55f, 1.0f}));
  order->acceptBtn->SetActive(false);
  order->inprogress->SetActive(false);
  return order;
}

// The cards: a grid under the title, one per airport orders can go to, in the world's order.
void BuildOrderCards(IslandsBuild& b, const OrdersScreenData& d, Image* bg, OrderScreenUIUpdater* updater) {
  const OrderScreenLayout& l = d.screen;
  std::vector<Runway*> destinations;
  for (size_t i = 0; i < b.runways.size(); ++i)
    if (b.world.airports[i].orderDestination) destinations.push_back(b.runways[i]);
  const int columns = l.columns;
  const Vec2 cs = l.cardSize;
  const float gridW = columns * cs.x + (columns - 1) * l.gap;
  const Vec2 origin(-gridW * 0.5f + cs.x * 0.5f, (l.panel.size.y * 0.5f - l.titleHeight - 8.0f) - cs.y * 0.5f);
  for (size_t i = 0; i < destinations.size(); ++i) {
    Runway* runway = destinations[i];
    const Vec2 at = origin + Vec2((i % columns) * (cs.x + l.gap), -static_cast<float>(i / columns) * (cs.y + l.gap));
    updater->btns.emplace_back(BuildOrderCard(b.scene, &bg->transform(), runway, at, d));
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
  RegisterIcons();
  OrderScreenUIUpdater* updater = b.managers->GetComponent<OrderScreenUIUpdater>();
  const OrderPanel panel = BuildOrderPanel(scene, b.canvas, d);
  BuildOrderCards(b, d, panel.bg, updater);

  // The short notice when there is nothing to show yet.
  Image* pop = Rounded(scene, "PopBar", b.canvas, l.popBar, st.panel, false, st.shadow, false);
  Words(scene, "Text", &pop->transform(), Vec2(0.5f), Vec2(0.0f), l.popBar.size - Vec2(20.0f, 0.0f), d.texts.noOrder,
        st.bodyFont, st.text, TextAnchor::MiddleCenter);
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
  canvas->sortingOrder = 50;  // above the other panels while it flies
  CanvasGroup* group = go.AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  group->alpha = 0.0f;
  rt->transform().localScale = Vec3(0.0f);
  Image* bg = Rounded(scene, "Panel", &rt->transform(), UiPlace{Vec2(0.5f), Vec2(0.0f), l.size}, d.style.panel, true,
                      d.style.shadow, false);
  Image* line = UiImage(scene, "Underline", &bg->transform(), Vec2(0.5f, 0.0f), Vec2(0.0f, 14.0f),
                        Vec2(l.size.x * 0.5f, 6.0f), d.style.accent);
  line->sprite = RoundSprite(Vec2(l.size.x * 0.5f, 6.0f));
  line->raycastTarget = false;
  Text* name = Words(scene, "Name", &bg->transform(), Vec2(0.5f), Vec2(0.0f, 6.0f), l.size - Vec2(30.0f, 20.0f), "",
                     l.fontSize, d.style.text, TextAnchor::MiddleCenter, true);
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
