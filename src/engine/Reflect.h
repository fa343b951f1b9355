#pragma once
// The field registry. Each component (and each plain record it holds) lists its named
// fields and operations once, in a static Reflect(Reflector<T>&). The automation driver,
// the debug inspector and Instantiate (reference remapping) all work from that one list.
//
// A path such as `requests.orderItems[0].quantity` is walked with Cursors: each step asks
// the current cursor for a member or a list element; leaves convert to and from JSON.
#include "engine/Math.h"
#include "engine/Object.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sky {

using Json = nlohmann::json;
class Component;
class GameObject;
class Cursor;
using CursorPtr = std::unique_ptr<Cursor>;

// Maps an object of the original tree to its copy (or returns it unchanged).
using RemapFn = std::function<Object*(Object*)>;

// A place a path has reached: a value, a record, a component or a list.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual Json Get() const = 0;
  // Empty on success, otherwise what was wrong.
  virtual std::string Set(const Json&) { return "is read-only"; }
  // Null means there is no such member, so whoever walks a path must test each step before going
  // on.
  virtual CursorPtr Member(std::string_view) const { return nullptr; }
  virtual std::vector<std::string> MemberNames() const { return {}; }
  virtual bool IsList() const { return false; }
  virtual size_t Size() const { return 0; }
  virtual CursorPtr At(size_t) const { return nullptr; }
  // Empty on success; `found` tells an unknown operation from a failed call.
  virtual std::string Call(std::string_view op, const Json& args, Json& result, bool& found) {
    (void)op, (void)args, (void)result;
    found = false;
    return {};
  }
  // The scene object or component this cursor stands on, if any.
  virtual Object* AsObject() const { return nullptr; }
  // True for an empty reference.
  virtual bool IsNull() const { return false; }
  // A reference field: Set takes null (empty), SetReference a scene object or component.
  virtual bool HoldsReference() const { return false; }
  virtual std::string SetReference(Object*) { return "is not a reference"; }
};

// The closures cast self back to the type that registered the field, so self must be the address
// of such an object; no check catches a wrong one.
struct FieldInfo {
  std::string name;
  std::function<CursorPtr(void* self)> cursor;
  std::function<void(void* self, const RemapFn&)> remap;  // set for fields holding references
};

// The text returned by invoke is empty on success, and result is written only then. The arity
// counts the operation's own arguments, not the object it runs on.
struct OpInfo {
  std::string name;
  size_t arity = 0;
  std::function<std::string(void* self, const Json& args, Json& result)> invoke;
};

// One node in a chain of type descriptions. The base pointer refers to the static TypeInfo inside
// TypeOf, so it stays valid without being owned.
struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::function<Json(void* self)> summary;  // how the whole thing reads; empty = generic

  // Own fields are searched before the base's, so a derived type can replace an inherited field by
  // registering the same name. The pointer stays valid because the tables do not change once
  // TypeOf has built them.
  const FieldInfo* FindField(std::string_view n) const {
    for (auto& f : fields)
      if (f.name == n) return &f;
    return base ? base->FindField(n) : nullptr;
  }
  // Searches in the same order as FindField: a derived operation hides the base's one of the same
  // name.
  const OpInfo* FindOp(std::string_view n) const {
    for (auto& o : ops)
      if (o.name == n) return &o;
    return base ? base->FindOp(n) : nullptr;
  }
  // True for the type's own name and for that of any registered base, so a lookup by base name
  // finds derived components too. A base not declared through Reflector::Base is unknown here.
  bool IsA(std::string_view n) const { return name == n || (base && base->IsA(n)); }
  // Every field, also the base's, once each.
  void ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    // Base first, so listings and JSON objects are filled from the most general type down.
    if (base) base->ForEachField(fn);
    for (auto& f : fields) fn(f);
  }
};

// Names of an enumeration's members, both ways. Specialise EnumNames<E> with a static
// `entries` array of {value, "Name"} pairs (see SKY_ENUM_NAMES).
template <typename E>
struct EnumNames;

// Tells enums with a name table from those without. An enum lacking one matches no ValueTraits, so
// registering it as a field stops the build; the table must therefore be visible before the field
// is registered.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::entries;
};

