#include "engine/ui/Sprites.h"

#include <map>

namespace sky {
namespace {
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Table() {
  static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> table;
  return table;
}
}  // namespace

const Sprite* Sprites::Register(Sprite sprite) {
  auto stored = std::make_shared<const Sprite>(std::move(sprite));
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
  return out;
}

}  // namespace sky
