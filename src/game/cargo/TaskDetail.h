#pragma once
#include "game/core/Strings.h"
// A row of an order's detail: cargo icon, description and pay. Kept for the scene; the order
// flow itself does not use it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace sky {

class TaskDetail : public Component {
  SKY_COMPONENT(TaskDetail)

  Ref<Image> icon;
  Ref<Text> detail;
  Ref<Text> RewardText;

  void OnInitalized(std::string iconSprite, std::string text, int cost) {
    if (Image* i = icon.Get()) i->sprite = iconSprite;
    if (Text* t = detail.Get()) t->text = text;
    if (Text* t = RewardText.Get()) t->text = Strings::Money(cost);
    gameObject().SetActive(true);
  }

  static void Reflect(Reflector<TaskDetail>& r) {
    r.Field("icon", &TaskDetail::icon);
    r.Field("detail", &TaskDetail::detail);
    r.Field("RewardText", &TaskDetail::RewardText);
    r.Op("OnInitalized", &TaskDetail::OnInitalized);
  }
};

}  // namespace sky
