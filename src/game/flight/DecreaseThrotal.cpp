/*
 * Flies the plane to its parking place when it enters a runway's approach guide and the player
 * picks the automatic landing. Entering offers the choice in a shared popup; AutoLand then cuts
 * the throttle, picks a path and fades to black, and OnFadeComplete starts a spline walker under
 * the black screen. The path's end, a skip or a missing path all lead to OnPathEnd, which fades
 * again, parks the plane with Park and hands over to the runway in Landed. Callbacks hold Refs,
 * because the guide may be gone when they fire.
 */
#include "game/flight/DecreaseThrotal.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/spline/BezierSpline.h"
#include "engine/spline/SplineWalker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/flight/Runway.h"
#include "game/flight/SimpleAirPlaneController.h"
#include "game/flight/landingTypePopUp.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"

namespace sky {
// During an automatic landing the hand is shown while the throttle is open and hidden once it
// reaches zero. Before AutoLand has set `s`, the plane that entered last stands in.
void DecreaseThrotal::Update() {
  GameManager* gm = GameManager::Instance();
  if (!enter || !gm || !gm->IsAutoLanding || !gm->hand) return;
  SimpleAirPlaneController* plane = s ? s.Get() : EnterPlan.Get();
  if (!plane) return;
  const float v = plane->ThrottleValue();
  if (v <= 0.0f)
    gm->hand->SetActive(false);
  else if (!gm->hand->activeSelf())
    gm->hand->SetActive(true);
}

void DecreaseThrotal::OnTriggerEnter(Collider& other) {
  SimpleAirPlaneController* plane = other.gameObject().GetComponent<SimpleAirPlaneController>();
  // `enter` keeps a second trigger contact from repeating the offer. While `Default` is set
  // entries are ignored too; both are cleared when the plane leaves, which arms the guide again.
  if (!plane || Default || enter) return;
  GameManager* gm = GameManager::Instance();
  landingTypePopUp* popup = gm ? gm->landingPOpUp.Get() : nullptr;
  const bool tutorial = TutorialManager::IsRunning();
  if (tutorial && popup && popup->Auto) TutorialManager::Instance()->HeighLightitem(&popup->Auto->transform());
  // EnterPlan is shared by all guides, so the latest entry replaces the one before.
  EnterPlan = Ref<SimpleAirPlaneController>(plane);
  if (popup && popup->Auto) {
    // The button is shared between guides. A listener left by another one would start that guide's
    // landing on the same press.
    popup->Auto->onClick.RemoveAllListeners();
    Ref<DecreaseThrotal> self(this);
    // The choice closes the popup, as the Manual button does.
    Ref<landingTypePopUp> popupRef(popup);
    popup->Auto->onClick.AddListener([self, popupRef] {
      if (popupRef) popupRef->gameObject().SetActive(false);
      if (DecreaseThrotal* g = self.Get()) g->AutoLand();
    });
  }
  if (popup) {
    // The tutorial registers no landing by hand (its landings are flown for the player), so
    // there it offers only the landing that works.
    if (popup->Manual) popup->Manual->gameObject().SetActive(!tutorial);
    // Marks the popup as this guide's, so that WithdrawOffer leaves an offer made since by another
    // guide alone.
    popup->offeredFor = Ref<DecreaseThrotal>(this);
    popup->gameObject().SetActive(true);
  }
  enter = true;
}

void DecreaseThrotal::WithdrawOffer() {
  GameManager* gm = GameManager::Instance();
  landingTypePopUp* popup = gm ? gm->landingPOpUp.Get() : nullptr;
  if (!popup || popup->offeredFor.Get() != this) return;
  // Ownership ends even when the choice was already made. In that case the popup is closed and the
  // rest is skipped.
  popup->offeredFor = nullptr;
  if (!popup->gameObject().activeSelf()) return;
  // Still unanswered: the choice closes with its approach, and its Auto no longer leads here.
  popup->gameObject().SetActive(false);
  if (popup->Auto) popup->Auto->onClick.RemoveAllListeners();
  if (TutorialManager::IsRunning()) TutorialManager::Instance()->HideHeighlighterSimple();
}

void DecreaseThrotal::OnTriggerExit(Collider& other) {
  SimpleAirPlaneController* plane = other.gameObject().GetComponent<SimpleAirPlaneController>();
  if (!plane) return;
  if (GameManager* gm = GameManager::Instance()) SetShown(gm->hand, false);
  WithdrawOffer();
  enter = false;
  Default = false;
  // The tutorial puts away the runway the plane has taken off from; one the plane only flew
  // past stays, so its landing can still be offered when the plane comes back.
  if (TutorialManager::IsRunning() && myRunway && plane->priviousRunWAY.Get() == myRunway.Get())
    myRunway->gameObject().SetActive(false);
}

void DecreaseThrotal::AutoLand() {
  SimpleAirPlaneController* plane = EnterPlan.Get();
  if (!plane) {
    Log::Warning("Automatic landing asked for with no plane in an approach guide");
    return;
  }
  GameManager* gm = GameManager::Instance();
  TutorialManager* tm = TutorialManager::Instance();
  if (gm) gm->IsAutoLanding = true;
  if (tm && tm->isTutorial) tm->HideHeighlighterSimple();
  if (plane->ThrottleValue() > 0.0f) {
    if (gm) SetShown(gm->hand, true);
    if (tm) tm->ShowInstruction("");
    // Game time stands still from here until OnPathEnd sets the scale back to 1, so whatever
    // carries the landing on must not depend on it.
    scene().time().timeScale = 0.0f;
  }
  // Fixes the plane for the whole landing; a later entry elsewhere may change EnterPlan but not
  // `s`.
  s = EnterPlan;
  if (plane->throttleSlider) plane->throttleSlider->interactable = true;

  // Which side the plane comes from decides the path: the front path serves planes in front
  // of the guide's forward direction.
  const Vec3 f = transform().forward();
  const Vec3 d = Math::SafeNormalize(plane->transform().position() - transform().position());
  // With the guide at the origin facing (0, 0, 1) and the plane at (0, 0, -50), `d` is (0, 0, -1)
  // and the dot product -1, so the path marked isFront is taken. A plane exactly abeam gives 0 and
  // gets the other one.
  const bool fromFront = glm::dot(f, d) < 0.0f;
  // Cleared first, so that a side without a path does not reuse the one from an earlier landing.
  // The first matching entry wins.
  currentPoint = custScenePoint{};
  for (const custScenePoint& p : animationPoints)
    if (p.isFront == fromFront) {
      currentPoint = p;
      break;
    }

  // The throttle is cut only after the check above has read it; done earlier, the freeze would
  // never be chosen.
  plane->SetThrottle(0.0f);
  if (plane->throttleSlider) plane->throttleSlider->gameObject().SetActive(false);
  pathEnded_ = false;
  ShowSkip(true);
  Ref<DecreaseThrotal> self(this);
  FadeInOut(
      [self] {
        if (DecreaseThrotal* g = self.Get()) g->OnFadeComplete();
      },
      1.0f);
}

// Fades to black, calls onHoldStart at full black, holds, then fades back and hides the screen.
// With the fallback values and holdAdditional 1, the callback comes at 1 s, the screen starts to
// clear at 2.5 s and is hidden at 3.5 s. Without a screen the sequence still runs, so the callback
// still comes.
void DecreaseThrotal::FadeInOut(std::function<void()> onHoldStart, float holdAdditional) {
  GameManager* gm = GameManager::Instance();
  Image* screen = gm ? gm->blackScreen.Get() : nullptr;
  const float fade = gm ? gm->fadeDuration : 1.0f;
  const float hold = (gm ? gm->holdDuration : 0.5f) + holdAdditional;
  if (screen) screen->gameObject().SetActive(true);
  Ref<Image> ref(screen);
  auto alpha = [ref] { return ref ? ref->color.a : 0.0f; };
  auto setAlpha = [ref](float a) {
    if (ref) ref->color.a = a;
  };
  TweenManager& tweens = scene().tweens();
  SequenceTween seq = tweens.Sequence();
  seq.Append(tweens.To(alpha, setAlpha, 1.0f, fade));
  seq.AppendCallback([onHoldStart] {
    if (onHoldStart) onHoldStart();
  });
  seq.AppendInterval(hold);
  seq.Append(tweens.To(alpha, setAlpha, 0.0f, fade));
  seq.AppendCallback([ref] {
    if (ref) ref->gameObject().SetActive(false);
  });
  // The fade has to advance while AutoLand holds the time scale at 0, since its callback is what
  // starts the path.
  seq.SetUpdate(true);
  fade_ = seq;
}

void DecreaseThrotal::FadeInOut(float holdAdditional) { FadeInOut(nullptr, holdAdditional); }

// Called when the screen is fully black, before the hold, so the plane's jump onto the path is not
// seen.
void DecreaseThrotal::OnFadeComplete() {
  SimpleAirPlaneController* plane = s.Get();
  if (!plane) return;
  AnimationPoint* path = currentPoint.animationPoint.Get();
  targetPos = path ? path->targetPos : Ref<Transform>();
  BezierSpline* spline = targetPos ? targetPos->gameObject().GetComponent<BezierSpline>() : nullptr;
  if (!spline) {
    // The scene is meant to give every guide a path for each side; without one the plane is
    // parked at once rather than left frozen under the black screen.
    Log::Warning("Approach guide of {} has no path for this side; parking the plane directly",
                 myRunway ? myRunway->nameOfAirport : std::string("?"));
    OnPathEnd();
    return;
  }
  targetPos->gameObject().SetActive(true);

  SplineWalker* w = plane->gameObject().GetComponent<SplineWalker>();
  if (!w) w = plane->gameObject().AddComponent<SplineWalker>();
  walker = Ref<SplineWalker>(w);
  // Real time: an approach started with the throttle open freezes the game (time scale 0)
  // until the path ends, so a game-time walker would never arrive.
  w->useRealTime = true;
  w->travelTime = 10.0f;
  w->SetSpline(spline);

  // Ends any spin left from before, so that two sets of tweens never turn the same propellers.
  StopPropellers();
  for (auto& p : plane->propellers) {
    if (!p) continue;
    TweenHandle h =
        scene().tweens().LocalRotate(p->transform(), Vec3(0.0f, 0.0f, -360.0f), 0.5f, RotateMode::LocalAxisAdd);
    // One full turn takes 0.5 s, two turns a second, and repeats until StopPropellers kills the
    // kept handles.
    h.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetUpdate(true);
    propellerTweens.push_back(h);
  }

  // A walker already on the plane may carry a listener from an earlier landing, which would end
  // that guide's path as well.
  w->onCompleted.RemoveAllListeners();
  Ref<DecreaseThrotal> self(this);
  w->onCompleted.AddListener([self] {
    if (DecreaseThrotal* g = self.Get()) g->OnPathEnd();
  });
}

void DecreaseThrotal::SkipLanding() {
  GameManager* gm = GameManager::Instance();
  // pathEnded_ refuses a skip once the parking has begun, which would otherwise schedule Landed
  // twice.
  if (!gm || !gm->IsAutoLanding || pathEnded_ || !s) return;
  // The fade in flight (in, or out over the path) would fight the parking fade for the screen.
  fade_.Kill(false);
  if (SplineWalker* w = walker.Get()) {
    // The listener goes before the stop, so only the direct call below ends the path. If the skip
    // came before full black, the killed fade never starts a path at all.
    w->onCompleted.RemoveAllListeners();
    w->Stop();
  }
  OnPathEnd();
}

void DecreaseThrotal::ShowSkip(bool shown) {
  GameManager* gm = GameManager::Instance();
  Button* skip = gm ? gm->skipLanding.Get() : nullptr;
  if (!skip) return;
  // The skip button is shared through the game manager, so it is cleared both when shown and when
  // hidden and leads to one guide at most.
  skip->onClick.RemoveAllListeners();
  if (shown) {
    Ref<DecreaseThrotal> self(this);
    skip->onClick.AddListener([self] {
      if (DecreaseThrotal* g = self.Get()) g->SkipLanding();
    });
  }
  skip->gameObject().SetActive(shown);
}

void DecreaseThrotal::OnPathEnd() {
  pathEnded_ = true;
  ShowSkip(false);
  SetShown(targetPos ? Ref<GameObject>(&targetPos->gameObject()) : Ref<GameObject>(), false);
  Ref<DecreaseThrotal> self(this);
  FadeInOut(
      [self] {
        if (DecreaseThrotal* g = self.Get()) g->Park();
      },
      0.0f);
  StopPropellers();
  scene().time().timeScale = 1.0f;
  // Landed must find the plane already parked. Park runs when the fade reaches black, after
  // fadeDuration, so that has to stay below 1.1 s; the fallback of 1 s leaves 0.1 s between them.
  scene().scheduler().Invoke(this, 1.1, [this] { Landed(); });
}

void DecreaseThrotal::Park() {
  if (SplineWalker* w = walker.Get()) {
    // Scene removal waits for the end of the frame, so the spline is taken away first to keep the
    // walker from moving the plane off its parking place meanwhile.
    w->SetSpline(nullptr);
    scene().Destroy(w);
  }
  walker = nullptr;
  SimpleAirPlaneController* plane = s.Get();
  if (!plane) return;
  plane->currentSpeed = 0.0f;
  // Without a final position the plane stays where the path or the skip left it.
  if (myRunway && myRunway->landingfinalPos) plane->transform().SetPosition(myRunway->landingfinalPos->position());
}

void DecreaseThrotal::Landed() {
  scene().time().timeScale = 1.0f;
  SimpleAirPlaneController* plane = s.Get();
  if (!myRunway || !plane) {
    Log::Warning("Automatic landing ended without its runway or plane");
    // With the flag cleared, Update leaves the hand alone and SkipLanding refuses.
    if (GameManager* gm = GameManager::Instance()) gm->IsAutoLanding = false;
    return;
  }
  myRunway->AutoStop();
  if (plane->throttleSlider) plane->throttleSlider->gameObject().SetActive(true);
  GameManager* gm = GameManager::Instance();
  if (gm) gm->IsAutoLanding = true;
  myRunway->landingCompleted = true;
  if (gm) SetShown(gm->hand, false);
  plane->SetEnabled(false);
  // The plane stands on this runway now: a crash after take-off brings it back here.
  plane->AddLandingRunway(myRunway.Get());
  myRunway->landingAirplaneController = Ref<SimpleAirPlaneController>(plane);
  // Comes last, when the runway already has its completed flag and its plane, and the plane's
  // controller is disabled.
  myRunway->OnLand();
}

// Can be called with nothing spinning; clearing the list keeps dead handles from being killed
// again.
void DecreaseThrotal::StopPropellers() {
  for (auto& h : propellerTweens) h.Kill(false);
  propellerTweens.clear();
}

void DecreaseThrotal::Reflect(Reflector<DecreaseThrotal>& r) {
  r.Field("animationPoints", &DecreaseThrotal::animationPoints);
  r.Field("currentPoint", &DecreaseThrotal::currentPoint);
  r.Field("enter", &DecreaseThrotal::enter);
  r.Field("s", &DecreaseThrotal::s);
  r.Field("Default", &DecreaseThrotal::Default);
  r.Field("targetPos", &DecreaseThrotal::targetPos);
  // EnterPlan belongs to the class and not to one guide, so it is exposed through a getter. The
  // tweens are exposed only as a count.
  r.Property<Ref<SimpleAirPlaneController>>("EnterPlan", [](DecreaseThrotal&) { return DecreaseThrotal::EnterPlan; });
  r.Property<int>("propellerTweens", [](DecreaseThrotal& g) { return static_cast<int>(g.propellerTweens.size()); });
  r.Field("myRunway", &DecreaseThrotal::myRunway);
  r.Field("walker", &DecreaseThrotal::walker);
  r.Op("AutoLand", &DecreaseThrotal::AutoLand);
  r.Op("SkipLanding", &DecreaseThrotal::SkipLanding);
  // The cast picks the overload without a callback, as the bare name would be ambiguous.
  r.Op("FadeInOut", static_cast<void (DecreaseThrotal::*)(float)>(&DecreaseThrotal::FadeInOut));
}

}  // namespace sky