// Values an open enumeration gains while the program runs (places a data file adds past the
// declared members), named both ways like the declared ones. The declared names always win.
template <typename E>
struct EnumAddedNames {
  static inline std::vector<std::pair<E, std::string>> entries;
};

template <NamedEnum E>
std::string EnumToString(E v) {
  for (auto& [value, name] : EnumNames<E>::entries)
    if (value == v) return name;
  for (auto& [value, name] : EnumAddedNames<E>::entries)
    if (value == v) return name;
  return std::to_string(static_cast<long long>(v));
}

template <NamedEnum E>
bool EnumFromString(std::string_view s, E& out) {
  for (auto& [value, name] : EnumNames<E>::entries)
    if (s == name) {
      out = value;
      return true;
    }
  for (auto& [value, name] : EnumAddedNames<E>::entries)
    if (s == name) {
      out = value;
      return true;
    }
  return false;
}

#define SKY_ENUM_NAMES(E, ...)                                            \
  template <>                                                             \
  struct EnumNames<E> {                                                   \
    static constexpr std::pair<E, const char*> entries[] = {__VA_ARGS__}; \
  }

template <typename T>
class Reflector;

// Holds when T::Reflect accepts a Reflector<T>&. A class that merely inherits a Reflect written
// for Reflector<Base> does not qualify, because Reflector<Derived> is an unrelated type; its
// TypeInfo then carries a name and nothing else.
template <typename T>
concept Reflectable = requires(Reflector<T>& r) {
  T::Reflect(r);
};

template <typename T>
const TypeInfo& TypeOf();

// ---- value traits: how one field type reads, writes, navigates and remaps ----

template <typename T, typename = void>
struct ValueTraits;  // no definition: an unsupported field type fails to compile

CursorPtr MakeObjectCursor(Object* target);  // defined with the scene types

namespace detail {

// Wraps a pair of closures as an endpoint of a path. It has no members or items, and an empty set
// function makes it read-only.
class LeafCursor : public Cursor {
 public:
  LeafCursor(std::function<Json()> get, std::function<std::string(const Json&)> set)
      : get_(std::move(get)), set_(std::move(set)) {}
  Json Get() const override { return get_(); }
  std::string Set(const Json& v) override { return set_ ? set_(v) : "is read-only"; }

 private:
  std::function<Json()> get_;
  std::function<std::string(const Json&)> set_;
};

// Stands for an empty reference. Member keeps its default here, so a path that tries to go on
// through one ends with a null cursor instead of touching a missing object.
class NullCursor : public Cursor {
 public:
  Json Get() const override { return nullptr; }
  bool IsNull() const override { return true; }
};

std::string TypeMismatch(const char* expected, const Json& got);

}  // namespace detail

// Scalars and other plain values, converted with ToJson / FromJson.
template <typename T>
struct PlainTraits {
  // Calls back into ValueTraits<T>, which inherits from this and supplies ToJson and FromJson. The
  // closures keep the raw pointer p, so the field must stay where it is while the cursor is used.
  static CursorPtr MakeCursor(T* p) {
    return std::make_unique<detail::LeafCursor>([p] { return ValueTraits<T>::ToJson(*p); },
                                                [p](const Json& j) {
                                                  // Converted into a temporary and copied over only on
                                                  // success, so a rejected value leaves the field as
                                                  // it was.
                                                  T v{};
                                                  std::string err = ValueTraits<T>::FromJson(j, v);
                                                  if (err.empty()) *p = v;
                                                  return err;
                                                });
  }
  // Makes Reflector::Field leave remap unset, so copying a tree skips these fields.
  static constexpr bool HoldsRefs = false;
  static void Remap(T*, const RemapFn&) {}
};

