// The full-screen ad in a window: it covers the picture and the game's UI, a click on its
// close button (a real SDL mouse event) closes it with the network's notifications, and no
// click reaches the game underneath while it is up. Also what a window run starts of SDL for
// the haptics and that it all goes at the end. Needs a display (Xvfb).
#include <stb/stb_image.h>

#include "app/Options.h"
#include "app/Session.h"
#include "app/desktop/DesktopHost.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/AdNetwork.h"
#include "platform/Haptics.h"
#include "support/TestUtil.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace sky {
namespace {

// Mean colour of a box of a PNG, fractions of the picture with y from the top.
Vec3 MeanOf(const std::string& file, float x0, float y0, float x1, float y1) {
  int w = 0, h = 0, comp = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &comp, 4);
  if (!data) return Vec3(-1.0f);
  Vec3 sum(0.0f);
  int n = 0;
  for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
    for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
      const unsigned char* p = &data[(static_cast<size_t>(y) * w + x) * 4];
      sum += Vec3(p[0], p[1], p[2]);
    }
  stbi_image_free(data);
  return n ? sum / static_cast<float>(n) : sum;
}

bool Near(const Vec3& c, unsigned rgb, float tolerance = 6.0f) {
  const Vec3 want((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return glm::length(c - want) <= tolerance;
}

class AdWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
    // Quick ads: no waiting for the network; a 5 s interstitial and a 2 s rewarded ad.
    const std::string settings = (dir.path() / "settings.json").string();
    std::ofstream(settings) << R"({"ads": {"latencySeconds": 0, "initLatencySeconds": 0,
                                           "interstitialSeconds": 5, "rewardedSeconds": 2}})";
    options.sceneName = "island-preview";
    options.dataDir = dir.str();
    options.assetDir = test::AssetDir().string();
    options.settingsFile = settings;
    options.vsync = false;
    options.script = "scripted";  // fixed frame step
    session = std::make_unique<Session>(options);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    host = DesktopHost::Create(*session, options, error);
    ASSERT_TRUE(host) << error;
    ads = session->scene().services().Get<AdNetwork>();
    ASSERT_TRUE(ads);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded})
      ads->Events(f).hidden.Add([this, f](const AdInfo&) { ++hidden[static_cast<int>(f)]; });
    ads->Events(AdFormat::Rewarded).rewardReceived.Add([this](const AdInfo&, const AdReward&) { ++rewards; });
    ads->Initialize(nullptr);
    host->RunFrame();
    ASSERT_TRUE(ads->IsInitialized());

    // A game button over the whole screen, on top of the game's own UI: any click that
    // reaches the game lands on it.
    GameObject* canvas = session->scene().CreateGameObject("AdTestCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = 1000;
    GameObject* go = session->scene().CreateGameObject("Underneath", &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = Vec2(0.0f);
    rt->anchorMax = Vec2(1.0f);
    rt->sizeDelta = Vec2(0.0f);
    go->AddComponent<Image>()->color = Color(1, 1, 1, 0.01f);
    go->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
  }
  void TearDown() override {
    host.reset();
    if (session) session->Shutdown();
  }
  void ShowAd(AdFormat format) {
    ads->Load(format, "unit");
    host->RunFrame();
    host->RunFrame();
    ASSERT_TRUE(ads->IsReady(format, "unit"));
    ads->Show(format, "unit");
    host->RunFrame();
    ASSERT_TRUE(host->adOverlay().active());
  }
  // A left click through SDL's own queue, as the window system delivers it; `at` in drawable
  // pixels from the bottom-left (the window has no HiDPI scale under Xvfb).
  void Click(Vec2 at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = 0;
      e.button.which = 0;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(host->drawableHeight() - at.y);
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    host->RunFrame();  // the click
    host->RunFrame();  // the notifications it caused
  }
  std::string Shot(const char* name) {
    const std::string file = (dir.path() / name).string();
    std::string error;
    EXPECT_TRUE(host->Screenshot(file, error)) << error;
    return file;
  }

  test::TempDir dir;
  AppOptions options;
  std::unique_ptr<Session> session;
  std::unique_ptr<DesktopHost> host;
  AdNetwork* ads = nullptr;
  int hidden[3] = {0, 0, 0};
  int rewards = 0;
  int gameClicks = 0;
};

