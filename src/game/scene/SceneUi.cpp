/*
 * Builds the scenes' UI objects and simple blocks, and paints the sprites they show. Most UI
 * helpers go through UiNode, which places a RectTransform, and then add an image, text or button
 * on top. Sizes, shadows and colours shared by the helpers come from the UiLook data kept per
 * scene, so LoadLook has to run before helpers that read it. Sprites are registered by name with a
 * painter; a name already registered is reused, which lets many widgets share one picture.
 */
#include "game/scene/SceneUi.h"

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Distance.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "game/scene/WorldArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sky {

bool UiLookData::Parse(std::string_view text, std::string_view fileName, UiLookData& out, std::string& error) {
  return ParseDataFile(text, fileName, out, error);
}

bool UiLookData::Load(const std::filesystem::path& file, UiLookData& out, std::string& error) {
  return LoadDataFile(file, out, error);
}

}  // namespace sky

namespace sky::SceneUi {

namespace {
// Reads the scene's own copy of the look, so two scenes can hold different values.
const UiLookData& Look(Scene& scene) { return scene.System<UiLook>().data; }
}  // namespace

// Fills the scene's look in place; Round's lift, AddIcon, Outlined, shadowed panels and IconButton
// read it while they build, so a later load does not restyle what they made.
bool LoadLook(Scene& scene, const std::filesystem::path& assetDir, std::string& error) {
  return UiLookData::Load(UiLookData::File(assetDir), scene.System<UiLook>().data, error);
}

GameObject* Make(Scene& scene, const std::string& name, Transform* parent, const Vec3& localPos) {
  GameObject* go = scene.CreateGameObject(name, parent);
  go->transform().localPosition = localPos;
  return go;
}

MeshRenderer* AddMesh(GameObject& go, MeshPtr mesh, const Color& color) {
  go.AddComponent<MeshFilter>()->mesh = std::move(mesh);
  MeshRenderer* r = go.AddComponent<MeshRenderer>();
  // The material takes the object's name, so the object should have its final name by now.
  r->SetSharedMaterial(MakeMaterial(go.name, color));
  return r;
}

GameObject* Block(Scene& scene, const std::string& name, Transform* parent, const Vec3& pos, const Vec3& size,
                  const Color& color) {
  GameObject* go = Make(scene, name, parent, pos);
  // The colour goes both into the box's mesh and into the material.
  AddMesh(*go, MeshLibrary::Box(size, color), color);
  return go;
}

// Both anchors are the same point, so sizeDelta is the node's real size. Round and AddIcon rely on
// that when they read the size back from the RectTransform.
RectTransform* UiNode(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = Make(scene, name, parent);
  go->SetLayer(GameLayers::kUi);
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = anchor;
  rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Image* UiImage(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const Color& color) {
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos, size);
  Image* img = rt->gameObject().AddComponent<Image>();
  img->color = color;
  return img;
}

Text* UiText(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const std::string& text, int fontSize) {
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos, size);
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = Palette::Text;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

// The background image carries the Button, and the word is a child as large as the button. The
// child's name "Label" matters: AddIcon finds it by that name to move it aside.
Button* UiButton(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 const std::string& label, int fontSize) {
  Image* bg = UiImage(scene, name, parent, anchor, pos, size, Palette::Accent);
  Round(bg, true);
  Button* b = bg->gameObject().AddComponent<Button>();
  Text* t = UiText(scene, "Label", &bg->transform(), Vec2(0.5f), Vec2(0.0f), size, label, fontSize);
  t->color = Palette::PanelNavy;  // navy words on the accent
  // The word covers the whole button, so it must not catch the taps meant for the background.
  t->raycastTarget = false;
  Bold(t);
  return b;
}

// Gives the image the shared rounded sprite, sliced so that the corners keep their shape, and
// optionally a shadow. The size must be set before the call, since the corner scale and the drop
// are worked out from it once and do not follow a later resize.
void Round(Image* img, bool lifted) {
  const Vec2 size = img->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float shortSide = std::min(std::fabs(size.x), std::fabs(size.y));
  if (shortSide <= 0.0f) return;  // stretched overlays stay plain
  ShapeSprites::RegisterHudOnce();
  img->sprite = ShapeSprites::kRounded;
  img->type = ImageType::Sliced;
  img->pixelsPerUnitMultiplier = ShapeSprites::RoundedMultiplier(shortSide);
  // Nothing to lift when the panel itself does not show (a see-through row holder).
  if (!lifted || img->color.a < 0.05f || img->gameObject().GetComponent<Shadow>()) return;
  const UiLookData& look = Look(img->scene());
  Shadow* sh = img->gameObject().AddComponent<Shadow>();
  sh->sprite = ShapeSprites::kShadow;
  sh->effectColor = look.liftShadow;
  // The drop grows with the short side but has a floor. With a share of 0.05 and a minimum of 3, a
  // side of 100 drops 5 and a side of 40 drops 3, not 2. The sign is negative because y points up.
  sh->effectDistance = Vec2(0.0f, -std::max(look.liftDropMin, shortSide * look.liftDropShare));
  // Divided by the multiplier used for the corners, so the shadow's spread scales along with them.
  sh->spread = ShapeSprites::kShadowSpread / img->pixelsPerUnitMultiplier;
}

// Puts the icon at the button's left and gives the remaining width to the word. The button needs
// its final size first, and a button without a "Label" child just gets the icon.
Image* AddIcon(Button* button, const std::string& sprite) {
  Scene& scene = button->scene();
  const Vec2 size = button->gameObject().GetComponent<RectTransform>()->sizeDelta;
  const UiLookData& look = Look(scene);
  // The smaller of the two limits wins, so a tall, narrow button does not get an icon wider than
  // its share.
  const float side = std::min(size.y * look.iconHeightShare, size.x * look.iconWidthShare);
  Image* icon = UiImage(scene, "Icon", &button->transform(), Vec2(0.0f, 0.5f),
                        Vec2(size.y * look.iconInsetShare + side * 0.5f, 0.0f), Vec2(side), Palette::PanelNavy);
  icon->sprite = sprite;
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  if (Transform* label = button->transform().Find("Label")) {
    // The word takes the rest, right of the icon.
    RectTransform* rt = label->gameObject().GetComponent<RectTransform>();
    // For a 200 by 60 button with a 36 icon, an inset share of 0.2 and a gap share of 0.15, the
    // word starts at 12 + 36 + 9 = 57.
    const float left = size.y * look.iconInsetShare + side + size.y * look.wordGapShare;
    rt->anchorMin = rt->anchorMax = Vec2(0.0f, 0.5f);
    // With the pivot on the left edge, anchoredPosition is where the word's box begins, whatever
    // its width.
    rt->pivot = Vec2(0.0f, 0.5f);
    rt->anchoredPosition = Vec2(left, 0.0f);
    // Kept at 1 or more, so a button too small for both does not give the word a negative width.
    rt->sizeDelta = Vec2(std::max(1.0f, size.x - left - size.y * look.wordInsetShare), size.y);
  }
  return icon;
}

void Bold(Text* text) { text->font = kBoldFont; }

void Outlined(Text* text) {
  // A second call changes nothing: the outline already there keeps its colour and distance.
  if (text->gameObject().GetComponent<Outline>()) return;
  Outline* o = text->gameObject().AddComponent<Outline>();
  const UiLookData& look = Look(text->scene());
  o->effectColor = look.outline;
  o->effectDistance = look.outlineDistance;
}

Text* Label(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align) {
  Text* t = UiText(scene, name, parent, anchor, pos, size, text, fontSize);
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

// Registers a filled disc, or a ring when ringWidth is above 0. The first registration of a name
// wins, so each combination of size, colour and ring needs its own name.
void RegisterDiscSprite(const std::string& name, int size, const Color& color, float ringWidth) {
  if (Sprites::Find(name)) return;
  Sprite s;
  s.name = name;
  s.width = s.height = size;
  // Captured by value, because the painter can run after this function has returned.
  s.painter = [size, color, ringWidth] {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Measured from the pixel's centre. For size 64, r is 32; the leftmost pixel of a middle
        // row lies about 31.5 away and gets an alpha of about 0.5, which smooths the edge.
        const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        float a = Math::Clamp01(r - d);                                 // outer edge
        if (ringWidth > 0.0f) a *= Math::Clamp01(d - (r - ringWidth));  // hollow middle
        uint8_t* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
        p[0] = static_cast<uint8_t>(Math::Clamp01(color.r) * 255.0f);
        p[1] = static_cast<uint8_t>(Math::Clamp01(color.g) * 255.0f);
        p[2] = static_cast<uint8_t>(Math::Clamp01(color.b) * 255.0f);
        p[3] = static_cast<uint8_t>(a * Math::Clamp01(color.a) * 255.0f);
      }
    return rgba;
  };
  Sprites::Register(std::move(s));
}

Image* Panel(Scene& scene, const std::string& name, Transform* parent, const UiBoxData& at, bool tappable) {
  Image* img = UiImage(scene, name, parent, at.anchor, at.pos, at.size, at.color);
  // A top-level panel on the canvas (or on the flight panel) stands off the world.
  const Transform* grand = parent ? parent->parent() : nullptr;
  // Lifted when the parent is a root or a root's direct child. Deeper panels, and one without a
  // parent, are rounded but get no shadow.
  Round(img, parent && (!grand || !grand->parent()));
  if (!tappable) img->raycastTarget = false;
  return img;
}

Text* Label(Scene& scene, const std::string& name, Transform* parent, const UiTextData& at) {
  return Label(scene, name, parent, at.anchor, at.pos, at.size, at.text, at.fontSize, at.align);
}

Button* MakeButton(Scene& scene, const std::string& name, Transform* parent, const UiButtonData& at) {
  Button* b = UiButton(scene, name, parent, at.anchor, at.pos, at.size, at.text, at.fontSize);
  // The colour is swapped after UiButton has rounded the background, so whether it has a lift
  // shadow was decided with the accent colour, not with this one.
  b->gameObject().GetComponent<Image>()->color = at.color;
  return b;
}

// ---- the front's look ----
namespace {

// Coverage of a shape given its signed distance (negative inside), one pixel of smoothing.
float Cover(float d) { return Math::Clamp01(0.5f - d); }

// A colour channel of a painted picture.
uint8_t Channel(float c) { return static_cast<uint8_t>(Math::Clamp01(c) * 255.0f); }

// The corners must run counter-clockwise with y up, so that each edge's normal points outward; the
// other order would turn inside into outside. No two neighbouring corners may coincide, as a
// zero-length edge has no normal.
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inside when on the same side of all three edges; distance is the largest edge distance.
  auto edge = [&](Vec2 u, Vec2 v) {
    const Vec2 e = v - u;
    const Vec2 n = glm::normalize(Vec2(e.y, -e.x));
    return glm::dot(p - u, n);
  };
  // For PlayIcon at (0, 0) the edges give about -0.37, -0.37 and -0.5, so the result is -0.37:
  // inside, by the distance to the nearest edge. Beyond a corner the value is smaller than the
  // true distance.
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

// A white picture of a shape, drawn in a square of `size` pixels; coordinates -1..1, y up.
void RegisterShape(const std::string& name, int size, const std::function<float(Vec2)>& sdf) {
  if (Sprites::Find(name)) return;
  ShapeSprites::RegisterDistanceSprite(name, size, size, sdf);
}

// The drawn icons, each a signed distance in -1..1, y up.
float PlayIcon(Vec2 p) { return Triangle(p, {-0.5f, -0.7f}, {0.75f, 0.0f}, {-0.5f, 0.7f}); }
// Mirrors the point, not the corners, which keeps the corner order Triangle needs.
float BackIcon(Vec2 p) { return PlayIcon({-p.x, p.y}); }

// The smaller of two distances is the union of their shapes; the icons below join their pieces the
// same way.
float CrossIcon(Vec2 p) {
  return std::min(distance::Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.14f),
                  distance::Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.14f));
}

