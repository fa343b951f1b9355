#pragma once
// How a surface is drawn: a shader by name and its named properties ("_Color", "_MaskTex",
// "_StencilComp", ...). Materials are shared between renderers (std::shared_ptr): changing a
// shared material changes every renderer that lists it, as the glow pulse relies on.
//
// Shaders the desktop front end knows: "Standard" (lit, vertex colour x "_Color", optional
// "_MainTex"), "Unlit" (no lighting), "Transparent" (lit, blended by "_Color" alpha),
// "Glow" (unlit additive outline whose opacity is "_Color" alpha). Unknown names draw as
// "Standard".
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/render/RenderTexture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace sky {

// A texture property: a picture by name (a registered sprite) or a render texture.
struct MaterialTexture {
  std::string name;
  RenderTexturePtr renderTexture;
  bool operator==(const MaterialTexture&) const = default;
};

class Material {
 public:
  SKY_RECORD(Material)

  Material() = default;
  explicit Material(std::string materialName, std::string shaderName = "Standard")
      : name(std::move(materialName)), shader(std::move(shaderName)) {}
  // A copy is a separate material with the same properties (what `new Material(m)` gives).
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;
  std::string shader = "Standard";
  int renderQueue = 2000;  // drawing order: below 2500 opaque, from 2500 transparent

  // Shortcut for the "_Color" property (white when unset).
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }

  void SetColor(std::string_view property, const Color& c);
  // White when the property was never set.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  // 0 when the property was never set.
  float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int v) { SetFloat(property, static_cast<float>(v)); }
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  void SetVector(std::string_view property, const Vec4& v);
  Vec4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, std::string spriteName);
  void SetTexture(std::string_view property, RenderTexturePtr texture);
  // Null when unset.
  const MaterialTexture* GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // Blended drawing: a "Transparent"/"Glow" shader, a queue from 2500, or "_Color" alpha below 1.
  bool isTransparent() const;
  // Rises on every property change so a front end can cache uploads.
  uint64_t version() const { return version_; }

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, MaterialTexture, std::less<>>& textures() const { return textures_; }

  static void Reflect(Reflector<Material>& r);

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, MaterialTexture, std::less<>> textures_;
  uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

// A new material of that name and shader with "_Color" set.
MaterialPtr MakeMaterial(std::string name, const Color& color, std::string shader = "Standard");

// Shared materials read as their record ({"name", "shader", "color", ...}) or null; they are
// assets, not scene objects, so copies of a tree keep pointing at the same ones.
template <>
struct ValueTraits<MaterialPtr> {
  static CursorPtr MakeCursor(MaterialPtr* p) {
    if (!*p) return std::make_unique<detail::NullCursor>();
    return std::make_unique<RecordCursor>(p->get(), &TypeOf<Material>());
  }
  static Json ToJson(const MaterialPtr& m) {
    if (!m) return nullptr;
    MaterialPtr copy = m;
    return MakeCursor(&copy)->Get();
  }
  static std::string FromJson(const Json&, MaterialPtr&) { return "materials cannot be set from text"; }
  static constexpr bool HoldsRefs = false;
  static void Remap(MaterialPtr*, const RemapFn&) {}
};

}  // namespace sky
