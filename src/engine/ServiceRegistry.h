#pragma once
// Hands the outside-world services (store, clock, network, ads, ...) to the scene.
// Keyed by interface type so the engine needs no knowledge of what the platform offers;
// tests swap in doubles by registering their own instance under the same interface.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace sky {

class ServiceRegistry {
 public:
  template <typename Interface>
  void Set(std::shared_ptr<Interface> service) {
    services_[std::type_index(typeid(Interface))] = std::static_pointer_cast<void>(std::move(service));
  }

  // Nothing when no such service was registered: callers fall back as they would offline.
  template <typename Interface>
  Interface* Get() const {
    auto it = services_.find(std::type_index(typeid(Interface)));
    return it == services_.end() ? nullptr : static_cast<Interface*>(it->second.get());
  }

  template <typename Interface>
  std::shared_ptr<Interface> Share() const {
    auto it = services_.find(std::type_index(typeid(Interface)));
    return it == services_.end() ? nullptr : std::static_pointer_cast<Interface>(it->second);
  }

  void Clear() { services_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace sky