float PauseIcon(Vec2 p) {
  return std::min(distance::RoundedBox(p - Vec2(-0.33f, 0), {0.17f, 0.7f}, 0.06f),
                  distance::RoundedBox(p - Vec2(0.33f, 0), {0.17f, 0.7f}, 0.06f));
}

float GearIcon(Vec2 p) {
  const float a = std::atan2(p.y, p.x);
  // The outline's radius swings between 0.62 and 0.78, eight times a turn. Multiplying the cosine
  // by 3 before clamping gives flat tops and steep flanks: at 0 degrees the radius is 0.78, at
  // 22.5 degrees the cosine is -1 and it is 0.62.
  const float teeth = 0.62f + 0.16f * Math::Clamp01(std::cos(a * 8.0f) * 3.0f);
  const float outer = glm::length(p) - teeth;
  // Taking the larger value cuts the hole: closer than 0.25 to the centre the second term is
  // positive, so the point is outside.
  return std::max(outer, 0.25f - glm::length(p));
}

float SpeakerIcon(Vec2 p) {
  const float box = distance::RoundedBox(p - Vec2(-0.5f, 0), {0.18f, 0.25f}, 0.04f);
  const float cone = Triangle(p, {-0.45f, 0.0f}, {0.1f, -0.7f}, {0.1f, 0.7f});
  // A ring of radius 0.55 around the cone's mouth, cut to x above 0.35; the return line also cuts
  // it to |y| below 0.5, leaving one arc. At (0.65, 0) this gives -0.08, inside the arc.
  const float wave = std::max(std::fabs(glm::length(p - Vec2(0.1f, 0)) - 0.55f) - 0.08f, -(p.x - 0.35f));
  return std::min({box, cone, std::max(wave, std::fabs(p.y) - 0.5f)});
}

