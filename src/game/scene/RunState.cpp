#include "game/scene/RunState.h"

#include "game/building/TemplateObject.h"
#include "game/cargo/MyPurchaseAbleItem1.h"
#include "game/cargo/OrderFlowHooks.h"
#include "game/cargo/runwayOrder.h"
#include "game/economy/CurrencyManager.h"
#include "game/flight/DecreaseThrotal.h"
#include "game/flight/FreeLookMouseControl.h"
#include "game/flight/LandingArea.h"
#include "game/flight/PositionReseter.h"
#include "game/flow/GameManager.h"
#include "game/services/Locating.h"

namespace sky {

void ResetRunState() {
  // Values: back to what a fresh process holds.
  CurrencyManager::currentCash = {};
  GameManager::initalPos = Vec3(0.0f);
  PositionReseter::initialPos = Vec3(0.0f);
  LandingArea::oldRunway = RunWayName::None;
  FreeLookMouseControl::DontMove = false;
  Locating::count = 0;
  OrderFlow::detail::LocalAcceptedFlag() = false;
  runwayOrder::lastorder = nullptr;
  // References: one into the last run reads empty once its object is gone, but the next run
  // starts from nobody's choice, not from an emptied one.
  DecreaseThrotal::EnterPlan = nullptr;
  MyPurchaseAbleItem1::LastHeighLighter = nullptr;
  TemplateObject::dragInstance = nullptr;
  TemplateObject::lastOnCamera = nullptr;
  TemplateObject::follow = nullptr;
}

}  // namespace sky
