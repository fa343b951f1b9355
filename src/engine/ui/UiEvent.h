#pragma once
// A list of listeners raised by a UI control (a click, a value change). Listeners run in the
// order they were added; one that adds or removes listeners while the event runs changes only
// the next raise.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sky {

template <typename... Args>
class UiEventT {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = uint64_t;

  Id AddListener(Listener fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Id nextId_ = 0;
};

using UiEvent = UiEventT<>;

}  // namespace sky
