/*
 * Turns the drawn UI of a scene into JSON. DescribeScreen walks the UI once and goes over the
 * resulting list twice: first to find the panels and popups, then to collect controls, texts and
 * pictures, which refer to their panel by its index. The tutorial rings, the hint, the bearings of
 * the arrow and airports, and the ad are added after that. WhatIsAt answers for a single point
 * through the UI hit test and names objects the same way, with ObjectPath and KindOf. Positions
 * are worked out with the origin at the bottom-left and flipped to the top-left as they are
 * written out.
 */
#include "app/automation/ScreenView.h"

#include "app/AdOverlay.h"
#include "app/automation/TextMeasure.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "game/flight/Runway.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialFader.h"
#include "game/flow/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace sky {
namespace {

// Below this opacity a picture or label is not seen.
constexpr float kSeen = 0.02f;
// A picture that takes taps over at least this share of the screen, with at least this opacity,
// is a popup's backdrop: the panel it belongs to blocks taps to everything under it.
constexpr float kBackdropShare = 0.5f;
// The same floor applies to a smaller picture with children of its own, so a nearly clear card
// does not count as a popup either.
constexpr float kBackdropOpacity = 0.1f;

float Round1(float v) { return std::round(v * 10.0f) / 10.0f; }

// Screen rectangles go out with the origin at the top-left, as a person (and a screenshot)
// counts pixels.
Json RectJson(const Rect& r, float screenHeight) {
  // The top edge of a bottom-left rectangle is y + height: at y 100 and height 50 on a screen 720
  // high, the reported y is 720 - 150 = 570.
  return Json::array({Round1(r.x), Round1(screenHeight - (r.y + r.height)), Round1(r.width), Round1(r.height)});
}

// The casts are tried in turn, and a control of a type not listed is still reported, under the
// general word.
const char* KindOf(const Component* c) {
  if (dynamic_cast<const Button*>(c)) return "button";
  if (dynamic_cast<const Slider*>(c)) return "slider";
  if (dynamic_cast<const Joystick*>(c)) return "joystick";
  if (dynamic_cast<const ScrollRect*>(c)) return "scroll";
  return "control";
}

// The item's own alpha multiplies the colour's: 0.5 on the item and 0.5 in the colour give 0.25.
// Without a graphic, the item's alpha stands alone.
float OpacityOf(const ui_detail::WalkItem& w) {
  return w.graphic ? w.alpha * w.graphic->color.a : w.alpha;
}

// The one test of visibility, used for panels, for the lists and for the hint, so that they agree
// on what is shown. It refuses slivers under half a pixel, items wholly outside the screen,
// near-transparent ones, Filled images with nothing filled and blank labels. An item without a
// graphic can pass.
bool Seen(const ui_detail::WalkItem& w, Vec2 screen) {
  if (w.screenRect.width < 0.5f || w.screenRect.height < 0.5f) return false;
  if (w.screenRect.x >= screen.x || w.screenRect.y >= screen.y || w.screenRect.x + w.screenRect.width <= 0 ||
      w.screenRect.y + w.screenRect.height <= 0)
    return false;
  if (OpacityOf(w) < kSeen) return false;
  if (const auto* img = dynamic_cast<const Image*>(w.graphic); img && img->fillAmount <= 0.0f &&
                                                               img->type == ImageType::Filled)
    return false;
  if (const auto* txt = dynamic_cast<const Text*>(w.graphic);
      txt && txt->text.find_first_not_of(" \t\n") == std::string::npos)
    return false;
  return true;
}

// An object counts as under itself, because the walk starts at its own transform.
bool IsUnder(const GameObject& go, const GameObject& ancestor) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// The child of a root canvas that holds the object: the screen's top-level panel.
GameObject* TopPanelOf(GameObject& go) {
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    Transform* p = t->parent();
    // The top of the hierarchy was reached first, so the object is the root canvas itself or sits
    // under none, and it has no top-level panel.
    if (!p) return nullptr;
    if (const Canvas* c = p->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) return &t->gameObject();
  }
  return nullptr;
}

