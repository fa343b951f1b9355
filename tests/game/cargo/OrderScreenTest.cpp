// The order screen's cards and acceptance, the completion panel and the claim.
#include "OrdersFixture.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::OrdersScene;

// What a card offers; the three are exclusive, and StateOf checks that.
enum class CardShows { Lock, Accept, InProgress };

// Reads the state from what is visible, so the order screen has to be open: under a closed panel
// all three parts count as hidden and the sum is 0, not 1. It uses EXPECT because a gtest ASSERT
// cannot be used in a function that returns a value.
CardShows StateOf(OrdersScene& os, RunWayName airport) {
  runwayOrder* c = os.cards.at(airport);
  const bool lock = os.Shown(c->lockBtn), accept = os.Shown(c->acceptBtn), busy = os.Shown(c->inprogress);
  EXPECT_EQ(int(lock) + int(accept) + int(busy), 1) << ToString(airport);
  return lock ? CardShows::Lock : accept ? CardShows::Accept : CardShows::InProgress;
}

TEST(OrderScreen, ANewRequestOffersAcceptOnItsDestinationsCardOnceAndLocksTheOthers) {
  OrdersScene os;
  // No request yet (the authored list is at its end for no airport here): every card locked.
  os.handler->requests.reset();
  os.screen->OnClickHospitalButton1();
  for (RunWayName a : test::kAirports) EXPECT_EQ(StateOf(os, a), CardShows::Lock);
  EXPECT_EQ(os.cards[RunWayName::Wind_Turbine]->nameOfPort->text, "Wind_Turbine airport");

  // Index 1 picks the second entry of TwoOrders(), so the destination is not simply the first
  // airport in the list.
  os.handler->currentOrderIndex = 1;  // medicine and tools for the foggy island
  os.TakeOrder();
  os.screen->OnClickHospitalButton1();
  EXPECT_TRUE(os.Shown(os.screen->panel));
  runwayOrder* foggy = os.cards[RunWayName::Foggy_Island];
  EXPECT_EQ(StateOf(os, RunWayName::Foggy_Island), CardShows::Accept);
  EXPECT_EQ(foggy->orderText->text, "Fly to the wind farm.");
  // The reward adds the cost of each line, not of each unit: medicine (2 units) and tools (1 unit)
  // give 10 + 10 = 20, where counting units would give 30.
  EXPECT_EQ(foggy->reward->text, "$20");                         // two lines at the default cost
  EXPECT_EQ(foggy->icon->sprite, "icon_Foggy_Island_Medicine");  // the first line's kind
  for (RunWayName a : {RunWayName::Hospital, RunWayName::Wind_Turbine, RunWayName::Island_Hub})
    EXPECT_EQ(StateOf(os, a), CardShows::Lock) << ToString(a);

  // Closed without accepting and opened again: the same card is now in progress.
  os.screen->panel->SetActive(false);
  // Accept was never pressed; opening the screen a second time is enough to move the card on.
  os.screen->OnClickHospitalButton1();
  EXPECT_EQ(StateOf(os, RunWayName::Foggy_Island), CardShows::InProgress);
  EXPECT_EQ(foggy->reward->text, "$20");
}

// Runs the same acceptance twice, with an empty hold and with the one battery the order asks for,
// and expects the arrow at the shop or at the hospital.
TEST(OrderScreen, AcceptingPointsTheArrowAtThePickUpOrAtTheDestinationWhenTheHoldCoversTheRequest) {
  struct Case {
    const char* what;
    bool cargoAboard;
    RunWayName arrow;
  };
  for (const Case& c : {Case{"before the pick-up", false, RunWayName::Wind_Turbine},
                        Case{"with the battery aboard", true, RunWayName::Hospital}}) {
    SCOPED_TRACE(c.what);
    OrdersScene os;
    os.TakeOrder();
    if (c.cargoAboard) os.hold->AddItem(ItemName::Batteries, 1);
    os.screen->panel->SetActive(true);  // the scene binding opens the screen itself
    os.screen->ShowRequestFromAirport(RunWayName::Island_Hub);
    EXPECT_FALSE(os.cross->interactable);                  // not closed before the order is accepted
    // Accepting has to switch this one off too, as the loop below demands that exactly one arrow
    // is visible.
    os.arrows[RunWayName::Foggy_Island]->SetActive(true);  // an arrow left from before

    // Accept is pressed as a tap would: the card bound it at creation.
    os.cards[RunWayName::Hospital]->acceptBtn->GetComponent<Button>()->Click();
    for (RunWayName a : test::kAirports) EXPECT_EQ(os.Shown(os.arrows[a]), a == c.arrow) << ToString(a);
    // The runway flag stays on the pick-up airport in both cases, even when the arrow already
    // points at the destination.
    for (RunWayName a : test::kAirports) EXPECT_EQ(os.runways[a]->I_order, a == RunWayName::Wind_Turbine);
    EXPECT_FALSE(os.Shown(os.screen->panel));
    EXPECT_TRUE(os.cross->interactable);
    EXPECT_TRUE(os.Accepted());
    EXPECT_EQ(os.screen->panelShow, 1);
  }
}

