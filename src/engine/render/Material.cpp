/*
 * Stores a material's named properties in one map per kind of value. Setters add or overwrite an
 * entry and raise version_, even when the value is the same; getters return a default for a
 * missing name and never insert one.
 */
#include "engine/render/Material.h"

namespace sky {

void Material::SetColor(std::string_view property, const Color& c) {
  // The maps compare with std::less<>, so a string_view is looked up directly and a std::string is
  // built only for a new entry.
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), c);
  else
    it->second = c;
  ++version_;
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), v);
  else
    it->second = v;
  ++version_;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(std::string_view property, const Vec4& v) {
  auto it = vectors_.find(property);
  if (it == vectors_.end())
    vectors_.emplace(std::string(property), v);
  else
    it->second = v;
  ++version_;
}

Vec4 Material::GetVector(std::string_view property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vec4(0.0f) : it->second;
}

void Material::SetTexture(std::string_view property, std::string spriteName) {
  // Replaces the whole entry, so a render texture set earlier under this property is released.
  textures_[std::string(property)] = MaterialTexture{std::move(spriteName), nullptr};
  ++version_;
}

void Material::SetTexture(std::string_view property, RenderTexturePtr texture) {
  // Braced initialisers run left to right, so the name is read before the pointer is moved away.
  textures_[std::string(property)] = MaterialTexture{texture ? texture->name : std::string(), std::move(texture)};
  ++version_;
}

// The pointer leads into the map: adding other properties leaves it valid, and setting this one
// again changes what it shows.
const MaterialTexture* Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : &it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.count(property) || floats_.count(property) || vectors_.count(property) || textures_.count(property);
}

// Any one condition is enough: "Standard" in queue 2000 still blends once "_Color" alpha is 0.5.
// An unset "_Color" reads as white and does not trigger it.
bool Material::isTransparent() const {
  return shader == "Transparent" || shader == "Glow" || renderQueue >= 2500 || GetColor("_Color").a < 1.0f;
}

void Material::Reflect(Reflector<Material>& r) {
  r.Field("name", &Material::name).Field("shader", &Material::shader).Field("renderQueue", &Material::renderQueue);
  r.Property<Color>(
      "color", [](Material& m) { return m.color(); }, [](Material& m, const Color& c) { m.SetColor(c); });
}

MaterialPtr MakeMaterial(std::string name, const Color& color, std::string shader) {
  auto m = std::make_shared<Material>(std::move(name), std::move(shader));
  m->SetColor(color);
  return m;
}

}  // namespace sky
