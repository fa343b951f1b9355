#pragma once
// The scenes' one kit of scene objects and UI widgets, the records a data file places them
// with, and the front screens' look. Elements sit on their anchor with a centred pivot; labels
// are white.
#include "engine/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Text.h"
#include "game/core/Layers.h"
#include "game/scene/DataFile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

class Button;
class CanvasScaler;
class Image;
class MeshRenderer;
class RectTransform;

// Where an element sits: its centre on the anchor (0..1 of the parent), plus pos, of size.
struct UiPlace {
  SKY_RECORD(UiPlace)
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos{0.0f};
  Vec2 size{100.0f};
  template <typename V>
  static void Fields(V& v) {
    v("anchor", &UiPlace::anchor);
    v("pos", &UiPlace::pos);
    v("size", &UiPlace::size);
  }
  static void Reflect(Reflector<UiPlace>& r) { ReflectFields(r); }
};

// A coloured panel or picture.
struct UiBoxData {
  SKY_RECORD(UiBoxData)
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos{0.0f};
  Vec2 size{100.0f};
  Color color;
  template <typename V>
  static void Fields(V& v) {
    v("anchor", &UiBoxData::anchor);
    v("pos", &UiBoxData::pos);
    v("size", &UiBoxData::size);
    v("color", &UiBoxData::color);
  }
  static void Reflect(Reflector<UiBoxData>& r) { ReflectFields(r); }
};

// A label; `text` is the label's starting text (a counter's "0").
struct UiTextData {
  SKY_RECORD(UiTextData)
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos{0.0f};
  Vec2 size{100.0f};
  std::string text;
  int fontSize = 24;
  TextAnchor align = TextAnchor::MiddleCenter;
  template <typename V>
  static void Fields(V& v) {
    v("anchor", &UiTextData::anchor);
    v("pos", &UiTextData::pos);
    v("size", &UiTextData::size);
    v("text", &UiTextData::text, data::kText);
    v("fontSize", &UiTextData::fontSize);
    v("align", &UiTextData::align);
  }
  static void Reflect(Reflector<UiTextData>& r) { ReflectFields(r); }
};

// A button of one colour with a centred label.
struct UiButtonData {
  SKY_RECORD(UiButtonData)
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pos{0.0f};
  Vec2 size{100.0f};
  Color color;
  std::string text;
  int fontSize = 26;
  template <typename V>
  static void Fields(V& v) {
    v("anchor", &UiButtonData::anchor);
    v("pos", &UiButtonData::pos);
    v("size", &UiButtonData::size);
    v("color", &UiButtonData::color);
    v("text", &UiButtonData::text, data::kText);
    v("fontSize", &UiButtonData::fontSize);
  }
  static void Reflect(Reflector<UiButtonData>& r) { ReflectFields(r); }
};

// The flat look's button (the hangar's): its icon on the left, `iconShare` of the button's
// height and `iconInset` in from its left edge; its bold word beside it, `wordGap` right of the
// middle by half the icon, narrower than the button by the icon and `wordInset`; both in `ink`.
struct UiFlatButtonLook {
  SKY_RECORD(UiFlatButtonLook)
  float iconShare = 0.0f;
  float iconInset = 0.0f;
  float wordGap = 0.0f;
  float wordInset = 0.0f;
  Color ink;
  template <typename V>
  static void Fields(V& v) {
    v("iconShare", &UiFlatButtonLook::iconShare);
    v("iconInset", &UiFlatButtonLook::iconInset);
    v("wordGap", &UiFlatButtonLook::wordGap);
    v("wordInset", &UiFlatButtonLook::wordInset);
    v("ink", &UiFlatButtonLook::ink);
  }
  static void Reflect(Reflector<UiFlatButtonLook>& r) { ReflectFields(r); }
};

