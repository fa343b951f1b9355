#pragma once
// A list of handlers that a platform service raises (ad loaded, reward earned, ...).
// Handlers may add or remove handlers while it is raised: the raise walks a snapshot and
// skips handlers removed in the meantime.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sky {

template <typename... Args>
class PlatformEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns a handle for Remove; handles are never reused by one event.
  int Add(Handler handler) {
    int id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  void Remove(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }

  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot) {
      if (!Contains(entry.id)) continue;
      entry.handler(args...);
    }
  }

  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  bool Contains(int id) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

}  // namespace sky