TEST_F(AdWindow, OverlayCoversTheGameAndItsCloseButtonClosesTheAd) {
  const Vec2 centre(host->drawableWidth() * 0.5f, host->drawableHeight() * 0.5f);
  Click(centre);
  ASSERT_EQ(gameClicks, 1) << "with no ad up, a click reaches the game";
  const std::string before = Shot("before.png");

  ShowAd(AdFormat::Rewarded);
  const std::string during = Shot("during.png");
  // The backdrop: the UI panels' navy where the world was, down the left edge.
  const Vec3 edgeBefore = MeanOf(before, 0.0f, 0.35f, 0.04f, 0.65f);
  const Vec3 edgeDuring = MeanOf(during, 0.0f, 0.35f, 0.04f, 0.65f);
  EXPECT_TRUE(Near(edgeDuring, 0x1F2A44)) << edgeDuring.x << "," << edgeDuring.y << "," << edgeDuring.z;
  EXPECT_FALSE(Near(edgeBefore, 0x1F2A44, 30.0f));
  // The card in the middle: the advert's sky, not the world's.
  const Vec3 middle = MeanOf(during, 0.46f, 0.28f, 0.54f, 0.32f);
  EXPECT_TRUE(Near(middle, 0x6EC6FF)) << middle.x << "," << middle.y << "," << middle.z;
  // A rewarded ad's close button works from the start: it is drawn in the accent colour.
  const AdOverlay::Layout& l = host->adOverlay().layout();
  const Rect& b = l.closeButton;
  const Vec3 button = MeanOf(during, (b.x + 2) / l.screen.width, 1.0f - (b.y + b.height - 2) / l.screen.height,
                             (b.x + 8) / l.screen.width, 1.0f - (b.y + 2) / l.screen.height);
  EXPECT_TRUE(Near(button, 0xFFB400)) << button.x << "," << button.y << "," << button.z;

  // Clicks on the card reach neither the game nor the close button.
  Click(centre);
  Click({centre.x, b.y - 30});
  EXPECT_EQ(gameClicks, 1);
  EXPECT_TRUE(host->adOverlay().active());

  // The close button, half way through: closed, no reward, and the game never saw the click.
  Click(b.center());
  EXPECT_FALSE(host->adOverlay().active());
  EXPECT_FALSE(ads->OnScreen().has_value());
  EXPECT_EQ(hidden[static_cast<int>(AdFormat::Rewarded)], 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(gameClicks, 1);
  // The world is back, and so are the game's clicks.
  EXPECT_FALSE(Near(MeanOf(Shot("after.png"), 0.0f, 0.35f, 0.04f, 0.65f), 0x1F2A44, 30.0f));
  Click(centre);
  EXPECT_EQ(gameClicks, 2);
}

TEST_F(AdWindow, RewardedWatchedToTheEndPaysOnceAndInterstitialWaitsForItsCountdown) {
  ShowAd(AdFormat::Rewarded);
  for (int i = 0; i < 130; ++i) host->RunFrame();  // a little over the 2 s it must run
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(host->adOverlay().active()) << "the ad waits for its close button";
  EXPECT_EQ(host->adOverlay().view()->closeLabel, "Close");
  Click(host->adOverlay().layout().closeButton.center());
  EXPECT_EQ(hidden[static_cast<int>(AdFormat::Rewarded)], 1);
  EXPECT_EQ(rewards, 1);

  ShowAd(AdFormat::Interstitial);
  const Vec2 close = host->adOverlay().layout().closeButton.center();
  Click(close);
  EXPECT_TRUE(host->adOverlay().active()) << "not closable in its first seconds";
  // Escape is the close button too, with the same rule.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  key.key.state = SDL_PRESSED;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  host->RunFrame();
  EXPECT_TRUE(host->adOverlay().active());
  for (int i = 0; i < 5 * 60 + 5; ++i) host->RunFrame();
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  host->RunFrame();
  host->RunFrame();
  EXPECT_FALSE(host->adOverlay().active());
  EXPECT_EQ(hidden[static_cast<int>(AdFormat::Interstitial)], 1);
  EXPECT_EQ(gameClicks, 0);
}

TEST(WindowRunSdl, HapticsForWindowRunsAndEverythingOfSdlGoesAtTheEnd) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
  ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  test::TempDir dir;
  AppOptions options;
  options.sceneName = "empty";
  options.dataDir = dir.str();
  options.vsync = false;
  {
    options.headless = true;
    Session headless(options);
    std::string error;
    ASSERT_TRUE(headless.Start(error)) << error;
    EXPECT_TRUE(dynamic_cast<NullHaptics*>(headless.scene().services().Get<Haptics>()));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "a headless run starts nothing of SDL";
  }
  {
    options.headless = false;
    Session session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    Haptics* haptics = session.scene().services().Get<Haptics>();
    ASSERT_TRUE(haptics);
    // With a device SDL's haptic part stays up for it; without one, the no-op and nothing kept.
    const bool device = dynamic_cast<NullHaptics*>(haptics) == nullptr;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC) != 0, device);
    haptics->SoftImpact();
    {
      auto host = DesktopHost::Create(session, options, error);
      ASSERT_TRUE(host) << error;
      host->RunFrame();
      haptics->SoftImpact();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's part goes with the window";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_HAPTIC) != 0, device) << "the haptics' part outlives it";
    haptics->SoftImpact();
    session.Shutdown();
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

}  // namespace
}  // namespace sky
