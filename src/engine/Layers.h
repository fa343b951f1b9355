/*
 * Keeps a table of 32 layer names, some preset and the rest empty, and turns names or numbers into
 * bits of a 32-bit mask. An unknown name or an out-of-range number adds no bit to a mask. A
 * layer's bit follows its slot, so renaming a slot keeps its bit.
 */
#pragma once
// The 32 named physics and render layers, and masks over them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sky {

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class LayerTable {
 public:
  static constexpr int kCount = 32;
  LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
  }
  // -1 for a name no layer has.
  int NameToLayer(std::string_view name) const {
    for (int i = 0; i < kCount; ++i)
      if (!names_[i].empty() && names_[i] == name) return i;
    return -1;
  }
  const std::string& LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[layer] : none;
  }
  bool SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    names_[layer] = std::move(name);
    return true;
  }
  LayerMask GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    // Default (0) and UI (5) give 1 | 32 = 33; a name no layer has is skipped.
    for (auto n : names) {
      int l = NameToLayer(n);
      if (l >= 0) m |= (1u << l);
    }
    return m;
  }
  static LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace sky
