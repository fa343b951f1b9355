#pragma once
// Base of the row and column layouts: places the active child elements one after another
// with padding and spacing. The layout runs every LateUpdate (so the frame's changes show in
// the frame) and at once through Rebuild().
#include "engine/Component.h"
#include "engine/Reflect.h"
#include "engine/ui/Text.h"

#include <vector>

namespace sky {

class RectTransform;

// Inner margins of a layout, in canvas units.
struct RectOffset {
  SKY_RECORD(RectOffset)
  int left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(Reflector<RectOffset>& r) {
    r.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  static constexpr const char* TypeName = "LayoutGroup";

  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;  // set each child's width (to fill, if forced to expand)
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void Rebuild();
  // Total size the children take with padding and spacing, in canvas units.
  Vec2 PreferredSize() const;
  void LateUpdate() override { Rebuild(); }

  static void Reflect(Reflector<LayoutGroup>& r);

 protected:
  virtual int MainAxis() const = 0;  // 0 row, 1 column
  std::vector<RectTransform*> LaidOutChildren() const;
};

class HorizontalLayoutGroup final : public LayoutGroup {
  SKY_COMPONENT(HorizontalLayoutGroup)
  static void Reflect(Reflector<HorizontalLayoutGroup>& r) { r.Base<LayoutGroup>(); }

 protected:
  int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup final : public LayoutGroup {
  SKY_COMPONENT(VerticalLayoutGroup)
  static void Reflect(Reflector<VerticalLayoutGroup>& r) { r.Base<LayoutGroup>(); }

 protected:
  int MainAxis() const override { return 1; }
};

enum class FitMode { Unconstrained, PreferredSize };
SKY_ENUM_NAMES(FitMode, {FitMode::Unconstrained, "Unconstrained"}, {FitMode::PreferredSize, "PreferredSize"});

// Grows the element to its layout group's preferred size (scroll-view contents), at each rebuild.
class ContentSizeFitter final : public Component {
  SKY_COMPONENT(ContentSizeFitter)
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  static void Reflect(Reflector<ContentSizeFitter>& r) {
    r.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
  }
};

}  // namespace sky