// Says whether a tap at the control's centre would reach it now. An ad over the game takes every
// tap, so it settles the question first.
bool TakesTaps(Scene& scene, Component& control, const AdOverlay* overlay) {
  if (overlay) return false;
  if (!control.isActiveAndEnabled() || !EventSystem::InputAllowed(scene)) return false;
  if (ui_detail::HiddenByCanvas(control.gameObject()) || ui_detail::RaycastsBlocked(control.gameObject())) return false;
  if (auto* sel = dynamic_cast<Selectable*>(&control); sel && !sel->IsInteractable()) return false;
  const RectTransform* rt = control.gameObject().GetComponent<RectTransform>();
  // With no rectangle there is no centre to test, so the checks above decide alone.
  if (!rt) return true;
  // Only the centre is tried: a control covered there counts as not taking taps even if an edge of
  // it is still free.
  return UiHitTest(scene, rt->ScreenRect().center()).control == &control;
}

// Heading of a world point from the camera, as a person reads it off the view: 0 straight ahead
// (up the screen), +90 to the right, ±180 behind; and how far above the horizon it is.
Json BearingOf(const Camera& cam, Vec3 world, float screenHeight) {
  const Transform& t = cam.transform();
  const Vec3 d = world - t.position();
  Vec3 fwd = t.forward();
  fwd.y = 0.0f;
  if (glm::length(fwd) < 1e-4f) fwd = t.up() * -1.0f, fwd.y = 0.0f;
  // Normalising a vector of almost no length would give NaN and spoil both angles, so a fixed axis
  // is used in that case.
  fwd = glm::length(fwd) < 1e-4f ? Vec3(0, 0, 1) : glm::normalize(fwd);
  // The forward vector turned a quarter to the right on the ground plane: (0, 0, 1) gives (1, 0,
  // 0). A point 10 ahead and 10 to that side then has a bearing of 45.
  const Vec3 right = glm::normalize(Vec3(fwd.z, 0.0f, -fwd.x));
  const float ahead = glm::dot(d, fwd), side = glm::dot(d, right);
  const float flat = std::sqrt(ahead * ahead + side * side);
  Json out{{"bearing", Round1(std::atan2(side, ahead) * Math::Rad2Deg)},
           {"elevation", Round1(std::atan2(d.y, std::max(flat, 1e-3f)) * Math::Rad2Deg)}};
  const Vec3 p = cam.WorldToScreenPoint(world);
  const Vec2 size = cam.scene().System<Screen>().size();
  // The depth test is needed because a point behind the camera can still project to x and y within
  // the screen. Being on screen means inside the view; whether something hides the point is not
  // checked.
  const bool on = p.z > 0 && p.x >= 0 && p.x <= size.x && p.y >= 0 && p.y <= size.y;
  out["onScreen"] = on;
  if (on) out["at"] = Json::array({Round1(p.x), Round1(screenHeight - p.y)});
  return out;
}

// One control put together from its visible parts. Its place in the `controls` vector is the
// number that texts and rings give as their "control", so the order of that vector must not change
// once it is filled. `panel` is -1 when no panel holds the control.
struct ControlEntry {
  Component* control = nullptr;
  std::string text;
  std::vector<std::string> icons;
  int panel = -1;
  size_t firstDrawn = 0;
  bool dimmed = false;
};

// A panel or popup. `backdropDrawn` has meaning only once `blocksTaps` is set; the reported order
// is then the backdrop's instead of that of the first visible item.
struct PanelEntry {
  GameObject* root = nullptr;
  bool blocksTaps = false;
  bool dims = false;  // behind a backdrop over most of the screen
  size_t firstDrawn = 0;
  size_t backdropDrawn = 0;
};

}  // namespace

