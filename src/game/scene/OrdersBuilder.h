#pragma once
// The orders on the islands' screen: the order screen with a card per destination, the radio
// panel with the caller's portrait, the completion panel with its claim and double claim, and
// the banner that flies an airport's name across the screen. One function per job, over the
// islands' build context; the layout comes from assets/data/orderscreen.json.
#include "game/scene/IslandsBuild.h"
#include "game/scene/OrdersScreenData.h"

#include <string>

namespace sky {

// False, building nothing, when orderscreen.json cannot be used ("FILE: PLACE: REASON").
bool LoadOrdersScreen(IslandsBuild& b, OrdersScreenData& out, std::string& error);
// The radio panel: the callers' portraits and voices are made here.
void BuildOrdersRadioPanel(IslandsBuild& b, const OrdersScreenData& d);
// The completion panel: claim and double claim.
void BuildOrdersCompletePanel(IslandsBuild& b, const OrdersScreenData& d);
// The order screen, and the flight panel's Orders button that opens it.
void BuildOrderScreen(IslandsBuild& b, const OrdersScreenData& d);
void BuildPortBanner(IslandsBuild& b, const OrdersScreenData& d);

}  // namespace sky
