// How scene objects and components appear to the field registry's paths.
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Scene.h"

namespace sky {

std::string detail::TypeMismatch(const char* expected, const Json& got) {
  // A list or object is named, not written out: it may come from a script nested without limit.
  std::string shown = got.is_array() ? "a list" : got.is_object() ? "an object" : got.dump(-1, ' ', true);
  // Anything over 120 bytes is cut to 117 plus three dots, which makes 120 again. The dump has
  // escaped all non-ASCII text, so the cut cannot split a UTF-8 character.
  if (shown.size() > 120) shown = shown.substr(0, 117) + "...";
  return std::string("expects ") + expected + ", got " + shown;
}

// A type's summary replaces the field list. Otherwise each field is read through its own cursor,
// so a nested record applies its own summary.
Json RecordCursor::Get() const {
  Json o = Json::object();
  if (type_->summary) return type_->summary(self_);
  type_->ForEachField([&](const FieldInfo& f) { o[f.name] = f.cursor(self_)->Get(); });
  return o;
}

// The cursor handed back points into the record itself, so the record must outlive it. An unknown
// name gives null.
CursorPtr RecordCursor::Member(std::string_view name) const {
  const FieldInfo* f = type_->FindField(name);
  return f ? f->cursor(self_) : nullptr;
}

std::vector<std::string> RecordCursor::MemberNames() const {
  std::vector<std::string> names;
  type_->ForEachField([&](const FieldInfo& f) { names.push_back(f.name); });
  return names;
}

// An unknown operation returns an empty string just as a successful one does, so callers must look
// at found first.
std::string RecordCursor::Call(std::string_view op, const Json& args, Json& result, bool& found) {
  const OpInfo* o = type_->FindOp(op);
  found = o != nullptr;
  return o ? o->invoke(self_, args, result) : std::string();
}

namespace {

// Holds the object through a Ref, so the cursor reads as null and has no members once the object
// is gone. The leaves made by Member capture the plain pointer instead and are for use while the
// object still exists.
class GameObjectCursor : public Cursor {
 public:
  explicit GameObjectCursor(GameObject* go) : go_(go) {}
  Json Get() const override {
    if (!go_) return nullptr;
    return Json{{"name", go_->name}, {"active", go_->activeInHierarchy()}};
  }
  // Fixed names are tried before component types. IsA also accepts a base type's name, and among
  // several matches the component attached first wins.
  CursorPtr Member(std::string_view name) const override {
    GameObject* go = go_.Get();
    if (!go) return nullptr;
    if (name == "name")
      return Leaf([go] { return Json(go->name); },
                  [go](const Json& j) {
                    if (!j.is_string()) return detail::TypeMismatch("a string", j);
                    go->name = j.get<std::string>();
                    return std::string();
                  });
    // Reads the state in the hierarchy but writes the object's own switch: under an inactive
    // parent, writing true still reads back false.
    if (name == "active") return Leaf([go] { return Json(go->activeInHierarchy()); }, SetActive(go));
    if (name == "activeSelf") return Leaf([go] { return Json(go->activeSelf()); }, SetActive(go));
    if (name == "layer")
      return Leaf([go] { return Json(go->layer()); },
                  [go](const Json& j) {
                    if (!j.is_number_integer()) return detail::TypeMismatch("a whole number", j);
                    go->SetLayer(j.get<int>());
                    return std::string();
                  });
    if (name == "tag")
      return Leaf([go] { return Json(go->tag); },
                  [go](const Json& j) {
                    if (!j.is_string()) return detail::TypeMismatch("a string", j);
                    go->tag = j.get<std::string>();
                    return std::string();
                  });
    if (name == "transform") return MakeObjectCursor(&go->transform());
    // A component of the object by its type name: `gameObject.Button.interactable`.
    for (auto& c : go->components())
      if (!c->IsPendingDestroy() && c->Type().IsA(name)) return MakeObjectCursor(c.get());
    return nullptr;
  }
  // Component type names are left out, though Member accepts them.
  std::vector<std::string> MemberNames() const override {
    return {"name", "active", "activeSelf", "layer", "tag", "transform"};
  }
  Object* AsObject() const override { return go_.Get(); }

