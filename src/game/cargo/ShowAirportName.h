#pragma once
// Writes the name of the airport the navigation marker points at into a text when enabled.
#include "engine/Component.h"

namespace sky {

class Text;

// Marks an object the on-screen navigation marker points at while it is active.
class OffScreenIndicatorTarget : public Component {
  SKY_COMPONENT(OffScreenIndicatorTarget)
  static void Reflect(Reflector<OffScreenIndicatorTarget>&) {}
};

class ShowAirportName : public Component {
  SKY_COMPONENT(ShowAirportName)

  Ref<Text> _SampleText;

  // The first active marked object whose parents carry a runway gives its airport's name;
  // otherwise the text is left as it is.
  void OnEnable() override;

  static void Reflect(Reflector<ShowAirportName>& r) { r.Field("_SampleText", &ShowAirportName::_SampleText); }
};

}  // namespace sky