float NoteIcon(Vec2 p) {
  // Stretching y by 1.4 before measuring flattens the circle to an ellipse 0.28 wide and 0.2 high
  // from its centre.
  const float head = glm::length((p - Vec2(-0.25f, -0.5f)) * Vec2(1.0f, 1.4f)) - 0.28f;
  const float stem = distance::RoundedBox(p - Vec2(0.0f, 0.05f), {0.07f, 0.6f}, 0.02f);
  const float flag = distance::Segment(p, {0.0f, 0.65f}, {0.45f, 0.3f}, 0.08f);
  return std::min({head, stem, flag});
}

float VibrateIcon(Vec2 p) {
  const float phone =
      std::max(distance::RoundedBox(p, {0.3f, 0.6f}, 0.1f), -distance::RoundedBox(p, {0.2f, 0.45f}, 0.05f));
  const float left = distance::Segment(p, {-0.55f, -0.3f}, {-0.55f, 0.3f}, 0.06f);
  const float right = distance::Segment(p, {0.55f, -0.3f}, {0.55f, 0.3f}, 0.06f);
  return std::min({phone, left, right});
}

float GlobeIcon(Vec2 p) {
  const float rim = std::fabs(glm::length(p) - 0.68f) - 0.07f;
  // Scaling x by 2.2 squeezes the circle into an ellipse that crosses the equator at about 0.31 on
  // either side.
  const float meridian = std::fabs(glm::length(p * Vec2(2.2f, 1.0f)) - 0.68f) - 0.07f;
  // Clipped at radius 0.68, the middle of the rim, so the bar ends under the rim and does not
  // stick out.
  const float equator = std::max(std::fabs(p.y) - 0.06f, glm::length(p) - 0.68f);
  const float axis = std::max(std::fabs(p.x) - 0.06f, glm::length(p) - 0.68f);
  return std::min({rim, meridian, equator, axis});
}

