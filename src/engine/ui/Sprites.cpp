/*
 * Keeps one table of sprites by name for the whole program. The table is the sole owner, so the
 * bare pointers handed out last only until that name is replaced, removed or cleared. Registering
 * checks nothing; sizes are compared when pixels are asked for.
 */
#include "engine/ui/Sprites.h"

#include "engine/Log.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace sky {
namespace {
// Every drawn image looks its picture up by name every frame: hashed, and by view, so the
// lookup neither walks a tree of string compares nor makes a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using SpriteTable = std::unordered_map<std::string, std::shared_ptr<const Sprite>, NameHash, std::equal_to<>>;
SpriteTable& Table() {
  static SpriteTable table;
  return table;
}
}  // namespace

std::vector<uint8_t> Sprite::Pixels() const {
  // Negative sides count as zero; 2x3 wants 24 bytes.
  const size_t want = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
  // Held pixels win over the painter, even when too short, which gives empty; extra bytes are
  // kept.
  if (!rgba.empty()) return rgba.size() >= want ? rgba : std::vector<uint8_t>{};
  if (!painter) return {};
  std::vector<uint8_t> painted = painter();
  // Painted pixels must match exactly, unlike held ones.
  if (painted.size() != want) {
    Log::Warning("Sprite {} painted {} bytes for {}x{} pixels; drawn plain", name, painted.size(), width, height);
    return {};
  }
  return painted;
}

const Sprite* Sprites::Register(Sprite sprite) {
  auto stored = std::make_shared<const Sprite>(std::move(sprite));
  // Taken before the move below empties `stored`.
  const Sprite* raw = stored.get();
  Table()[stored->name] = std::move(stored);
  return raw;
}

const Sprite* Sprites::Find(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second.get();
}

bool Sprites::Remove(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  if (it == t.end()) return false;
  t.erase(it);
  return true;
}

void Sprites::Clear() { Table().clear(); }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  for (auto& [name, s] : Table()) out.push_back(name);
  // Hash order is unspecified, so sorting keeps the list stable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace sky
