// A window run of the preview scene: the picture must look like the island world (sky above,
// sea below, the plane in the middle), screenshots must be PNG files, and the run must end
// cleanly. Needs a display: the test script starts Xvfb when there is none.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/Options.h"
#include "app/Session.h"
#include "app/desktop/DesktopHost.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sky {
namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  // Mean colour of a box given in fractions of the picture (y from the top).
  Vec3 Mean(float x0, float y0, float x1, float y1) const {
    Vec3 sum(0.0f);
    int n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
        const unsigned char* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
        sum += Vec3(p[0], p[1], p[2]);
      }
    return n ? sum / static_cast<float>(n) : sum;
  }
};

Picture Load(const std::string& file) {
  Picture pic;
  int comp = 0;
  unsigned char* data = stbi_load(file.c_str(), &pic.w, &pic.h, &comp, 4);
  if (data) {
    pic.rgba.assign(data, data + static_cast<size_t>(pic.w * pic.h * 4));
    stbi_image_free(data);
  }
  return pic;
}

class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under Xvfb)";
    options.sceneName = "island-preview";
    options.dataDir = dir.str();
    options.assetDir = test::AssetDir().string();
    options.vsync = false;
    options.script = "scripted";  // fixed frame step: the same picture every run
    session = std::make_unique<Session>(options);
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    host = DesktopHost::Create(*session, options, error);
    ASSERT_TRUE(host) << error;
  }
  void TearDown() override {
    host.reset();
    if (session) session->Shutdown();
  }
  test::TempDir dir;
  AppOptions options;
  std::unique_ptr<Session> session;
  std::unique_ptr<DesktopHost> host;
};

TEST_F(WindowRun, PreviewShowsSkySeaAndThePlane) {
  for (int i = 0; i < 30; ++i) host->RunFrame();
  const std::string file = (dir.path() / "preview.png").string();
  std::string error;
  ASSERT_TRUE(host->Screenshot(file, error)) << error;
  const Picture pic = Load(file);
  ASSERT_EQ(pic.w, 1280);
  ASSERT_EQ(pic.h, 720);

  // Not blank: the picture varies.
  const Vec3 all = pic.Mean(0, 0, 1, 1);
  float spread = 0;
  for (size_t i = 0; i + 3 < pic.rgba.size(); i += 4 * 97) spread += std::fabs(pic.rgba[i] - all.x);
  EXPECT_GT(spread / (pic.rgba.size() / (4.0f * 97.0f)), 12.0f);

  // Sky along the top (away from the title panel): light blue, between zenith and horizon.
  const Vec3 sky = pic.Mean(0.45f, 0.02f, 0.95f, 0.12f);
  EXPECT_GT(sky.z, 200) << "sky " << sky.x << "," << sky.y << "," << sky.z;
  EXPECT_GT(sky.z, sky.x + 20);
  EXPECT_GT(sky.x, 90);

  // Sea along the bottom middle (between the stick and the throttle): deep blue, darker than the sky.
  const Vec3 sea = pic.Mean(0.3f, 0.9f, 0.7f, 0.98f);
  EXPECT_GT(sea.z, sea.x + 50) << "sea " << sea.x << "," << sea.y << "," << sea.z;
  EXPECT_LT(sea.x, 90);
  EXPECT_LT(sea.z, sky.z);

  // The plane near the centre: its red body shows in the middle of the picture.
  int red = 0;
  for (int y = static_cast<int>(0.3f * pic.h); y < static_cast<int>(0.75f * pic.h); ++y)
    for (int x = static_cast<int>(0.35f * pic.w); x < static_cast<int>(0.65f * pic.w); ++x) {
      const unsigned char* p = &pic.rgba[static_cast<size_t>((y * pic.w + x) * 4)];
      if (p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 60) ++red;
    }
  EXPECT_GT(red, 300) << "no plane in the middle of the picture";

  // Static world geometry is merged: a handful of calls draws the whole world.
  EXPECT_LT(host->sceneStats().drawCalls, 40);
  EXPECT_GT(host->sceneStats().triangles, 10000);
}