float CheckIcon(Vec2 p) {
  // Both strokes share the point (-0.15, -0.45), so the corner of the tick closes.
  return std::min(distance::Segment(p, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.14f),
                  distance::Segment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.14f));
}

// A large and a small letter T.
float TextSizeIcon(Vec2 p) {
  const float big = std::min(distance::Segment(p, {-0.8f, 0.6f}, {0.1f, 0.6f}, 0.11f),
                             distance::Segment(p, {-0.35f, 0.6f}, {-0.35f, -0.6f}, 0.11f));
  // Both stems end at y = -0.6, so the two letters stand on one baseline.
  const float small = std::min(distance::Segment(p, {0.25f, 0.1f}, {0.8f, 0.1f}, 0.08f),
                               distance::Segment(p, {0.52f, 0.1f}, {0.52f, -0.6f}, 0.08f));
  return std::min(big, small);
}

// An open hand: palm, four fingers and a thumb.
float HandIcon(Vec2 p) {
  float d = distance::RoundedBox(p - Vec2(0.05f, -0.35f), {0.38f, 0.32f}, 0.14f);
  for (int i = 0; i < 4; ++i) {
    // The fingers stand at x = -0.24, -0.05, 0.14 and 0.33. Their upper ends are at 0.58, 0.66,
    // 0.66 and 0.58, so the middle two are longest.
    const float x = -0.24f + 0.19f * static_cast<float>(i);
    d = std::min(d,
                 distance::Segment(p, {x, -0.2f}, {x, 0.7f - 0.08f * std::fabs(static_cast<float>(i) - 1.5f)}, 0.08f));
  }
  return std::min(d, distance::Segment(p, {-0.3f, -0.4f}, {-0.7f, 0.05f}, 0.09f));
}