TEST(OrderScreen, TheOrderMarkShowsWhileAnAnnouncedOrderIsOpenAndClearsWithItsCompletion) {
  OrdersScene os;
  EXPECT_FALSE(os.Shown(os.orders->exclemenationMark));
  os.TakeOrder();
  EXPECT_TRUE(os.Shown(os.orders->exclemenationMark));
  os.screen->OnClickHospitalButton1();
  os.cards[RunWayName::Hospital]->acceptBtn->GetComponent<Button>()->Click();
  EXPECT_TRUE(os.Shown(os.orders->exclemenationMark));  // accepted, still to deliver
  os.Deliver();
  EXPECT_TRUE(os.orders->allOrders.empty());
  EXPECT_FALSE(os.Shown(os.orders->exclemenationMark));
  // The mark sits under the flight panel and would count as hidden whenever that panel is. By now
  // the delayed completion has run and the order button is back, so this check concerns the mark
  // itself.
  os.Seconds(5.0);
  EXPECT_FALSE(os.Shown(os.orders->exclemenationMark));
}

TEST(OrderScreen, TheCompletionPanelOpens3Point5SecondsAfterTheDeliveryWithTheOrderButton) {
  OrdersScene os;
  os.TakeOrder();
  os.Deliver();
  // The pay is filled in at the delivery, before the panel is visible: one line at a cost of 50.
  EXPECT_EQ(os.orders->completeOrderReward->text, "50");
  EXPECT_FALSE(os.Shown(&os.gm->OrderBtn->gameObject()));
  // 3.4 seconds are 204 frames, and the 0.15 below add 9 to make 213, so the two checks stand on
  // either side of frame 210, which is 3.5 seconds.
  os.Seconds(3.4);
  EXPECT_FALSE(os.Shown(os.orders->CompleteOrder));
  EXPECT_FALSE(os.Shown(&os.gm->OrderBtn->gameObject()));
  os.Seconds(0.15);
  EXPECT_TRUE(os.Shown(os.orders->CompleteOrder));
  EXPECT_TRUE(os.Shown(&os.gm->OrderBtn->gameObject()));
}

TEST(OrderScreen, AClaimPaysTheBillOnceAndAnotherClaimPaysNothing) {
  OrdersScene os;
  // Taken from the running scene and not assumed to be zero, so the checks hold whatever balance
  // the cash manager starts with.
  const float before = CurrencyManager::currentCash;
  os.TakeOrder();
  os.Deliver();
  os.Seconds(3.6);
  // The pay is held in the store until it is claimed; the claim must bring it back to 0, or a
  // restart would offer it again.
  EXPECT_EQ(os.screen->StoredUnclaimedPay(), 50);
  os.claim->Click();
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before + 50.0f);
  EXPECT_FALSE(os.Shown(os.orders->CompleteOrder));
  EXPECT_FALSE(os.screen->lastOrder);
  EXPECT_EQ(os.screen->StoredUnclaimedPay(), 0);
  // Called directly, since the claim has closed the panel with its button. Neither this nor
  // ShowTask may change the balance, in memory or in the store.
  os.complete->OnClickOrderComplete();  // a second claim of the same order
  os.screen->ShowTask();
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before + 50.0f);
  EXPECT_FLOAT_EQ(os.store->GetFloat("PlayerCash"), before + 50.0f);
}