// Names are joined from the object up to its root, so siblings that share a name also share a
// path.
std::string ObjectPath(const GameObject& go) {
  std::string path = go.name;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

Json WhatIsAt(Scene& scene, const AdOverlay* overlay, Vec2 at) {
  if (overlay) {
    const AdOverlay::Layout& l = overlay->layout();
    if (l.closeButton.Contains(at))
      return Json{{"ad", "close"}, {"kind", "button"}, {"text", overlay->view()->closeLabel},
                  {"works", overlay->view()->canClose}};
    return Json{{"ad", "advert"}, {"kind", "picture"}};
  }
  // A null answer is what Tap reports as having reached the world.
  if (!EventSystem::InputAllowed(scene)) return nullptr;
  const UiHit hit = UiHitTest(scene, at);
  if (!hit) return nullptr;
  Json out{{"path", ObjectPath(*hit.gameObject)}};
  // The point may lie on a label or picture inside a control; the path then names the control,
  // since that is what reacts.
  if (hit.control) {
    out["path"] = ObjectPath(hit.control->gameObject());
    out["kind"] = KindOf(hit.control);
    if (auto* sel = dynamic_cast<Selectable*>(hit.control)) out["interactable"] = sel->IsInteractable();
  } else {
    out["kind"] = "picture";
  }
  return out;
}

Json DescribeScreen(Scene& scene, const AdOverlay* overlay, const TextMeasure& measure) {
  const Screen& screen = scene.System<Screen>();
  const Vec2 size = screen.size();
  const float H = size.y;
  // Every "order" in the answer is an index into this list, so panels, controls, texts and
  // pictures can be compared with each other. The numbers have gaps where items were skipped.
  const std::vector<ui_detail::WalkItem> items = ui_detail::Walk(scene);

  // Tutorial markers are reported as the ring and the hand, not as pictures of the screen.
  std::vector<TutorialFader*> markers;
  for (TutorialFader* f : scene.FindObjectsOfType<TutorialFader>())
    if (f->gameObject().activeInHierarchy()) markers.push_back(f);
  auto inMarker = [&](const GameObject& go) {
    return std::any_of(markers.begin(), markers.end(), [&](TutorialFader* f) { return IsUnder(go, f->gameObject()); });
  };

  // Panels: the top-level children of the root canvases, and every popup, wherever it sits: an
  // opaque picture that takes taps (not part of a control) behind content of its own (a card
  // with its texts and buttons), or one that dims most of the screen. A popup inside another
  // popup is part of it.
  std::vector<PanelEntry> panels;
  // Holds indexes and not pointers, since `panels` may move its entries as it grows. For the same
  // reason the reference addPanel returns is good only until the next call.
  std::map<const GameObject*, size_t> panelOf;
  auto addPanel = [&](GameObject* root, size_t drawn) -> PanelEntry& {
    auto [it, fresh] = panelOf.try_emplace(root, panels.size());
    if (fresh) panels.push_back(PanelEntry{root, false, false, drawn, 0});
    return panels[it->second];
  };
  // Starts at the parent, so a popup met again through a second picture of its own is not taken
  // for one inside itself. It knows only the popups found earlier in the walk.
  auto insideBlocking = [&](const GameObject& go) {
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
      if (auto it = panelOf.find(&t->gameObject()); it != panelOf.end() && panels[it->second].blocksTaps) return true;
    return false;
  };
  // This pass must finish before the next one, which looks up the panel of each item it reports.
  for (size_t i = 0; i < items.size(); ++i) {
    const ui_detail::WalkItem& w = items[i];
    if (!Seen(w, size) || inMarker(*w.gameObject)) continue;
    // Any visible item enters its top-level panel; whether that panel blocks taps is decided
    // separately below.
    if (GameObject* top = TopPanelOf(*w.gameObject)) addPanel(top, i);
    if (!w.graphic || !w.hittable || ui_detail::ControlFor(*w.gameObject) ||
        dynamic_cast<const Text*>(w.graphic) || OpacityOf(w) < kBackdropOpacity)
      continue;
    GameObject* root = w.gameObject;
    // On a 1280 x 720 screen the picture must cover at least 460800 of the 921600 pixels. The
    // whole rectangle counts, including what hangs over the edge.
    const bool dims = w.screenRect.width * w.screenRect.height >= kBackdropShare * size.x * size.y;
    const bool holdsContent = !root->transform().children().empty();
    if (!dims && !holdsContent) continue;
    // A bare backdrop stands for the popup it is drawn behind: its parent.
    if (!holdsContent && root->transform().parent())
      if (const Canvas* c = root->transform().parent()->gameObject().GetComponent<Canvas>(); !c || !c->isRootCanvas())
        root = &root->transform().parent()->gameObject();
    if (insideBlocking(*root)) continue;
    PanelEntry& p = addPanel(root, i);
    // The first blocking picture fixes the order; later ones in the same popup can still set
    // `dims`.
    if (!p.blocksTaps) p.backdropDrawn = i;
    p.blocksTaps = true;
    p.dims = p.dims || dims;
  }
  // The deepest panel that holds an object.
  auto panelIndex = [&](const GameObject& go) -> int {
    // The walk goes upwards from the object itself, so the nearest entry wins: a text in a popup
    // gets the popup, not the top-level panel around it.
    for (const Transform* t = &go.transform(); t; t = t->parent())
      if (auto it = panelOf.find(&t->gameObject()); it != panelOf.end()) return static_cast<int>(it->second);
    return -1;
  };

  std::vector<ControlEntry> controls;
  std::map<const Component*, size_t> controlOf;
  Json texts = Json::array(), images = Json::array();
  for (size_t i = 0; i < items.size(); ++i) {
    const ui_detail::WalkItem& w = items[i];
    if (!Seen(w, size) || inMarker(*w.gameObject)) continue;
    Component* control = ui_detail::ControlFor(*w.gameObject);
    if (control) {
      auto [it, fresh] = controlOf.try_emplace(control, controls.size());
      // The panel is looked up for the control and not for the part seen first, since a part could
      // lie in a nested panel.
      if (fresh) controls.push_back(ControlEntry{control, {}, {}, panelIndex(control->gameObject()), i, w.dimmed});
      ControlEntry& e = controls[it->second];
      // Labels join in drawing order with a space between them: "Buy" and then "50" read "Buy 50".
      if (const auto* txt = dynamic_cast<const Text*>(w.graphic)) e.text += (e.text.empty() ? "" : " ") + txt->text;
      if (const auto* img = dynamic_cast<const Image*>(w.graphic); img && !img->sprite.empty())
        if (std::find(e.icons.begin(), e.icons.end(), img->sprite) == e.icons.end()) e.icons.push_back(img->sprite);
      e.dimmed = e.dimmed || w.dimmed;
    }
    if (const auto* txt = dynamic_cast<const Text*>(w.graphic)) {
      // Reported at the size drawn: grown by the player's text size and fitted to its box.
      const bool bold = txt->font.find("Bold") != std::string::npos;
      // The rectangle is already in screen pixels, so the font size is multiplied by the item's
      // vertical scale to be in the same unit.
      const FittedText fitted = measure.FitText(txt->text, w.screenRect.size(),
                                                TextSizing{static_cast<float>(txt->fontSize) * w.scale.y,
                                                           screen.textScale(), kLegibleTextDp * screen.pixelsPerDp()},
                                                bold);
      const float px = fitted.px;
      const TextBlock& fit = fitted.block;
      // Without loaded fonts the fit is no evidence, so no overflow is reported.
      const bool overflow = measure.loaded() && !fitted.fits;
      Json t{{"text", txt->text},
             {"rect", RectJson(w.screenRect, H)},
             {"fontPx", Round1(px)},
             {"bold", bold},
             {"lines", fit.lines},
             {"textWidth", Round1(fit.width)},
             {"textHeight", Round1(fit.height)},
             {"overflow", overflow},
             {"panel", panelIndex(*w.gameObject)},
             {"order", i}};
      // The entry exists by now: the block above adds it for each part of a control.
      if (control) t["control"] = controlOf[control];
      texts.push_back(std::move(t));
    } else if (const auto* img = dynamic_cast<const Image*>(w.graphic); img && !control) {
      // Pictures that belong to a control are left out here, as their sprites are already among
      // its icons.
      images.push_back(Json{{"sprite", img->sprite},
                            {"rect", RectJson(w.screenRect, H)},
                            {"opacity", std::round(OpacityOf(w) * 100.0f) / 100.0f},
                            {"panel", panelIndex(*w.gameObject)},
                            {"order", i}});
    }
  }

  Json controlList = Json::array();
  for (const ControlEntry& e : controls) {
    const RectTransform* rt = e.control->gameObject().GetComponent<RectTransform>();
    Json c{{"kind", KindOf(e.control)},
           {"path", ObjectPath(e.control->gameObject())},
           {"rect", RectJson(rt ? rt->ScreenRect() : Rect{}, H)},
           {"text", e.text},
           {"icons", e.icons},
           {"takesTaps", TakesTaps(scene, *e.control, overlay)},
           {"dimmed", e.dimmed},
           {"panel", e.panel},
           {"order", e.firstDrawn}};
    if (auto* s = dynamic_cast<Slider*>(e.control)) {
      // This is the normalized value, while the `slider` command answers with value(), so the two
      // numbers need not match.
      c["value"] = s->normalizedValue();
      c["direction"] = ToString(s->direction);
    }
    if (auto* j = dynamic_cast<Joystick*>(e.control)) c["deflection"] = Json::array({j->Horizontal(), j->Vertical()});
    controlList.push_back(std::move(c));
  }

  Json panelList = Json::array();
  for (const PanelEntry& p : panels) {
    const RectTransform* rt = p.root->GetComponent<RectTransform>();
    Json j{{"path", ObjectPath(*p.root)},
           {"rect", RectJson(rt ? rt->ScreenRect() : Rect{0, 0, size.x, size.y}, H)},
           {"blocksTaps", p.blocksTaps},
           {"dims", p.dims},
           {"order", p.blocksTaps ? p.backdropDrawn : p.firstDrawn}};
    panelList.push_back(std::move(j));
  }

  const SafeInsets& in = screen.safeInsets();
  // pixelsPerDp keeps three decimals, because Round1 sees it times 100: 2.62537 becomes 262.5 and
  // then 2.625.
  Json out{{"ok", true},
           // Game seconds: what a person's patience is measured in (a slow device's frames are
           // each capped, so its game runs behind the wall clock).
           {"time", scene.time().time},
           {"window", Json{{"width", size.x}, {"height", size.y}}},
           {"pixelsPerDp", Round1(screen.pixelsPerDp() * 100.0f) / 100.0f},
           {"touch", screen.touch()},
           {"safeArea", Json{{"left", in.left}, {"top", in.top}, {"right", in.right}, {"bottom", in.bottom}}},
           {"panels", panelList},
           {"controls", controlList},
           {"texts", texts},
           {"images", images}};

  // The ring and the hand: each marker shown, and the control under the ring's centre.
  Json rings = Json::array();
  for (TutorialFader* f : markers) {
    const RectTransform* rt = f->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    const Rect ring = rt->ScreenRect();
    Json r{{"rect", RectJson(ring, H)}};
    if (RectTransform* hand = f->handTransform.Get(); hand && hand->gameObject().activeInHierarchy())
      r["hand"] = RectJson(hand->ScreenRect(), H);
    // Runs backwards, as `controls` is in drawing order: where two overlap under the ring, the one
    // first drawn later is taken. The test and the decrement share one expression so that the
    // unsigned index stops at 0 without wrapping.
    for (size_t k = controls.size(); k-- > 0;) {
      const RectTransform* crt = controls[k].control->gameObject().GetComponent<RectTransform>();
      if (crt && crt->ScreenRect().Contains(ring.center())) {
        r["control"] = k;
        break;
      }
    }
    rings.push_back(std::move(r));
  }
  out["rings"] = rings;

  // The hint bar: the tutorial's instruction or the game's own hint panel, as drawn.
  std::string hint;
  // Takes the first visible label under the panel in drawing order and then stops. The hint stays
  // empty if the panel is null, inactive or has no visible text.
  auto drawnTextUnder = [&](const GameObject* panel) {
    if (!panel || !panel->activeInHierarchy()) return;
    for (size_t i = 0; i < items.size() && hint.empty(); ++i) {
      const auto* txt = dynamic_cast<const Text*>(items[i].graphic);
      if (txt && Seen(items[i], size) && IsUnder(*items[i].gameObject, *panel)) hint = txt->text;
    }
  };
  // The tutorial's instruction goes first; the game's own panel is read only when that gave
  // nothing.
  if (TutorialManager* tm = scene.FindObjectOfType<TutorialManager>()) drawnTextUnder(tm->Instruction.Get());
  if (hint.empty())
    if (GameManager* gm = scene.FindObjectOfType<GameManager>()) drawnTextUnder(gm->instruction.Get());
  out["hint"] = hint;

  // The direction arrow over the next airport, and the airports themselves as the view shows
  // them.
  Json arrow = nullptr, airports = Json::array();
  // Bearings need a camera to start from: with none, the arrow stays null and the airport list
  // empty.
  if (Camera* cam = Camera::main(scene)) {
    if (GameManager* gm = scene.FindObjectOfType<GameManager>())
      if (GameObject* a = gm->ShownArrow(); a && a->activeInHierarchy()) arrow = BearingOf(*cam, a->transform().position(), H);
    for (Runway* r : scene.FindObjectsOfType<Runway>()) {
      if (r->runwayName == RunWayName::None) continue;
      Json j = BearingOf(*cam, r->transform().position(), H);
      j["name"] = ToString(r->runwayName);
      airports.push_back(std::move(j));
    }
  }
  out["arrow"] = arrow;
  out["airports"] = airports;

  if (overlay && overlay->view()) {
    const AdOverlay::View& v = *overlay->view();
    const AdOverlay::Layout& l = overlay->layout();
    out["ad"] = Json{{"badge", v.badge},
                     {"headline", v.headline},
                     {"countdown", v.countdown},
                     {"rect", RectJson(l.card, H)},
                     {"close", Json{{"rect", RectJson(l.closeButton, H)}, {"text", v.closeLabel}, {"takesTaps", v.canClose}}}};
  } else {
    out["ad"] = nullptr;
  }
  return out;
}

}  // namespace sky
