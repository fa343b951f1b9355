#pragma once
// Field-registry support for a record held through a shared pointer: the request handler, the
// order screen and the order list all hold the same current request, so a change made by one
// (a delivery lowering a line) is what the others see. Reads as null when empty; a path walks
// into the record's own fields.
#include "engine/Reflect.h"

#include <memory>
#include <optional>

namespace sky {

template <typename R>
struct SharedRecordTraits {
  static CursorPtr MakeCursor(std::shared_ptr<R>* p) {
    if (!*p) return std::make_unique<detail::NullCursor>();
    return std::make_unique<RecordCursor>(p->get(), &TypeOf<R>());
  }
  static constexpr bool HoldsRefs = true;
  static void Remap(std::shared_ptr<R>* p, const RemapFn& map) {
    if (*p) ValueTraits<R>::Remap(p->get(), map);
  }
  static Json ToJson(const std::shared_ptr<R>& p) { return p ? ValueTraits<R>::ToJson(*p) : Json(nullptr); }
  static std::string FromJson(const Json& j, std::shared_ptr<R>& p) {
    if (j.is_null()) {
      p.reset();
      return {};
    }
    auto fresh = std::make_shared<R>();
    std::string err = ValueTraits<R>::FromJson(j, *fresh);
    if (err.empty()) p = std::move(fresh);
    return err;
  }
};

}  // namespace sky

namespace sky {

// A record handed out by value or not at all (an operation's "the line, or none"): null when
// empty, otherwise the record's fields.
template <typename R>
struct OptionalRecordTraits {
  static Json ToJson(const std::optional<R>& v) { return v ? ValueTraits<R>::ToJson(*v) : Json(nullptr); }
  static std::string FromJson(const Json& j, std::optional<R>& v) {
    if (j.is_null()) {
      v.reset();
      return {};
    }
    R r{};
    std::string err = ValueTraits<R>::FromJson(j, r);
    if (err.empty()) v = std::move(r);
    return err;
  }
};

}  // namespace sky