TEST(OrderScreen, TheFirstClaimOfAnInstallIsStoredAndEndsTheTutorial) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  {
    // In the tutorial the fixture does not write TutorialCompleted, so the 1 read below can only
    // come from the claim.
    OrdersScene os(store, test::TwoOrders(), /*inTutorial=*/true);
    os.TakeOrder();
    os.Deliver();
    os.Seconds(3.6);
    os.claim->Click();
    EXPECT_EQ(store->GetInt("OneTimeOffer"), 1);
    EXPECT_EQ(store->GetInt("TutorialCompleted"), 1);
    EXPECT_FALSE(os.tutorial->isTutorial);
  }
}

// Three scenes in turn over one store stand for three runs of the game: deliver and quit, claim,
// then look again.
TEST(OrderScreen, APayLeftUnclaimedIsOfferedAgainAfterARestartAndPaidOnce) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  store->SetInt("TutorialCompleted", 1);  // past the tutorial: the balance is not reset
  float paidBefore = 0.0f;
  {
    OrdersScene os(store);
    paidBefore = CurrencyManager::currentCash;
    os.TakeOrder();
    os.Deliver();
    // One second is well short of the 3.5 the panel waits, so the pay must have been stored at the
    // delivery and not when the panel opens.
    os.Seconds(1.0);  // quit before the panel opened
  }
  {
    OrdersScene os(store);
    EXPECT_TRUE(os.Shown(os.orders->CompleteOrder));
    EXPECT_EQ(os.orders->completeOrderReward->text, "50");
    os.claim->Click();
    // The fixture sets the cash to zero for each scene, so a balance that includes paidBefore has
    // been read back from the store.
    EXPECT_FLOAT_EQ(CurrencyManager::currentCash, paidBefore + 50.0f);
  }
  OrdersScene os(store);
  EXPECT_FALSE(os.Shown(os.orders->CompleteOrder));
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, paidBefore + 50.0f);
  EXPECT_EQ(store->GetInt("Island_Hub_lastInstruction_Run"), 1);
}

TEST(OrderScreen, TheDeliveryLogNamesTheAirportWhereItHappened) {
  OrdersScene os;
  // Captures from here on, after the scene has been built, so the log holds just the order and its
  // delivery.
  LogCapture log;
  os.TakeOrder();  // taken at the hub, for the hospital
  os.Deliver();
  EXPECT_TRUE(log.Contains("Delivered 1 of Batteries to Hospital"));
  EXPECT_FALSE(log.Contains("to Island_Hub"));
}

// Deliver the first order and wait for the completion panel, with ads.
OrdersScene& Completed(OrdersScene& os) {
  os.TakeOrder();
  os.Deliver();
  // 3.6 seconds are 216 frames, just past the 210 after which the panel opens.
  os.Seconds(3.6);
  EXPECT_TRUE(os.Shown(os.orders->CompleteOrder));
  return os;
}

// The double claim pays 2 x 50 = 100 for a watched ad. For one closed early it pays nothing and
// leaves the panel open, so the plain claim can still bring in 50.
TEST(OrderScreen, TheDoubleClaimPaysTwiceOnceTheAdIsWatchedAndNothingWhenItIsClosedEarly) {
  struct Case {
    const char* what;
    bool watched;
    float paid;
  };
  for (const Case& c : {Case{"watched to the end", true, 100.0f}, Case{"closed early", false, 0.0f}}) {
    SCOPED_TRACE(c.what);
    OrdersScene os(nullptr, test::TwoOrders(), {.ads = true});
    Completed(os);
    const float before = CurrencyManager::currentCash;
    os.claim2x->Click();
    os.Seconds(0.2);
    // An ASSERT, because every later step depends on the ad really being on screen.
    ASSERT_TRUE(os.adNetwork->OnScreen());
    EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before);  // nothing before the reward
    // Half a second beyond the configured length, so that the reward is earned before the ad is
    // closed.
    if (c.watched) os.Seconds(os.platform->settings.ads.rewardedSeconds + 0.5);
    ASSERT_TRUE(os.adNetwork->Close());
    os.Seconds(0.5);
    EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before + c.paid);
    EXPECT_EQ(os.Shown(os.orders->CompleteOrder), !c.watched);  // closed early: the claim is still there
    if (c.watched) {
      EXPECT_FALSE(os.Shown(&os.claim->gameObject()));  // the claim button goes with the double claim
      EXPECT_TRUE(os.Shown(os.flightUi));
      EXPECT_TRUE(os.tutorial->_throtal->interactable);  // outside the tutorial the throttle stays free
      EXPECT_EQ(os.screen->StoredUnclaimedPay(), 0);
    } else {
      os.claim->Click();
      EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before + 50.0f);
    }
  }
}