template <>
struct ValueTraits<bool> : PlainTraits<bool> {
  static Json ToJson(bool v) { return v; }
  // Whole numbers count as well: 0 is false and 2 is true. A 1.0 is refused, because JSON holds it
  // as a floating-point number.
  static std::string FromJson(const Json& j, bool& v) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<long long>() != 0;
    else
      return detail::TypeMismatch("a boolean", j);
    return {};
  }
};

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainTraits<T> {
  static Json ToJson(T v) { return v; }
  static std::string FromJson(const Json& j, T& v) {
    if (!j.is_number()) return detail::TypeMismatch("a number", j);
    // Checked before converting: an out-of-range conversion would be undefined behaviour.
    const double d = j.get<double>();
    // This coarse test catches values such as 1e300 for a float. For 64-bit integers it is not
    // exact, since a double cannot hold each of their values, so whole numbers are compared again
    // below.
    if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      return "value " + j.dump() + " is out of range";
    if constexpr (std::is_integral_v<T>) {
      // Compared as integers to stay exact. For a long long field, 9223372036854775808 passes the
      // test above, because the maximum rounds up to the same double, and is refused here for
      // being one above the maximum. Signed and unsigned values take separate branches so that no
      // comparison mixes the two.
      if (j.is_number_integer()) {
        if (j.is_number_unsigned()
                ? j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<T>::max())
                : (j.get<long long>() < static_cast<long long>(std::numeric_limits<T>::lowest()) ||
                   (j.get<long long>() > 0 && static_cast<unsigned long long>(j.get<long long>()) >
                                                  static_cast<unsigned long long>(std::numeric_limits<T>::max()))))
          return "value " + j.dump() + " is out of range";
        v = j.is_number_unsigned() ? static_cast<T>(j.get<unsigned long long>()) : static_cast<T>(j.get<long long>());
        return {};
      }
      // A whole value written with a decimal point is fine for an integer field: 3.0 is stored as
      // 3, while 2.5 is refused.
      if (d != std::floor(d)) return detail::TypeMismatch("a whole number", j);
    }
    v = static_cast<T>(d);
    return {};
  }
};

template <>
struct ValueTraits<std::string> : PlainTraits<std::string> {
  static Json ToJson(const std::string& v) { return v; }
  static std::string FromJson(const Json& j, std::string& v) {
    if (!j.is_string()) return detail::TypeMismatch("a string", j);
    v = j.get<std::string>();
    return {};
  }
};

template <NamedEnum E>
struct ValueTraits<E> : PlainTraits<E> {
  static Json ToJson(E v) { return EnumToString(v); }
  static std::string FromJson(const Json& j, E& v) {
    if (j.is_string()) {
      if (EnumFromString(j.get<std::string>(), v)) return {};
      return "unknown value \"" + j.get<std::string>() + "\"";
    }
    if (j.is_number_integer()) {
      // Only a member's own number: any other integer would leave the field outside the enum
      // (and one beyond its underlying type would not even convert).
      for (auto& [value, name] : EnumNames<E>::entries) {
        using U = std::underlying_type_t<E>;
        // The n >= 0 test below is needed because a negative member would wrap when made unsigned:
        // without it, a member numbered -1 would match 18446744073709551615.
        const long long n = static_cast<long long>(static_cast<U>(value));
        if (j.is_number_unsigned() ? (n >= 0 && j.get<unsigned long long>() == static_cast<unsigned long long>(n))
                                   : j.get<long long>() == n) {
          v = value;
          return {};
        }
      }
      return "value " + j.dump() + " is not one of the members' numbers";
    }
    return detail::TypeMismatch("a member name", j);
  }
};

namespace detail {
template <int N, typename V>
Json VecToJson(const V& v) {
  Json a = Json::array();
  for (int i = 0; i < N; ++i) a.push_back(v[i]);
  return a;
}
// Components are written one by one, so an error in the second leaves the first already changed.
// Callers therefore pass a temporary and copy it once the returned text is empty.
template <int N, typename V>
std::string VecFromJson(const Json& j, V& v) {
  if (!j.is_array() || j.size() != N)
    return TypeMismatch(N == 2 ? "a list of 2 numbers" : N == 3 ? "a list of 3 numbers" : "a list of 4 numbers", j);
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return TypeMismatch("a number", j[i]);
    const double d = j[i].get<double>();
    // The bound lies just under the largest float, about 3.4028e38, so the conversion on the next
    // line stays in range.
    if (!std::isfinite(d) || std::abs(d) > 3.4e38) return "value " + j[i].dump() + " is out of range";
    v[i] = static_cast<float>(d);
  }
  return {};
}
}  // namespace detail

