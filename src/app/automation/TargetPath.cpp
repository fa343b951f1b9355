/*
 * Turns a text target such as `Type[2].items[name=x].count` into a cursor on a field of a live
 * component. ParseTargetPath splits the text into segments, each a name with its bracket
 * selectors. ResolveTarget reads the first segment as a component type, picks one component and
 * hands the rest to WalkPath, which steps from member to member and narrows lists on the way. A
 * filter's own path goes through the same parser and walker for each candidate, so these functions
 * recurse into one another.
 */
#include "app/automation/TargetPath.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/Compat.h"

namespace sky {
namespace {

// The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Quote(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q.append(1, '\'').append(s).append(1, '\'');
  return q;
}

}  // namespace

// On false, `out` may still hold the segments read before the fault, so use it only after true.
// `error` is written only on failure.
bool ParseTargetPath(std::string_view text, std::vector<PathSegment>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  if (text.empty()) {
    error = "empty target";
    return false;
  }
  for (;;) {
    PathSegment seg;
    const size_t start = i;
    while (i < text.size() && IsIdentChar(text[i])) ++i;
    seg.name = std::string(text.substr(start, i - start));
    // Also catches a trailing dot: `a.` comes round again with i = 2 and reports character 3,
    // counting from 1.
    if (seg.name.empty()) {
      error = "malformed target " + Quote(text) + " at character " + std::to_string(i + 1);
      return false;
    }
    while (i < text.size() && text[i] == '[') {
      // Brackets may nest inside a filter path (`[parts[0].name=x]`): find the matching one.
      int depth = 0;
      size_t j = i;
      for (; j < text.size(); ++j) {
        if (text[j] == '[') ++depth;
        if (text[j] == ']' && --depth == 0) break;
      }
      if (j >= text.size()) {
        error = "unclosed '[' in target " + Quote(text);
        return false;
      }
      const std::string_view inner = text.substr(i + 1, j - i - 1);
      PathSelector sel;
      // The first '=' splits the filter, so the value keeps later ones: `[a=b=c]` compares field a
      // with `b=c`.
      const size_t eq = inner.find('=');
      if (eq == std::string_view::npos) {
        size_t v = 0;
        auto [p, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), v);
        // Both tests are needed: `2x` parses as 2 without an error code but stops early, while
        // `[]`, `-1` and an overflowing number set the code.
        if (ec != std::errc() || p != inner.data() + inner.size()) {
          error = "list index " + Quote(inner) + " is not a whole number";
          return false;
        }
        sel.isIndex = true;
        sel.index = v;
      } else {
        sel.filterPath = std::string(inner.substr(0, eq));
        sel.filterValue = std::string(inner.substr(eq + 1));
        if (sel.filterPath.empty()) {
          error = "filter " + Quote(inner) + " names no field";
          return false;
        }
      }
      seg.selectors.push_back(std::move(sel));
      i = j + 1;
    }
    out.push_back(std::move(seg));
    if (i == text.size()) return true;
    if (text[i] != '.') {
      error = "malformed target " + Quote(text) + " at character " + std::to_string(i + 1);
      return false;
    }
    ++i;
  }
}

// The value's type picks the comparison, not the look of the text: `5.0` matches the number 5 but
// not the string "5". Lists and objects without a name never match.
bool MatchesFilter(const Json& value, std::string_view text) {
  if (value.is_string()) return value.get<std::string>() == text;
  if (value.is_boolean()) return (value.get<bool>() ? "true" : "false") == text;
  if (value.is_number()) {
    double d = 0;
    auto [p, ec] = compat::FromChars(text.data(), text.data() + text.size(), d);
    return ec == std::errc() && p == text.data() + text.size() && std::abs(value.get<double>() - d) < 1e-9;
  }
  if (value.is_object() && value.contains("name")) return value["name"] == text;  // an object by name
  if (value.is_null()) return text == "null";
  return false;
}