TEST(OrderScreen, AClaimWhileTheDoubleClaimsAdRunsPaysOnceAndTheLateRewardNothingMore) {
  OrdersScene os(nullptr, test::TwoOrders(), {.ads = true});
  Completed(os);
  const float before = CurrencyManager::currentCash;
  os.claim2x->Click();
  os.Seconds(0.2);
  ASSERT_TRUE(os.adNetwork->OnScreen());
  // Clicked from code while the ad covers the screen. This claim settles the order, so the reward
  // that arrives later finds no pay left to double.
  os.claim->Click();
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before + 50.0f);
  os.Seconds(os.platform->settings.ads.rewardedSeconds + 0.5);
  ASSERT_TRUE(os.adNetwork->Close());
  os.Seconds(0.5);
  EXPECT_FLOAT_EQ(CurrencyManager::currentCash, before + 50.0f);
  EXPECT_EQ(os.screen->StoredUnclaimedPay(), 0);

  // The next order's panel brings the claim button back.
  os.TakeOrder();
  os.Deliver();
  os.Seconds(3.6);
  EXPECT_TRUE(os.Shown(&os.claim->gameObject()));
}

TEST(OrderScreen, TheFirstClaimOfAnInstallGivesTheSecondPlaneHalfASecondLaterAndNoLaterClaimDoes) {
  auto store = std::make_shared<MemoryKeyValueStore>();
  OrdersScene os(store, test::TwoOrders(), {.tutorial = true, .planes = 3});
  Completed(os);
  os.claim->Click();
  EXPECT_EQ(store->GetInt("OneTimeOffer"), 1);
  EXPECT_FALSE(os.tutorial->isTutorial);  // the claim ended the tutorial
  // 0.45 seconds are 27 frames and the 0.1 below add 6, which puts the checks before and after
  // frame 30, half a second after the claim.
  os.Seconds(0.45);
  EXPECT_FALSE(os.gm->allPlanes[1].isUnlock);
  EXPECT_FALSE(os.Shown(&os.tutorial->newplaneUnlockPopUP->gameObject()));
  os.Seconds(0.1);
  EXPECT_TRUE(os.gm->allPlanes[1].isUnlock);
  EXPECT_FALSE(os.gm->allPlanes[2].isUnlock);
  EXPECT_TRUE(os.Shown(&os.tutorial->newplaneUnlockPopUP->gameObject()));
  EXPECT_EQ(os.tutorial->newplaneUnlockPopUP->airplaneToUnlock.planeName, "Plane2");

  // A later install's claims: the stored offer is spent, nothing is given.
  os.gm->allPlanes[1].isUnlock = false;
  os.tutorial->newplaneUnlockPopUP->gameObject().SetActive(false);
  os.handler->requestGenerated = false;
  os.TakeOrder();
  os.Deliver();
  os.Seconds(3.6);
  os.claim->Click();
  // Twice the gift's delay. The plane was locked again by hand above, so a second gift would show.
  os.Seconds(1.0);
  EXPECT_FALSE(os.gm->allPlanes[1].isUnlock);
  EXPECT_FALSE(os.Shown(&os.tutorial->newplaneUnlockPopUP->gameObject()));
}

TEST(OrderScreen, WithoutASecondPlaneTheFirstClaimGivesNothing) {
  // The fresh store has no OneTimeOffer, so this is a first claim, but the roster has no entry 1
  // to unlock.
  OrdersScene os(nullptr, test::TwoOrders(), {.planes = 1});
  Completed(os);
  os.claim->Click();
  os.Seconds(1.0);
  EXPECT_FALSE(os.Shown(&os.tutorial->newplaneUnlockPopUP->gameObject()));
  EXPECT_TRUE(os.gm->allPlanes[0].isUnlock);
}

}  // namespace
}  // namespace sky