 private:
  static CursorPtr Leaf(std::function<Json()> get, std::function<std::string(const Json&)> set) {
    return std::make_unique<detail::LeafCursor>(std::move(get), std::move(set));
  }
  // Goes through GameObject::SetActive, so the scene updates the subtree as it would for game
  // code. Unlike boolean fields in the registry, 0 and 1 are refused here.
  static std::function<std::string(const Json&)> SetActive(GameObject* go) {
    return [go](const Json& j) {
      if (!j.is_boolean()) return detail::TypeMismatch("a boolean", j);
      go->SetActive(j.get<bool>());
      return std::string();
    };
  }
  Ref<GameObject> go_;
};

class ComponentCursor : public Cursor {
 public:
  explicit ComponentCursor(Component* c) : c_(c) {}
  Json Get() const override {
    Component* c = c_.Get();
    if (!c) return nullptr;
    const TypeInfo& t = c->Type();
    if (t.summary) return t.summary(c);
    return Json{{"type", t.name},
                {"name", c->gameObject().name},
                {"active", c->gameObject().activeInHierarchy()},
                {"enabled", c->enabled()}};
  }
  CursorPtr Member(std::string_view name) const override {
    Component* c = c_.Get();
    if (!c) return nullptr;
    // Registered fields come first, so one called "enabled" would hide the built-in member. The
    // address is passed on as void* and cast to the reflected type, which needs the Component part
    // to lie at the very start of the object.
    if (const FieldInfo* f = c->Type().FindField(name)) return f->cursor(c);
    if (name == "enabled")
      return std::make_unique<detail::LeafCursor>([c] { return Json(c->enabled()); },
                                                  [c](const Json& j) {
                                                    if (!j.is_boolean()) return detail::TypeMismatch("a boolean", j);
                                                    c->SetEnabled(j.get<bool>());
                                                    return std::string();
                                                  });
    if (name == "transform") return MakeObjectCursor(&c->transform());
    if (name == "gameObject") return std::make_unique<GameObjectCursor>(&c->gameObject());
    return nullptr;
  }
  std::vector<std::string> MemberNames() const override {
    std::vector<std::string> names;
    if (Component* c = c_.Get()) c->Type().ForEachField([&](const FieldInfo& f) { names.push_back(f.name); });
    names.insert(names.end(), {"enabled", "transform", "gameObject"});
    return names;
  }
  std::string Call(std::string_view op, const Json& args, Json& result, bool& found) override {
    Component* c = c_.Get();
    // A component that is gone reports found as false, just like an unknown operation.
    const OpInfo* o = c ? c->Type().FindOp(op) : nullptr;
    found = o != nullptr;
    return o ? o->invoke(c, args, result) : std::string();
  }
  Object* AsObject() const override { return c_.Get(); }

 private:
  Ref<Component> c_;
};

}  // namespace

std::vector<Object*> detail::ReferenceCandidates(Object* target) {
  // Order matters, as RefCursor::SetReference takes the first entry of the right type: the target
  // itself, then its owner or its components. A component target does not offer its siblings; to
  // reach one of those, pass the owning object or the sibling itself.
  std::vector<Object*> out{target};
  if (auto* c = dynamic_cast<Component*>(target)) out.push_back(&c->gameObject());
  if (auto* go = dynamic_cast<GameObject*>(target))
    for (const auto& c : go->components()) out.push_back(c.get());
  return out;
}

// Never returns a null pointer: an absent target, or one that is neither an object nor a
// component, gets a NullCursor.
CursorPtr MakeObjectCursor(Object* target) {
  if (!target) return std::make_unique<detail::NullCursor>();
  if (auto* go = dynamic_cast<GameObject*>(target)) return std::make_unique<GameObjectCursor>(go);
  if (auto* c = dynamic_cast<Component*>(target)) return std::make_unique<ComponentCursor>(c);
  return std::make_unique<detail::NullCursor>();
}

}  // namespace sky