// The kit's own look, read from assets/data/ui.json when a scene is built: the soft shadow
// under a lifted panel (its colour, its drop as a share of the panel's short side and at least
// `liftDropMin`), an icon beside a button's word (shares of the button's height, the icon also
// at most `iconWidthShare` of its width), the dark outline of words over the world, and the
// front's cards (their shadow's colour, drop and spread) and icon buttons (the icon a share of
// the height up to `iconMax`, `iconPad` from the edge and from the word).
struct UiLookData {
  SKY_RECORD(UiLookData)
  Color liftShadow;
  float liftDropShare = 0.0f;
  float liftDropMin = 0.0f;
  float iconHeightShare = 0.0f;
  float iconWidthShare = 0.0f;
  float iconInsetShare = 0.0f;
  float wordGapShare = 0.0f;
  float wordInsetShare = 0.0f;
  Color outline;
  Vec2 outlineDistance{0.0f};
  Color frontShadow;
  float frontDrop = 0.0f;
  float frontSpread = 0.0f;
  float iconButtonShare = 0.0f;
  float iconMax = 0.0f;
  float iconPad = 0.0f;
  template <typename V>
  static void Fields(V& v) {
    v("liftShadow", &UiLookData::liftShadow);
    v("liftDropShare", &UiLookData::liftDropShare);
    v("liftDropMin", &UiLookData::liftDropMin);
    v("iconHeightShare", &UiLookData::iconHeightShare);
    v("iconWidthShare", &UiLookData::iconWidthShare);
    v("iconInsetShare", &UiLookData::iconInsetShare);
    v("wordGapShare", &UiLookData::wordGapShare);
    v("wordInsetShare", &UiLookData::wordInsetShare);
    v("outline", &UiLookData::outline);
    v("outlineDistance", &UiLookData::outlineDistance);
    v("frontShadow", &UiLookData::frontShadow);
    v("frontDrop", &UiLookData::frontDrop);
    v("frontSpread", &UiLookData::frontSpread);
    v("iconButtonShare", &UiLookData::iconButtonShare);
    v("iconMax", &UiLookData::iconMax);
    v("iconPad", &UiLookData::iconPad);
  }
  static void Reflect(Reflector<UiLookData>& r) { ReflectFields(r); }

  static std::filesystem::path File(const std::filesystem::path& assetDir) { return assetDir / "data" / "ui.json"; }
  static bool Parse(std::string_view text, std::string_view fileName, UiLookData& out, std::string& error);
  static bool Load(const std::filesystem::path& file, UiLookData& out, std::string& error);
};

// The look a scene's kit widgets are made with, kept with the scene.
class UiLook final : public SceneSystem {
 public:
  explicit UiLook(Scene&) {}
  UiLookData data;
};

