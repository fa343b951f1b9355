#pragma once
// What the player sees and may do while a full-screen ad covers the game: the advert card's
// layout, its countdown and close button, and what a press on that button does. Knows no
// window library: the desktop front end feeds it pointer presses and keys and draws its View.
//
// The rules follow the ad network's own: the countdown runs on the network's Update, a
// rewarded ad pays out by itself when it has been watched to the end and then waits for the
// player to close it, and may be closed earlier without the reward; an interstitial (or
// app-open) ad can be closed once its short countdown has run out, as phone players know
// from real ads. While an ad is up every press belongs to the overlay, never to the game.
#include "engine/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Screen.h"
#include "platform/AdNetwork.h"

#include <optional>
#include <set>
#include <string>

namespace sky {

class AdOverlay {
 public:
  // Screen rectangles in pixels, origin at the bottom-left corner.
  struct Layout {
    Rect screen;
    Rect card;         // the advert itself
    Rect picture;      // the illustrated top of the card
    Rect badge;        // "AD · REWARDED" chip, top-left of the screen
    Rect countdown;    // the countdown line under the card
    Rect progress;     // watched-so-far bar along the card's bottom edge
    Rect closeButton;  // top-right of the screen, a thumb's size
    float textSize = 16.0f;
  };

  // What to draw this frame.
  struct View {
    AdFormat format = AdFormat::Interstitial;
    std::string badge;     // "AD · INTER"
    std::string headline;  // the placeholder advert's own text
    std::string tagline;
    std::string countdown;   // "Reward in 12 s", "Reward earned!", "You can close in 3 s", ""
    std::string closeLabel;  // "Close", "Close in 3", "Close without reward"
    std::string network;     // "served by SkyhopSim"
    int secondsLeft = 0;     // whole seconds left, rounded up
    float progress = 0.0f;   // 0..1 of the required time watched
    bool canClose = false;
    bool rewardEarned = false;
  };

  // For a screen of that size and the device its shape stands for, or a given device: the
  // close button is at least 48 dp on a touch screen, and everything but the backdrop keeps
  // inside the safe area.
  static Layout LayoutFor(float width, float height);
  static Layout LayoutFor(float width, float height, const Screen::Device& device);
  // Whether the close button works now for this ad.
  static bool CanClose(const AdOnScreen& ad);
  static View Describe(const AdOnScreen& ad);

  // Reads the network's ad on screen (none when `ads` is null) for a screen of that size.
  // Call before handling the frame's input and again before drawing.
  void Refresh(AdNetwork* ads, float width, float height);
  bool active() const { return view_.has_value(); }
  const std::optional<View>& view() const { return view_; }
  const Layout& layout() const { return layout_; }
  // True once after an ad came up: the front end lets go of what the game held.
  bool TakeOpened();

  // A press of pointer `id` (mouse or finger) at `pos`. True when the overlay takes it: every
  // press while an ad is up.
  bool PointerDown(int id, Vec2 pos);
  // The release: true when the overlay takes it (its press went to the overlay, or an ad is
  // up). A press and release both on a working close button closes the ad.
  bool PointerUp(int id, Vec2 pos);
  // Whether the overlay took the press of pointer `id` and has not seen its release yet (its
  // moves then belong to the overlay too).
  bool Owns(int id) const { return pressed_.count(id) > 0; }
  // A pointer that was already down when the ad came up: its moves and release are the ad's.
  void Adopt(int id) {
    if (active()) pressed_.insert(id);
  }
  // Escape / the pad's back button: the close button's rule. True when the ad closed.
  bool RequestClose();

 private:
  AdNetwork* ads_ = nullptr;
  std::optional<View> view_;
  Layout layout_;
  bool opened_ = false;
  std::set<int> pressed_;  // pointers whose press the overlay took
  std::set<int> armed_;    // of those, the ones that went down on a working close button
};

}  // namespace sky