template <>
struct ValueTraits<Vec2> : PlainTraits<Vec2> {
  static Json ToJson(const Vec2& v) { return detail::VecToJson<2>(v); }
  static std::string FromJson(const Json& j, Vec2& v) { return detail::VecFromJson<2>(j, v); }
};
template <>
struct ValueTraits<Vec3> : PlainTraits<Vec3> {
  static Json ToJson(const Vec3& v) { return detail::VecToJson<3>(v); }
  static std::string FromJson(const Json& j, Vec3& v) { return detail::VecFromJson<3>(j, v); }
};
template <>
struct ValueTraits<Vec4> : PlainTraits<Vec4> {
  static Json ToJson(const Vec4& v) { return detail::VecToJson<4>(v); }
  static std::string FromJson(const Json& j, Vec4& v) { return detail::VecFromJson<4>(j, v); }
};
// Rotations read and write as Euler angles, the form a person can check.
template <>
struct ValueTraits<Quat> : PlainTraits<Quat> {
  // Angles come back in [0, 360), so a rotation written as [-10, 0, 0] reads as about [350, 0, 0].
  // Compare rotations with that in mind, not by the numbers that were written.
  static Json ToJson(const Quat& q) { return detail::VecToJson<3>(Math::ToEuler(q)); }
  static std::string FromJson(const Json& j, Quat& q) {
    Vec3 e{0.0f};
    std::string err = detail::VecFromJson<3>(j, e);
    if (err.empty()) q = Math::Euler(e);
    return err;
  }
};
template <>
struct ValueTraits<Color> : PlainTraits<Color> {
  static Json ToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  // All four components are required; a list of three is an error, not a colour with full alpha.
  static std::string FromJson(const Json& j, Color& c) {
    Vec4 v{0.0f};
    std::string err = detail::VecFromJson<4>(j, v);
    if (err.empty()) c = {v.x, v.y, v.z, v.w};
    return err;
  }
};

namespace detail {
// What a target may stand for when a reference is set to it: the object or component itself,
// the object a component is on, and the components on an object (defined with the scene types).
std::vector<Object*> ReferenceCandidates(Object* target);

// A reference field: reads and navigates as its target (or null); written with null or a target.
template <typename U>
class RefCursor : public Cursor {
 public:
  // The target is looked up once, here. After that inner_ serves every read and step, so whatever
  // changes the reference through this cursor has to replace inner_ too.
  explicit RefCursor(Ref<U>* ref) : ref_(ref) {
    if (U* t = ref->Get())
      inner_ = MakeObjectCursor(t);
    else
      inner_ = std::make_unique<NullCursor>();
  }
  Json Get() const override { return inner_->Get(); }
  std::string Set(const Json& v) override {
    if (!v.is_null()) return "takes null (an empty reference) or a target such as \"Runway[runwayName=Hospital]\"";
    ref_->Reset();
    inner_ = std::make_unique<NullCursor>();
    return {};
  }
  CursorPtr Member(std::string_view n) const override { return inner_->Member(n); }
  std::vector<std::string> MemberNames() const override { return inner_->MemberNames(); }
  bool IsList() const override { return inner_->IsList(); }
  size_t Size() const override { return inner_->Size(); }
  CursorPtr At(size_t i) const override { return inner_->At(i); }
  std::string Call(std::string_view op, const Json& args, Json& result, bool& found) override {
    return inner_->Call(op, args, result, found);
  }
  Object* AsObject() const override { return inner_->AsObject(); }
  bool IsNull() const override { return inner_->IsNull(); }
  bool HoldsReference() const override { return true; }
  // Picks the first candidate that casts to U. A GameObject reference given a component thus takes
  // the object it sits on, and a component reference given an object takes its first component of
  // that type. If none fits, the old target stays.
  std::string SetReference(Object* target) override {
    if (!target) return Set(nullptr);
    for (Object* o : ReferenceCandidates(target))
      if (U* u = dynamic_cast<U*>(o)) {
        // The stored reference and the inner cursor change together; otherwise reads through this
        // cursor would still show the previous target.
        ref_->Reset(u);
        inner_ = MakeObjectCursor(u);
        return {};
      }
    return "cannot refer to that target: it is not (and does not carry) a " + std::string(TypeNameOf());
  }

 private:
  // Types without a TypeName still work as reference targets; only the error text becomes more
  // general.
  static const char* TypeNameOf() {
    if constexpr (requires { U::TypeName; })
      return U::TypeName;
    else
      return "thing of the field's type";
  }
  Ref<U>* ref_;
  CursorPtr inner_;
};
}  // namespace detail