// A crescent moon.
float CalmIcon(Vec2 p) { return std::max(glm::length(p) - 0.75f, -(glm::length(p - Vec2(0.35f, 0.25f)) - 0.6f)); }

// Cuts a ring between radii 0.47 and 0.63 out of a disc of radius 0.85, leaving a border and a
// solid centre.
float CoinIcon(Vec2 p) { return std::max(glm::length(p) - 0.85f, -(std::fabs(glm::length(p) - 0.55f) - 0.08f)); }

float ChestIcon(Vec2 p) {
  const float body = distance::RoundedBox(p - Vec2(0, -0.2f), {0.75f, 0.45f}, 0.08f);
  const float lid = distance::RoundedBox(p - Vec2(0, 0.42f), {0.75f, 0.18f}, 0.12f);
  const float lock = distance::RoundedBox(p - Vec2(0, 0.1f), {0.12f, 0.15f}, 0.03f);
  // Body and lid are joined first and the lock is then cut from both, so it shows as a hole.
  return std::max(std::min(body, lid), -lock);
}

float DotIcon(Vec2 p) { return glm::length(p) - 0.6f; }

// Matches the name exactly. Two names may share a shape, as "quit" and "cross" do.
std::function<float(Vec2)> IconShape(const std::string& icon) {
  static const std::pair<const char*, float (*)(Vec2)> kIcons[] = {
      {"play", PlayIcon},       {"back", BackIcon},   {"quit", CrossIcon},      {"cross", CrossIcon},
      {"pause", PauseIcon},     {"gear", GearIcon},   {"speaker", SpeakerIcon}, {"note", NoteIcon},
      {"vibrate", VibrateIcon}, {"globe", GlobeIcon}, {"check", CheckIcon},     {"textsize", TextSizeIcon},
      {"hand", HandIcon},       {"calm", CalmIcon},   {"coin", CoinIcon},       {"chest", ChestIcon},
  };
  for (const auto& [name, shape] : kIcons)
    if (icon == name) return shape;
  return DotIcon;  // an unknown icon is a dot
}

}  // namespace

// Registers the icon under the caller's own sprite name and pixel size; if that name is taken, the
// earlier picture stays.
void RegisterIconAs(const std::string& spriteName, const std::string& icon, int pixels) {
  RegisterShape(spriteName, pixels, IconShape(icon));
}

// Returns the sprite's name and registers the picture on first use, so callers can ask for the
// same icon repeatedly. An unknown icon gets a dot under its own name.
std::string IconSprite(const std::string& icon) {
  const std::string name = "front_icon_" + icon;
  if (icon == "shine") {
    // A soft vertical band, brightest in the middle, for the logo shine.
    if (!Sprites::Find(name)) {
      Sprite s;
      s.name = name;
      s.width = 32;
      s.height = 8;
      s.painter = [] {
        // Filled with 255, so the band is white and the loop writes just the alpha.
        std::vector<uint8_t> rgba(32 * 8 * 4, 255);
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 32; ++x) {
            // u is the distance from the middle column, from 0 to 1: column 15 gives 0.03 and an
            // alpha of 254, column 0 gives 0.97 and an alpha of 15.
            const float u = std::fabs((x + 0.5f) / 16.0f - 1.0f);
            rgba[static_cast<size_t>((y * 32 + x) * 4 + 3)] = static_cast<uint8_t>((1.0f - u * u) * 255.0f);
          }
        return rgba;
      };
      Sprites::Register(std::move(s));
    }
    return name;
  }
  RegisterShape(name, 96, IconShape(icon));
  return name;
}

// A rounded rectangle of that size, drawn at half the size (the canvas scale stretches it
// evenly, so the corners stay round).
std::string RoundedSprite(Vec2 size, float blur) {
  // At least 8 pixels a side, so a thin bar still has room for corners. A 300 by 80 panel gets a
  // 150 by 40 picture named "front_round_150x40", which other panels of that size share.
  const int w = std::max(8, static_cast<int>(size.x * 0.5f));
  const int h = std::max(8, static_cast<int>(size.y * 0.5f));
  return RoundedSpriteOf("front_round_" + std::to_string(w) + "x" + std::to_string(h) + (blur > 0 ? "_soft" : ""), w, h,
                         blur, Color::Hex(0xFFFFFF));
}