TEST_F(WindowRun, HiddenRenderersDisappearAndScreenshotErrorsAreReported) {
  host->RunFrame();
  const long long before = host->sceneStats().triangles;
  // Hiding the whole world (static geometry) rebuilds the merged buffers without it.
  session->scene().Find("World")->SetActive(false);
  host->RunFrame();
  EXPECT_LT(host->sceneStats().triangles, before / 2);
  std::string error;
  EXPECT_FALSE(host->Screenshot((dir.path() / "no-such-folder" / "x.png").string(), error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

// A window opened at a phone's shape, as `--window 405x720` opens it: the one window of its
// session, as in the game. (A window closed and opened again inside one session is no path the
// game takes: SDL's video part goes and comes back while the session's haptics keep SDL itself
// up, and on a loaded machine that second opening now and then found no X display, SDL fell
// back to its off-screen driver and the host refused it.)
class PhoneWindowRun : public WindowRun {
 protected:
  void SetUp() override {
    options.windowWidth = 405;
    options.windowHeight = 720;
    WindowRun::SetUp();
  }
};

TEST_F(PhoneWindowRun, PhoneShapedWindowKeepsSkyAboveAndSeaBelow) {
  for (int i = 0; i < 10; ++i) host->RunFrame();
  const std::string file = (dir.path() / "phone.png").string();
  std::string error;
  ASSERT_TRUE(host->Screenshot(file, error)) << error;
  const Picture pic = Load(file);
  ASSERT_EQ(pic.w, 405);
  ASSERT_EQ(pic.h, 720);
  const Vec3 sky = pic.Mean(0.2f, 0.15f, 0.8f, 0.22f);
  const Vec3 sea = pic.Mean(0.35f, 0.93f, 0.65f, 0.99f);
  EXPECT_GT(sky.z, 200) << "sky " << sky.x << "," << sky.y << "," << sky.z;
  EXPECT_GT(sea.z, sea.x + 50) << "sea " << sea.x << "," << sea.y << "," << sea.z;
}

TEST_F(WindowRun, WithoutTheWorldTheViewBelowTheHorizonIsTheHorizonColour) {
  // The sky is drawn above the horizon only; below it, where nothing else draws, the view must
  // still be the sky's horizon colour (give or take a few shades), not the sea the
  // frame before left there.
  for (int i = 0; i < 5; ++i) host->RunFrame();
  session->scene().Find("World")->SetActive(false);
  host->RunFrame();
  const std::string file = (dir.path() / "empty.png").string();
  std::string error;
  ASSERT_TRUE(host->Screenshot(file, error)) << error;
  const Picture pic = Load(file);
  const Color h = session->scene().System<RenderSettings>().skyHorizon;
  const Vec3 low = pic.Mean(0.3f, 0.9f, 0.7f, 0.98f), top = pic.Mean(0.45f, 0.02f, 0.95f, 0.12f);
  EXPECT_NEAR(low.x, h.r * 255.0f, 5.0f) << low.x << "," << low.y << "," << low.z;
  EXPECT_NEAR(low.y, h.g * 255.0f, 5.0f);
  EXPECT_NEAR(low.z, h.b * 255.0f, 5.0f);
  EXPECT_GT(top.z - top.x, low.z - low.x + 30.0f) << "the sky above is no bluer than the horizon";
}

TEST_F(WindowRun, AnOffScreenCameraDrawsOnlyWhileSomethingShowsItsPicture) {
  Scene& scene = session->scene();
  auto picture = std::make_shared<RenderTexture>(32, 32);
  Camera* off = scene.CreateGameObject("OffCam")->AddComponent<Camera>();
  off->clearFlags = CameraClearFlags::SolidColor;
  off->backgroundColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
  off->cullingMask = 0;
  off->depth = -1.0f;
  off->targetTexture = picture;
  host->RunFrame();
  EXPECT_EQ(host->sceneStats().cameras, 1) << "a picture nobody sees was drawn";

  // A box right before the window's camera, wearing the picture: now it is drawn, and red.
  Camera* view = Camera::main(scene);
  ASSERT_TRUE(view);
  GameObject* box = scene.CreateGameObject("Screen");
  box->transform().SetPosition(view->transform().position() + view->transform().forward() * 3.0f);
  box->AddComponent<MeshFilter>()->mesh = MeshLibrary::Box(Vec3(1.5f));
  auto mat = std::make_shared<Material>("Shown", "Unlit");
  mat->SetTexture("_MainTex", picture);
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  host->RunFrame();
  host->RunFrame();
  EXPECT_EQ(host->sceneStats().cameras, 2);
  const std::string file = (dir.path() / "shown.png").string();
  std::string error;
  ASSERT_TRUE(host->Screenshot(file, error)) << error;
  const Vec3 centre = Load(file).Mean(0.48f, 0.48f, 0.52f, 0.52f);
  EXPECT_GT(centre.x, 200) << centre.x << "," << centre.y << "," << centre.z;
  EXPECT_LT(centre.y, 60);
  EXPECT_LT(centre.z, 60);
}

TEST_F(WindowRun, TheProbeCountsEveryPassOfTheFramesItWatches) {
  host->RunFrame();
  PassProbe& probe = host->probe();
  probe.SetOn(true);
  probe.Reset();
  for (int i = 0; i < 3; ++i) host->RunFrame();
  probe.SetOn(false);
  host->RunFrame();  // not counted
  EXPECT_EQ(probe.frames(), 3);
  int draws = 0;
  for (int p = 0; p < PassProbe::kPassCount; ++p) draws += probe.cost(p).drawCalls;
  EXPECT_EQ(draws, 3 * (host->sceneStats().drawCalls + host->uiDrawCalls()));
  // Every pixel is world or sky or left at the horizon colour; the world covers much of it.
  const long long pixels = 3LL * host->drawableWidth() * host->drawableHeight();
  const long long world = probe.cost(PassProbe::kWorldOpaque).fragments;
  EXPECT_GT(world, pixels / 4);
  EXPECT_LT(world + probe.cost(PassProbe::kSky).fragments, pixels * 2);
  EXPECT_GT(probe.cost(PassProbe::kUi).fragments, 0);
}

}  // namespace
}  // namespace sky