// References to scene objects and components navigate into their target.
template <typename U>
struct ValueTraits<Ref<U>> {
  static CursorPtr MakeCursor(Ref<U>* p) { return std::make_unique<detail::RefCursor<U>>(p); }
  static Json ToJson(const Ref<U>& r) {
    U* t = r.Get();
    return t ? MakeObjectCursor(t)->Get() : Json(nullptr);
  }
  // From a value alone only the empty reference can be made; a target needs the scene (`set`).
  static std::string FromJson(const Json& j, Ref<U>& r) {
    if (!j.is_null()) return "references take null here; set one to a target with the driver's set";
    r.Reset();
    return {};
  }
  static constexpr bool HoldsRefs = true;
  static void Remap(Ref<U>* p, const RemapFn& map) {
    // An empty reference is skipped, so the map is not called with null. A mapped object that is
    // not a U makes the cast null, which empties the reference.
    if (U* t = p->Get()) p->Reset(dynamic_cast<U*>(map(t)));
  }
};

// Gives vectors and arrays one list interface by hiding the container behind two closures. The
// size is asked for on each use, so growth is noticed, but a cursor from At points at the element
// itself and breaks if the vector moves its storage. Set is not overridden: a list is changed item
// by item, not replaced whole.
template <typename E>
class ListCursor : public Cursor {
 public:
  template <typename Container>
  explicit ListCursor(Container* c) : size_([c] { return c->size(); }), at_([c](size_t i) { return &(*c)[i]; }) {}
  Json Get() const override {
    Json a = Json::array();
    // Reads through each element's cursor, so records in a list appear just as they do when
    // reached on their own.
    for (size_t i = 0; i < size_(); ++i) a.push_back(ValueTraits<E>::MakeCursor(at_(i))->Get());
    return a;
  }
  bool IsList() const override { return true; }
  size_t Size() const override { return size_(); }
  // Indices start at 0, and one at or past the end gives null, so [2] on a list of two items finds
  // nothing.
  CursorPtr At(size_t i) const override { return i < size_() ? ValueTraits<E>::MakeCursor(at_(i)) : nullptr; }

 private:
  std::function<size_t()> size_;
  std::function<E*(size_t)> at_;
};

template <typename E>
struct ValueTraits<std::vector<E>> {
  static CursorPtr MakeCursor(std::vector<E>* v) { return std::make_unique<ListCursor<E>>(v); }
  // Follows the element type: a list of references is remapped with its owner, a list of numbers
  // is skipped.
  static constexpr bool HoldsRefs = ValueTraits<E>::HoldsRefs;
  static void Remap(std::vector<E>* v, const RemapFn& map) {
    for (auto& e : *v) ValueTraits<E>::Remap(&e, map);
  }
  static Json ToJson(const std::vector<E>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(ValueTraits<E>::ToJson(e));
    return a;
  }
  static std::string FromJson(const Json& j, std::vector<E>& v) {
    if (!j.is_array()) return detail::TypeMismatch("a list", j);
    // Filled aside and moved in at the end, so one bad item leaves the old list whole. Elements
    // must be default-constructible. The item number in an error counts from 0.
    std::vector<E> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      std::string err = ValueTraits<E>::FromJson(j[i], out[i]);
      if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
    }
    v = std::move(out);
    return {};
  }
};

// Has no ToJson or FromJson, so a fixed-size array can be a field but not an operation's argument
// or result, nor a Property's value.
template <typename E, size_t N>
struct ValueTraits<std::array<E, N>> {
  static CursorPtr MakeCursor(std::array<E, N>* v) { return std::make_unique<ListCursor<E>>(v); }
  static constexpr bool HoldsRefs = ValueTraits<E>::HoldsRefs;
  static void Remap(std::array<E, N>* v, const RemapFn& map) {
    for (auto& e : *v) ValueTraits<E>::Remap(&e, map);
  }
};

// Plain records with their own Reflect: navigable members; read as an object of all fields.
class RecordCursor : public Cursor {
 public:
  RecordCursor(void* self, const TypeInfo* type) : self_(self), type_(type) {}
  Json Get() const override;
  CursorPtr Member(std::string_view name) const override;
  std::vector<std::string> MemberNames() const override;
  std::string Call(std::string_view op, const Json& args, Json& result, bool& found) override;