// Unlike RoundedSprite, this paints at the full size given, one pixel to a unit, with fractions
// cut off.
std::string FlatSprite(Vec2 size, const Color& ink) {
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  return RoundedSpriteOf("round_" + std::to_string(w) + "x" + std::to_string(h), w, h, 0.0f, ink);
}

// Paints a rounded rectangle of w by h pixels; a blur above 0 softens its edge. The name must tell
// pictures apart, since a known name returns at once and the other arguments are ignored.
std::string RoundedSpriteOf(const std::string& name, int w, int h, float blur, const Color& ink) {
  if (Sprites::Find(name)) return name;
  Sprite s;
  s.name = name;
  s.width = w;
  s.height = h;
  // Painted only when drawn: a card's picture is a quarter of the card.
  s.painter = [w, h, blur, ink] {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
    // The shape shrinks by the blur on each side, so the outer half of the fade still fits in the
    // picture.
    const float pad = blur > 0 ? blur : 0.0f;
    const Vec2 half(w * 0.5f - pad, h * 0.5f - pad);
    // The corner radius is half of the shorter half side: a 150 by 40 picture without blur has
    // halves of 75 and 20 and a radius of 10.
    const float r = std::min(half.x, half.y) * 0.5f;
    const uint8_t rgb[3] = {Channel(ink.r), Channel(ink.g), Channel(ink.b)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Vec2 p(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f);
        const float d = distance::RoundedBox(p, half, r);
        // The fade runs across twice the blur: at d = -blur the alpha is 1, on the edge 0.5, at d
        // = blur 0.
        const float a = blur > 0 ? Math::Clamp01(0.5f - d / (2.0f * blur)) : Cover(d);
        uint8_t* px = &rgba[static_cast<size_t>((y * w + x) * 4)];
        px[0] = rgb[0];
        px[1] = rgb[1];
        px[2] = rgb[2];
        px[3] = static_cast<uint8_t>(a * 255.0f);
      }
    return rgba;
  };
  Sprites::Register(std::move(s));
  return name;
}

// Creates the canvas as a root object. Panel's test for lifting counts on that, since it looks at
// how near a panel's parent is to a root.
FrontCanvas MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* go = scene.CreateGameObject(name);
  go->SetLayer(SceneLayers::kUi);
  go->AddComponent<RectTransform>();
  Canvas* canvas = go->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280.0f, 720.0f};
  scaler->matchWidthOrHeight = 0.5f;
  return {&go->transform(), scaler};
}

RectTransform* Stretch(Scene& scene, const std::string& name, Transform* parent) {
  RectTransform* rt = UiNode(scene, name, parent, {0, 0}, {0, 0}, {0, 0});
  // UiNode left both anchors at the lower left corner; moving the upper one to (1, 1) with a size
  // delta of 0 makes the node fill its parent. Round sees that 0 and leaves such a node plain.
  rt->anchorMax = {1, 1};
  return rt;
}

Image* Panel(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const Color& color, bool shadow) {
  return Panel(scene, name, parent, anchor, pos, size, color, shadow ? PanelLook::Shadowed : PanelLook::Plain);
}

// Returns the image that holds the colour and the contents. For a shadowed panel that is a child
// named "Face", not the named object, so use PanelObject to reach the whole panel.
Image* Panel(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const Color& color, PanelLook look) {
  if (look != PanelLook::Shadowed) {
    Image* img = UiImage(scene, name, parent, anchor, pos, size, color);
    // The sprite is white, and the image's colour tints it, so panels of one size can share it
    // whatever their colours.
    img->sprite = look == PanelLook::Flat ? FlatSprite(size, Color::Hex(0xFFFFFF)) : RoundedSprite(size, 0.0f);
    return img;
  }
  // The named object is the soft shadow, a little larger and lower; the face sits on it, and
  // what the panel holds goes on the face, so it draws over both.
  const UiLookData& kit = Look(scene);
  const float drop = kit.frontDrop, spread = kit.frontSpread;
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos + Vec2(0.0f, -drop), size + Vec2(spread));
  Image* sh = rt->gameObject().AddComponent<Image>();
  sh->sprite = RoundedSprite(size + Vec2(spread), drop);
  sh->color = kit.frontShadow;
  // Moving up by the drop cancels the shadow's move down. With a drop of 6 and a spread of 12, a
  // 300 by 80 panel at (0, 0) gets a 312 by 92 shadow at (0, -6) and a face back at (0, 0).
  RectTransform* face = UiNode(scene, "Face", &rt->transform(), {0.5f, 0.5f}, {0.0f, drop}, size);
  Image* img = face->gameObject().AddComponent<Image>();
  img->sprite = RoundedSprite(size, 0.0f);
  img->color = color;
  return img;
}