namespace {

// Applies one selector to a list cursor.
CursorPtr Select(CursorPtr list, const PathSelector& sel, const std::string& where, std::string& error) {
  if (!list->IsList()) {
    error = where + " is not a list";
    return nullptr;
  }
  if (sel.isIndex) {
    if (sel.index >= list->Size()) {
      error = where + "[" + std::to_string(sel.index) + "] is out of range (size " + std::to_string(list->Size()) + ")";
      return nullptr;
    }
    return list->At(sel.index);
  }
  std::vector<PathSegment> filter;
  if (!ParseTargetPath(sel.filterPath, filter, error)) return nullptr;
  for (size_t k = 0; k < list->Size(); ++k) {
    // A candidate that lacks the field is just no match, so its message is dropped.
    std::string ignored;
    CursorPtr probe = WalkPath(list->At(k), filter, 0, filter.size(), ignored);
    // The probe has already moved down to the tested field, so the item itself is fetched again.
    // The first match wins.
    if (probe && MatchesFilter(probe->Get(), sel.filterValue)) return list->At(k);
  }
  error = "no item of " + where + " has " + sel.filterPath + "=" + sel.filterValue;
  return nullptr;
}

}  // namespace

// Walks segments [from, to); an empty range returns `current` as it came. A null value is an error
// only when a further segment must step into it, so a null last field is still returned and
// `[field=null]` can match.
CursorPtr WalkPath(CursorPtr current, const std::vector<PathSegment>& segments, size_t from, size_t to,
                   std::string& error) {
  std::string where;
  for (size_t s = from; s < to && current; ++s) {
    const PathSegment& seg = segments[s];
    if (current->IsNull()) {
      error =
          (where.empty() ? std::string("value") : where) + " is empty (null), so it has no field " + Quote(seg.name);
      return nullptr;
    }
    CursorPtr next = current->Member(seg.name);
    if (!next) {
      error = (where.empty() ? std::string("it") : where) + " has no field " + Quote(seg.name);
      return nullptr;
    }
    if (!where.empty()) where += '.';
    where += seg.name;
    current = std::move(next);
    for (const PathSelector& sel : seg.selectors) {
      // `where` gains this selector only after it succeeds, because Select adds the failing index
      // or filter to the message itself.
      current = Select(std::move(current), sel, where, error);
      if (!current) return nullptr;
      where += '[';
      where += sel.isIndex ? std::to_string(sel.index) : sel.filterPath + "=" + sel.filterValue;
      where += ']';
    }
  }
  return current;
}

CursorPtr ResolveTarget(Scene& scene, const std::vector<PathSegment>& segments, size_t upTo, std::string& error) {
  if (segments.empty()) {
    error = "empty target";
    return nullptr;
  }
  const PathSegment& head = segments.front();
  std::vector<Component*> live;
  for (Component* c : scene.AllComponents())
    if (c && !c->IsPendingDestroy() && c->Type().IsA(head.name)) live.push_back(c);
  if (live.empty()) {
    error = "no live component of type " + Quote(head.name);
    return nullptr;
  }
  // As the class-wide lookup does: active objects first, then the rest, each in creation order.
  std::vector<Component*> ordered = live;
  std::stable_partition(ordered.begin(), ordered.end(),
                        [](Component* c) { return c->gameObject().activeInHierarchy(); });

  Component* chosen = ordered.front();
  for (const PathSelector& sel : head.selectors) {
    // Each selector narrows what the one before it chose (`Type[2][field=x]` checks the third).
    if (sel.isIndex) {
      // An index counts in scene order, not active first. With A inactive and then B active,
      // `Type[0]` is A while plain `Type` is B.
      if (sel.index >= live.size()) {
        error = head.name + "[" + std::to_string(sel.index) + "]: only " + std::to_string(live.size()) + " live";
        return nullptr;
      }
      chosen = live[sel.index];
      live = ordered = {chosen};
      continue;
    }
    std::vector<PathSegment> filter;
    if (!ParseTargetPath(sel.filterPath, filter, error)) return nullptr;
    chosen = nullptr;
    for (Component* c : ordered) {
      std::string ignored;
      CursorPtr probe = WalkPath(MakeObjectCursor(c), filter, 0, filter.size(), ignored);
      if (probe && MatchesFilter(probe->Get(), sel.filterValue)) {
        chosen = c;
        break;
      }
    }
    if (!chosen) {
      error = "no " + head.name + " has " + sel.filterPath + "=" + sel.filterValue;
      return nullptr;
    }
    // Both lists shrink to the chosen one, so a later `[0]` keeps it and `[1]` fails with "only 1
    // live".
    live = ordered = {chosen};
  }
  // Starts at 1 because segment 0 was used up in choosing the component. An `upTo` of 0 or 1 gives
  // the component itself, and a larger one stops the walk before that segment.
  return WalkPath(MakeObjectCursor(chosen), segments, 1, std::min(upTo, segments.size()), error);
}

}  // namespace sky