 private:
  void* self_;
  const TypeInfo* type_;
};

template <typename R>
struct ValueTraits<R, std::enable_if_t<Reflectable<R> && !std::is_base_of_v<Component, R>>> {
  // The TypeInfo address can be kept because TypeOf returns a static object.
  static CursorPtr MakeCursor(R* p) { return std::make_unique<RecordCursor>(p, &TypeOf<R>()); }
  static constexpr bool HoldsRefs = true;  // conservatively: records may hold references
  static void Remap(R* p, const RemapFn& map) {
    TypeOf<R>().ForEachField([&](const FieldInfo& f) {
      // Fields without references leave remap empty, and calling an empty std::function throws,
      // hence the test.
      if (f.remap) f.remap(p, map);
    });
  }
  // The cast is needed because cursors work on mutable data; only Get is called, so the record is
  // read and not written.
  static Json ToJson(const R& r) { return MakeCursor(const_cast<R*>(&r))->Get(); }
  // Fields not named in the object keep their value, so {"quantity": 3} changes just that one.
  // Writing stops at the first error, with the fields before it already set in r. List fields are
  // refused here, because their cursor has no Set.
  static std::string FromJson(const Json& j, R& r) {
    if (!j.is_object()) return detail::TypeMismatch("an object", j);
    for (auto& [k, v] : j.items()) {
      auto m = MakeCursor(&r)->Member(k);
      if (!m) return "no field \"" + k + "\"";
      std::string err = m->Set(v);
      if (!err.empty()) return k + ": " + err;
    }
    return {};
  }
};

// ---- operations: argument conversion ----
namespace detail {
template <typename A>
using ArgT = std::remove_cvref_t<A>;

// An operation with a pointer parameter can still be registered, but calling it from JSON fails
// here with a message instead of failing to compile.
template <typename A>
std::string ConvertArg(const Json& j, ArgT<A>& out) {
  if constexpr (std::is_pointer_v<ArgT<A>>) {
    return "takes a scene reference, which scripts cannot pass";
  } else {
    return ValueTraits<ArgT<A>>::FromJson(j, out);
  }
}

// A returned pointer becomes the description of its target, or null; other results use their
// type's ToJson.
template <typename R>
Json ResultToJson(R&& r) {
  using V = std::remove_cvref_t<R>;
  if constexpr (std::is_pointer_v<V>) {
    return r ? MakeObjectCursor(r)->Get() : Json(nullptr);
  } else {
    return ValueTraits<V>::ToJson(r);
  }
}
}  // namespace detail

template <typename T>
class Reflector {
 public:
  // Refers to a TypeInfo that TypeOf is still filling, and is needed only while T::Reflect runs.
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <typename B>
  Reflector& Base() {
    // Builds the base's description first if nothing has used it yet. The same self pointer later
    // goes to the base's closures, which cast it to B, so B has to share T's address.
    info_.base = &TypeOf<B>();
    return *this;
  }