Image* FlatPanel(Scene& scene, const std::string& name, Transform* parent, const UiBoxData& at) {
  return Panel(scene, name, parent, at.anchor, at.pos, at.size, at.color, PanelLook::Flat);
}

// Here icon is the name of a sprite and goes straight to Picture; IconButton takes an icon's name
// and has its sprite made by IconSprite.
Button* FlatButton(Scene& scene, const std::string& name, Transform* parent, const UiButtonData& at,
                   const std::string& icon, const UiFlatButtonLook& look) {
  Image* bg = Panel(scene, name, parent, at.anchor, at.pos, at.size, at.color, PanelLook::Flat);
  Button* b = bg->gameObject().AddComponent<Button>();
  const Vec2 size = at.size;
  const float iconSize = size.y * look.iconShare;
  // Positions count from the button's centre. For a width of 240, an icon of 30 and an inset of
  // 12, the icon's centre is at -120 + 15 + 12 = -93.
  Picture(scene, "Icon", &bg->transform(), Vec2(0.5f), Vec2(-size.x * 0.5f + iconSize * 0.5f + look.iconInset, 0.0f),
          Vec2(iconSize), icon, look.ink);
  Text* t = Label(scene, "Label", &bg->transform(), Vec2(0.5f), Vec2(iconSize * 0.5f + look.wordGap, 0.0f),
                  Vec2(size.x - iconSize - look.wordInset, size.y), at.text, at.fontSize, true);
  t->color = look.ink;
  return b;
}

Image* Picture(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& sprite, const Color& color) {
  Image* img = UiImage(scene, name, parent, anchor, pos, size, color);
  img->sprite = sprite;
  img->raycastTarget = false;
  img->preserveAspect = true;
  return img;
}

GameObject& PanelObject(Image* face) {
  Transform* p = face->transform().parent();
  // A shadowed panel is recognised by its face's name alone, so a plain panel with a parent must
  // not be called "Face", or its parent would be returned.
  if (p && face->gameObject().name == "Face") return p->gameObject();
  return face->gameObject();
}

Text* Label(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, bool bold) {
  Text* t = Label(scene, name, parent, anchor, pos, size, text, fontSize);
  if (bold) Bold(t);
  return t;
}

Image* Icon(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size,
            const std::string& icon, const Color& color) {
  RectTransform* rt = UiNode(scene, name, parent, anchor, pos, {size, size});
  Image* img = rt->gameObject().AddComponent<Image>();
  img->sprite = IconSprite(icon);
  img->color = color;
  img->raycastTarget = false;
  return img;
}

Button* IconButton(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& label, const std::string& icon, int fontSize) {
  Image* bg = Panel(scene, name, parent, anchor, pos, size, Palette::Accent);
  // The Button sits on the panel's outer object, so switching that object off hides shadow, face
  // and contents together.
  Button* b = PanelObject(bg).AddComponent<Button>();
  const UiLookData& look = Look(scene);
  // Grows with the button's height up to a fixed cap, so tall buttons do not get oversized icons.
  const float iconSize = std::min(size.y * look.iconButtonShare, look.iconMax);
  if (label.empty()) {
    Icon(scene, "Icon", &bg->transform(), {0.5f, 0.5f}, {0, 0}, iconSize, icon, Palette::Text);
    return b;
  }
  const float pad = look.iconPad;
  // For a 240 by 60 button with an icon of 30 and a pad of 10, the icon spans -110 to -80 and the
  // word gets 190 units centred at 20, from -75 to 115. That leaves 5 units on either side of the
  // word.
  const float textWidth = size.x - iconSize - 2.0f * pad;
  Icon(scene, "Icon", &bg->transform(), {0.5f, 0.5f}, {-size.x * 0.5f + pad + iconSize * 0.5f, 0}, iconSize, icon,
       Palette::Text);
  Label(scene, "Label", &bg->transform(), {0.5f, 0.5f}, {(iconSize + pad) * 0.5f, 0}, {textWidth, size.y}, label,
        fontSize, true);
  return b;
}

}  // namespace sky::SceneUi
