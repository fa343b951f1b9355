#pragma once
// One order card of the order screen, one per destination airport: locked while the current
// request is for another airport (or there is none), offering Accept on the first refresh
// after its request was generated, and "in progress" after that.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/cargo/PredefinedAirportOrder.h"
#include "game/core/Enums.h"

#include <string>

namespace sky {

class Image;
class Text;

class runwayOrder : public Component {
  SKY_COMPONENT(runwayOrder)

  OrderPtr lastorder1 = std::make_shared<PredefinedAirportOrder>();
  Ref<Image> icon;
  Ref<Text> orderText;
  Ref<Text> nameOfPort;
  Ref<Text> reward;
  RunWayName BtnCat = RunWayName::None;
  Ref<GameObject> acceptBtn;  // carries the Accept button
  Ref<GameObject> inprogress;
  Ref<GameObject> lockBtn;
  // The last order a card took as seen, shared by every card; none until the first request.
  // A new request resets it to an empty order for `None`, so every card treats it as unseen.
  static inline OrderPtr lastorder;
  bool useEnable = false;
  OrderPtr orderFrom;
  // Our own additions: every line of the request as "<count> <kind>", for the card's counts,
  // and the icon a locked card shows, so that it keeps nothing of an order that is over.
  Ref<Text> cargoCounts;
  std::string lockedIcon;

  void Awake() override;
  void OnEnable() override;
  void OnInitalized();

 private:
  void ShowLocked();

 public:
  static void Reflect(Reflector<runwayOrder>& r);
};

}  // namespace sky