  template <typename F>
  Reflector& Field(const char* name, F T::*member) {
    FieldInfo f;
    f.name = name;
    // The traits are applied when the closure runs, not during registration, so a record may
    // contain a list of its own type without TypeOf entering itself.
    f.cursor = [member](void* self) { return ValueTraits<F>::MakeCursor(&(static_cast<T*>(self)->*member)); };
    if constexpr (ValueTraits<F>::HoldsRefs)
      f.remap = [member](void* self, const RemapFn& map) {
        ValueTraits<F>::Remap(&(static_cast<T*>(self)->*member), map);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A computed value: read through `get`, written through `set` (may be null: read-only).
  template <typename V>
  Reflector& Property(const char* name, std::function<V(T&)> get, std::function<void(T&, const V&)> set = nullptr) {
    // No remap is set for a computed value, so a reference exposed this way is not redirected when
    // a tree is copied; register the stored member with Field for that.
    FieldInfo f;
    f.name = name;
    f.cursor = [get, set](void* self) -> CursorPtr {
      T* t = static_cast<T*>(self);
      std::function<std::string(const Json&)> setter;
      // Without a set function the setter stays empty, and LeafCursor then answers that the value
      // is read-only.
      if (set)
        setter = [t, set](const Json& j) {
          // The set function sees only values that converted in full, so it need not handle
          // malformed input.
          V v{};
          std::string err = ValueTraits<V>::FromJson(j, v);
          if (err.empty()) set(*t, v);
          return err;
        };
      return std::make_unique<detail::LeafCursor>([t, get] { return ValueTraits<V>::ToJson(get(*t)); }, setter);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Arguments reach the method as lvalues from Invoke's tuple, so parameters may be values or
  // plain references. Anything the method writes into a reference parameter is lost when the call
  // ends.
  template <typename R, typename... A>
  Reflector& Op(const char* name, R (T::*fn)(A...)) {
    return AddOp<R, A...>(name, [fn](T& t, detail::ArgT<A>&... a) -> R { return (t.*fn)(a...); });
  }
  // A pointer to a const method has a different type, so it needs an overload of its own.
  template <typename R, typename... A>
  Reflector& Op(const char* name, R (T::*fn)(A...) const) {
    return AddOp<R, A...>(name, [fn](T& t, detail::ArgT<A>&... a) -> R { return (t.*fn)(a...); });
  }

  Reflector& Summary(std::function<Json(T&)> fn) {
    info_.summary = [fn](void* self) { return fn(*static_cast<T*>(self)); };
    return *this;
  }

 private:
  template <typename R, typename... A, typename Fn>
  Reflector& AddOp(const char* name, Fn call) {
    OpInfo op;
    op.name = name;
    op.arity = sizeof...(A);
    // The index sequence numbers the parameters 0, 1, 2 and so on at compile time, letting Invoke
    // pair each JSON item with its C++ type.
    op.invoke = [call](void* self, const Json& args, Json& result) -> std::string {
      return Invoke<R, A...>(*static_cast<T*>(self), call, args, result, std::index_sequence_for<A...>{});
    };
    info_.ops.push_back(std::move(op));
    return *this;
  }

  template <typename R, typename... A, typename Fn, size_t... I>
  static std::string Invoke(T& self, const Fn& call, const Json& args, Json& result, std::index_sequence<I...>) {
    // Null stands for an empty list, so an operation without parameters can be called with no args
    // given.
    if (!args.is_array() && !args.is_null()) return "args must be a list";
    const size_t given = args.is_array() ? args.size() : 0;
    // The count must match exactly; default arguments of the C++ method do not apply. One value
    // for a two-parameter operation gives "takes 2 arguments, got 1".
    if (given != sizeof...(A))
      return "takes " + std::to_string(sizeof...(A)) + " argument" + (sizeof...(A) == 1 ? "" : "s") + ", got " +
             std::to_string(given);
    std::tuple<detail::ArgT<A>...> values{};
    std::string err;
    // Called once per parameter, from left to right. After the first failure the rest return at
    // once, so the message names the earliest bad argument, counted from 1: a bad args[0] is
    // reported as "argument 1".
    auto convert = [&](auto index, auto& slot) {
      if (!err.empty()) return;
      using Arg = std::tuple_element_t<decltype(index)::value, std::tuple<A...>>;
      std::string e = detail::ConvertArg<Arg>(args[decltype(index)::value], slot);
      if (!e.empty()) err = "argument " + std::to_string(decltype(index)::value + 1) + ": " + e;
    };
    (convert(std::integral_constant<size_t, I>{}, std::get<I>(values)), ...);
    (void)convert;
    // Nothing has been called yet, so a bad argument leaves the object untouched.
    if (!err.empty()) return err;
    if constexpr (std::is_void_v<R>) {
      call(self, std::get<I>(values)...);
      result = nullptr;
    } else {
      result = detail::ResultToJson(call(self, std::get<I>(values)...));
    }
    return {};
  }

  TypeInfo& info_;
};

// The static local is initialised once, also when several threads arrive together, and later calls
// return the same address. That lets TypeInfo pointers be stored in cursors and as bases.
template <typename T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = T::TypeName;
    // A type without a Reflect of its own still gets an entry, holding its name but no fields,
    // operations or base.
    if constexpr (Reflectable<T>) {
      Reflector<T> r(i);
      T::Reflect(r);
    }
    return i;
  }();
  return info;
}

// Records name themselves for TypeOf: `SKY_RECORD(CargoRequest)` inside the struct.
#define SKY_RECORD(T) \
 public:              \
  static constexpr const char* TypeName = #T;

}  // namespace sky