namespace SceneUi {

// Reads ui.json into the scene's look; false with "FILE: PLACE: REASON".
bool LoadLook(Scene& scene, const std::filesystem::path& assetDir, std::string& error);

GameObject* Make(Scene& scene, const std::string& name, Transform* parent, const Vec3& localPos = Vec3(0.0f));
MeshRenderer* AddMesh(GameObject& go, MeshPtr mesh, const Color& color);
GameObject* Block(Scene& scene, const std::string& name, Transform* parent, const Vec3& pos, const Vec3& size,
                  const Color& color);

RectTransform* UiNode(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size);
Image* UiImage(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const Color& color);
Text* UiText(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const std::string& text, int fontSize);
// An accent-coloured button with a centred label ("Label").
Button* UiButton(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 const std::string& label, int fontSize = 40);
// A text that only informs: aligned as asked, taps go through it.
Text* Label(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align = TextAnchor::MiddleCenter);
// Registers a round sprite of one colour with a soft edge (once per name); a ring when
// `ringWidth` > 0: joystick knobs, cargo icons, coins.
void RegisterDiscSprite(const std::string& name, int size, const Color& color, float ringWidth = 0.0f);

// The screen brief's look. Round: the rounded panel sprite, sliced so the corner radius is a
// quarter of the element's short side; `lifted` adds the soft shadow below. Every panel and
// button of the kit is rounded; top-level panels and buttons are lifted.
void Round(Image* img, bool lifted);
// An icon drawn as shapes (a ShapeSprites name) beside the button's word: the icon on the
// left third, the label moved beside it.
Image* AddIcon(Button* button, const std::string& sprite);
// Numbers in the bold face.
void Bold(Text* text);
// Words over the world (sand, sky, sea) read through a dark outline.
void Outlined(Text* text);
inline constexpr const char* kBoldFont = "DejaVuSans-Bold";

// The same widgets placed by a data file's record. A panel that only informs lets taps
// through (`raycastTarget` off); a button's label takes the record's text.
Image* Panel(Scene& scene, const std::string& name, Transform* parent, const UiBoxData& at, bool tappable = true);
Text* Label(Scene& scene, const std::string& name, Transform* parent, const UiTextData& at);
Button* MakeButton(Scene& scene, const std::string& name, Transform* parent, const UiButtonData& at);

// ---- the front's look ----
// The front screens' (start menu, daily reward, settings, pause) own look: rounded navy panels
// with a soft shadow below, drawn at half their size rather than sliced, accent buttons with a
// drawn icon, text sizes by role.

// Text sizes by role, in canvas units of the 1280 x 720 reference.
inline constexpr int kTitle = 40;
inline constexpr int kBody = 28;
inline constexpr int kSmall = 22;

// A root canvas of its own, drawn above the others at `sortingOrder`, scaled for 1280 x 720.
struct FrontCanvas {
  Transform* root = nullptr;
  CanvasScaler* scaler = nullptr;
};
FrontCanvas MakeCanvas(Scene& scene, const std::string& name, int sortingOrder);

// Fills its parent (a dimmer, a full-screen root).
RectTransform* Stretch(Scene& scene, const std::string& name, Transform* parent);
// How a painted rounded panel (corner radius a quarter of the short side) is drawn: at half
// its size with a soft shadow below (the front's cards), at half its size alone, or flat at
// its own size (the hangar's panels and buttons, where the corners show at full size).
enum class PanelLook { Shadowed, Plain, Flat };
// A rounded rectangle of that look. Returns the face: put the panel's contents on it. With a
// shadow, the named object is the shadow and the face its child "Face" (see PanelObject).
Image* Panel(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const Color& color, PanelLook look);
// The front's: shadowed, or plain.
Image* Panel(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
             const Color& color, bool shadow = true);
// A flat panel placed by a data file's record.
Image* FlatPanel(Scene& scene, const std::string& name, Transform* parent, const UiBoxData& at);
// A flat panel that is a button, with its icon and word in the flat look (UiFlatButtonLook).
Button* FlatButton(Scene& scene, const std::string& name, Transform* parent, const UiButtonData& at,
                   const std::string& icon, const UiFlatButtonLook& look);
// A picture that only informs (taps go through it), drawn in its own proportions.
Image* Picture(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& sprite, const Color& color);
// The object a panel is placed, shown and pressed by: the named object.
GameObject& PanelObject(Image* face);
// A label as above, centred, in the bold face when `bold`.
Text* Label(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, bool bold);
// A drawn icon: "play", "quit", "gear", "pause", "speaker", "note", "vibrate", "check", "coin",
// "chest", "cross", "back", "globe", "textsize", "hand", "calm".
Image* Icon(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size,
            const std::string& icon, const Color& color);
// An accent button with its icon left of its word (or only the icon when the word is empty);
// the button is on the named object, its contents on the face.
Button* IconButton(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& label, const std::string& icon, int fontSize = kBody);
// The sprite name of a drawn icon, registering it on first use ("shine": a soft band).
std::string IconSprite(const std::string& icon);
// Draws an icon under a sprite name of its own, `pixels` square (its native size).
void RegisterIconAs(const std::string& spriteName, const std::string& icon, int pixels);
// A rounded rectangle picture for an element of that size, drawn at half the size; `blur` > 0
// softens its edge.
std::string RoundedSprite(Vec2 size, float blur);
// A rounded rectangle picture of w x h pixels named `name`, in `ink` (white lets the image's
// colour tint it), painted when first drawn; `blur` > 0 softens its edge.
std::string RoundedSpriteOf(const std::string& name, int w, int h, float blur, const Color& ink);
// The flat look's picture for an element of that size (drawn at its size), in `ink`.
std::string FlatSprite(Vec2 size, const Color& ink);

}  // namespace SceneUi

}  // namespace sky
