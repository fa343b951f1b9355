/*
 * Refreshes one airport's order card from the request that AirportRequestHandler currently holds.
 * OnInitalized does the work, called directly or through OnEnable when useEnable is set: it fills
 * in the airport's name, then either locks the card or chooses between Accept and in progress and
 * fills in the order's details. That choice rests on the shared lastorder, which the first refresh
 * of a matching card sets, so one refresh changes what the next one shows.
 */
#include "game/cargo/runwayOrder.h"

#include "game/core/Strings.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cargo/AirportRequestHandler.h"
#include "game/cargo/OrderFlowHooks.h"
#include "game/cargo/OrderScreenUIUpdater.h"
#include "game/flight/Runway.h"

namespace sky {
namespace {

void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

// Folds the lines into one text: with 2 Medicine and 1 Food, the first pass yields the Medicine
// count, and the second puts it in as "first" and the Food count as "next" of cargo.countList.
std::string CountsText(const PredefinedAirportOrder& order) {
  std::string s;
  for (const CargoRequest& line : order.orderItems) {
    const std::string count = Strings::Plural(
        "cargo.count", line.quantity, {{"cargo", Strings::Plural("cargo." + ToString(line.itemName), line.quantity)}});
    s = s.empty() ? count : Strings::Format("cargo.countList", {{"first", s}, {"next", count}});
  }
  return s;
}

}  // namespace

void runwayOrder::Awake() {
  // Every card's Accept goes to the order screen, bound once at creation.
  if (GameObject* a = acceptBtn.Get())
    if (Button* b = a->GetComponent<Button>())
      b->onClick.AddListener([] {
        // The screen is looked up at the click and nothing is captured, so the listener depends on
        // neither this card nor a screen that existed at binding time.
        if (OrderScreenUIUpdater* screen = OrderScreenUIUpdater::Instance()) screen->OnClickAcceptBtn();
      });
}

void runwayOrder::OnEnable() {
  if (useEnable) OnInitalized();
}

void runwayOrder::ShowLocked() {
  Show(lockBtn, true);
  Show(acceptBtn, false);
  Show(inprogress, false);
  for (const Ref<Text>& t : {orderText, reward, cargoCounts})
    if (Text* text = t.Get()) text->text.clear();
  if (Image* i = icon.Get(); i && !lockedIcon.empty()) i->sprite = lockedIcon;
}

void runwayOrder::OnInitalized() {
  GameManager* gm = GameManager::Instance();
  if (Text* name = nameOfPort.Get(); name && gm)
    for (const Ref<Runway>& r : gm->AllRunways)
      if (r && r->runwayName == BtnCat) {
        name->text = r->nameOfAirport;
        break;
      }

  AirportRequestHandler* handler = AirportRequestHandler::Instance();
  const OrderPtr request = handler ? handler->requests : nullptr;
  if (!request) {
    ShowLocked();
    gameObject().SetActive(true);
  } else if (request->id != BtnCat || request->orderItems.empty()) {
    // The empty request a run starts with is no order for any airport yet.
    ShowLocked();
  } else {
    // Only airport ids are compared, so a second order for the same airport counts as seen unless
    // lastorder was reset in between.
    if (lastorder && lastorder->id == request->id) {
      Show(lockBtn, false);
      Show(acceptBtn, false);
      Show(inprogress, true);
    } else {
      lastorder = request;
      lastorder1 = request;
      if (OrderFlow::OrderAccepted(gm)) {
        Show(lockBtn, false);
        Show(acceptBtn, false);
        Show(inprogress, true);
      } else {
        Show(lockBtn, false);
        Show(inprogress, false);
        Show(acceptBtn, true);
        // The next refresh finds this order in lastorder and takes the branch above, so the
        // highlight goes with the first offer only.
        if (TutorialManager* t = TutorialManager::Instance(); t && acceptBtn)
          t->HeighLightitem(&acceptBtn->transform());
      }
    }
    if (Image* i = icon.Get()) {
      const ItemName kind = request->orderItems.front().itemName;
      // The airport selects the category and the order's first line selects the icon. Without a
      // match the sprite stays as it was; with several, the last one wins.
      if (OrderScreenUIUpdater* screen = OrderScreenUIUpdater::Instance())
        for (const ItemCategory& category : screen->itemCategories)
          if (category.catergoryName == request->id)
            for (const ItemWithIcon& entry : category.itemsIcon)
              if (entry.itemsBelongTO == kind) i->sprite = entry.icon;
    }
    if (Text* t = orderText.Get()) t->text = request->callText.fianlText;
    if (Text* t = reward.Get()) t->text = Strings::Money(request->totalBill);
    if (Text* t = cargoCounts.Get()) t->text = CountsText(*request);
    gameObject().SetActive(true);
  }
  orderFrom = lastorder;
}

void runwayOrder::Reflect(Reflector<runwayOrder>& r) {
  r.Field("lastorder1", &runwayOrder::lastorder1);
  r.Field("icon", &runwayOrder::icon);
  r.Field("orderText", &runwayOrder::orderText);
  r.Field("nameOfPort", &runwayOrder::nameOfPort);
  r.Field("reward", &runwayOrder::reward);
  r.Field("BtnCat", &runwayOrder::BtnCat);
  r.Field("acceptBtn", &runwayOrder::acceptBtn);
  r.Field("inprogress", &runwayOrder::inprogress);
  r.Field("lockBtn", &runwayOrder::lockBtn);
  // lastorder is static, so there is no pointer to member to register as a field; a getter reads
  // it instead.
  r.Property<OrderPtr>("lastorder", [](runwayOrder&) { return lastorder; });
  r.Field("useEnable", &runwayOrder::useEnable);
  r.Field("orderFrom", &runwayOrder::orderFrom);
  r.Field("cargoCounts", &runwayOrder::cargoCounts);
  r.Field("lockedIcon", &runwayOrder::lockedIcon);
  r.Op("OnInitalized", &runwayOrder::OnInitalized);
}

}  // namespace sky
