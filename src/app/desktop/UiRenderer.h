#pragma once
// Draws the UI over the 3D view from the UI model's screen rectangles: pictures (colour,
// alpha, sprite textures, the fill methods), text labels and the opacity groups' alpha, in
// the model's draw order; also the front end's own overlays (help, debug). Everything goes
// into one streamed buffer, drawn in as few calls as texture changes allow.
#include "app/desktop/FontAtlas.h"
#include "app/desktop/Gl.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sky {

class Scene;
class Image;
struct Sprite;
struct UiDrawItem;
class SceneRenderer;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Starts baking the fonts of `fontDir` aside (CPU only, no GL), so the window and the driver
  // load meanwhile; Init collects them. Init alone bakes them itself.
  void BakeFonts(const std::string& fontDir);
  // A font that cannot be read is logged with its file name; pictures still draw.
  bool Init(const std::string& fontDir, std::string& error);
  void Shutdown();

  void Begin(int width, int height);
  // The scene's canvases, bottom first.
  void DrawScene(Scene& scene);
  void FillRect(const Rect& r, const Color& c);
  // One flat triangle (corners in any winding), e.g. for the ad card's little picture.
  void FillTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color& color);
  // Lays out `text` (UTF-8) inside `box` at `pixelSize`, wrapping at the box's width.
  void DrawText(std::string_view text, const Rect& box, float pixelSize, const Color& color, TextAnchor align,
                bool bold = false, bool wrap = true);
  float TextWidth(std::string_view text, float pixelSize, bool bold = false);
  // How `text` lays out in a box `width` wide, wrapped at word boundaries as DrawText does: its
  // lines, the block's height, and whether a single word is wider than the box (it would run
  // out of it, words are never cut).
  struct TextFit {
    int lines = 0;
    float height = 0.0f;
    bool wordTooWide = false;
  };
  TextFit MeasureText(std::string_view text, float width, float pixelSize, bool bold = false);
  // The size a label of `authoredPx` is drawn at in `box` on this screen: grown by the player's
  // text size and fitted to the box (engine/ui/TextFit.h).
  FittedText FitText(std::string_view text, Vec2 box, const TextSizing& sizing, bool bold = false);
  // One image (sprite, tint, fill) in `r`, screen pixels, its opacity times `alpha`; a sliced
  // image's borders are drawn at `unitScale` pixels per canvas unit. `tint` and `sprite`, when
  // given, stand in for the image's own colour and sprite (dimmed controls, shadows).
  void DrawImage(const Image& img, const Rect& r, float alpha, float unitScale = 1.0f, const Color* tint = nullptr,
                 const std::string* sprite = nullptr);
  // What follows is turned by `degrees` counter-clockwise about `pivot` (screen pixels) until
  // the next call; 0 for upright.
  void SetTurn(float degrees, Vec2 pivot);
  void End();

  int drawCalls() const { return drawCalls_; }
  long long triangles() const { return triangles_; }
  // Our own main-thread share of the last DrawScene: walking the UI model and laying out its
  // vertices, without the time spent handing batches to GL.
  double sceneOwnMs() const { return sceneOwnMs_; }

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t rgba[4];
    // Text: the atlas channel holding its glyph coverage, one-hot; zero for pictures.
    uint8_t plane[4];
  };
  void Use(GLuint texture);
  void Flush();
  void Tri(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& ua, const Vec2& ub, const Vec2& uc,
           const uint8_t* col);
  // The texture a sprite is drawn from and its corners there: small sprites share one atlas
  // (with plain white for untextured shapes), so a panel, its shadow and its icon draw in one
  // batch; a large one gets a texture of its own.
  GLuint SpriteTexture(const std::string& name, float& aspect, Vec2& uv0, Vec2& uv1);
  bool PlaceInAtlas(const Sprite& s, const std::vector<uint8_t>& px, GLuint& texture, Vec2& uv0, Vec2& uv1);
  // A sprite's picture in `r`, its borders kept at `borderScale` pixels per sprite pixel.
  void Sliced(const Sprite& s, const Rect& r, float borderScale, const uint8_t* col);
  void DrawItemEffects(const UiDrawItem& item, const Color& dim);
  // Where the element is opaque on screen (its rectangle less the sprite's soft or see-through
  // edge); false when that cannot be told.
  bool OpaqueMiddle(const Image& img, const UiDrawItem& item, Rect& out);
  FontAtlas* FontFor(bool bold);
  // A label's drawn size this frame; kept per label while what it depends on stays the same, so
  // a fitted text is not searched for again every frame.
  float DrawnSize(const Text& text, const Rect& box, float authoredPx, bool bold);
  struct FitMemo {
    std::string text;
    Vec2 box{0.0f};
    float authoredPx = 0.0f, textScale = 0.0f, floorPx = 0.0f;
    bool bold = false;
    float px = 0.0f;
  };
  std::unordered_map<const Text*, FitMemo> fitMemo_;
  TextSizing sizing_;  // the scene's text size and legibility floor, for the frame being drawn

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  GLint uScreen_ = -1, uTex_ = -1;
  size_t capacity_ = 0;
  std::vector<Vertex> verts_;
  GLuint current_ = 0;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
  long long triangles_ = 0;
  double flushMs_ = 0.0, sceneOwnMs_ = 0.0;
  float turnCos_ = 1.0f, turnSin_ = 0.0f;
  bool turned_ = false;
  // Texture coordinates 0..1 of the picture being drawn map onto its place in the atlas.
  bool mapUv_ = false;
  Vec2 uvBase_{0.0f}, uvSize_{1.0f};
  // The atlas grows a page at a time, as pictures are first drawn: every page holds the fonts'
  // glyph planes above its pictures' rows, and plain white, at the same places, so text and
  // plain shapes join the batch of whichever page is in use. A page is kAtlasWidth wide;
  // llvmpipe keeps a texture's every byte in memory.
  static constexpr int kAtlasWidth = 2048;
  static constexpr int kPageRows = 512;  // pictures' rows a page: the tallest picture it takes
  static constexpr int kMaxPages = 8;    // then a picture gets a texture of its own
  struct AtlasPage {
    GLuint texture = 0;
    int height = 0;             // the texture's rows
    int x = 0, y = 0, row = 0;  // where the next picture goes: the shelf's left edge and height
  };
  bool AddPage();
  // The page being drawn from, if an atlas page is; else the first.
  GLuint CurrentPage() const;
  int glyphRows_ = 0;
  std::vector<AtlasPage> pages_;
  GLuint atlas_ = 0;                 // the first page
  uint8_t plane_[4] = {0, 0, 0, 0};  // the plane of the glyphs Tri is given, none for pictures
  Vec2 whiteUv_{0.0f};
  // What a sprite's pixels say about where drawing it changes nothing, in sprite pixels with
  // a pixel to spare for filtering: the fully transparent band along each edge (left,
  // bottom, right, top), and how far in from every edge it is fully opaque (-1: nowhere).
  struct SpriteFacts {
    Vec4 clear{0.0f};
    float solidInset = -1.0f;
  };
  static SpriteFacts FactsOf(const Sprite& s, const std::vector<uint8_t>& px);
  struct AtlasSlot {
    const Sprite* sprite = nullptr;
    GLuint texture = 0;  // its page
    Vec2 uv0{0.0f}, uv1{0.0f};
    SpriteFacts facts;
  };
  // The sprite SpriteTexture last looked up (null: none of that name) and its facts (none for
  // a texture of its own).
  const Sprite* sprite_ = nullptr;
  SpriteFacts facts_;
  // A picture's cell from p0 to p1 (screen) with texture coordinates t0..t1, less what lies
  // inside hole_ (the opaque middle of the element a shadow is under), when one is set.
  void Cell(Vec2 p0, Vec2 p1, Vec2 t0, Vec2 t1, const uint8_t* col);
  bool hasHole_ = false;
  Rect hole_;
  std::unordered_map<std::string, AtlasSlot> atlasSlots_;
  Vec2 turnPivot_{0.0f};
  FontAtlas regular_, bold_;
  std::future<void> fontsBaked_;
  std::unordered_map<std::string, std::pair<const void*, GLuint>> sprites_;
  // Sprites whose painter failed: drawn plain white, not painted again every frame.
  std::unordered_set<const Sprite*> plain_;
  std::vector<char32_t> codepoints_;
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines_;
  // Breaks codepoints_ into lines_ at newlines and, when wrapping, at the last space before
  // the width; true when a word alone is wider.
  bool BreakLines(const FontAtlas::Bake& font, float scale, float width, bool wrap);
};

}  // namespace sky
