// The highlight marker's move to the top-level canvas, the mask of highlighted controls and
// the overlay cut around them.
#include "TutorialFixture.h"

#include "engine/render/Camera.h"
#include "game/flow/CutOutMaskUI.h"
#include "game/flow/HighlightMaskRenderer.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using test::TutorialScene;

// Compares within 0.001, since a rectangle worked out through another parent can differ by
// rounding.
void ExpectRect(const Rect& a, const Rect& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.width, b.width, 1e-3f) << what;
  EXPECT_NEAR(a.height, b.height, 1e-3f) << what;
}

TEST(TutorialMarker, AMarkerInAScrollingListMovesToTheCanvasWithoutJumping) {
  TutorialScene t;
  t.Wake();  // the start marks the first plane's button, inside the scrolled plane list
  GameObject* marker = t.tm->lastHeighLighter.Get();
  ASSERT_NE(marker, nullptr);
  // The game is frozen (a popup): the move waits in real time all the same.
  t.scene->time().timeScale = 0.0f;
  RectTransform* rt = marker->GetComponent<RectTransform>();
  // Taken while the marker hangs in the list; the same rectangle under the canvas proves that the
  // change of parent made up for the list's offset.
  const Rect before = rt->ScreenRect();
  ASSERT_EQ(marker->transform().parent(), &t.plane1->transform());
  // Still in the list after 0.1 s and on the canvas by 0.25 s, though timeScale is 0.
  t.Seconds(0.1);
  EXPECT_EQ(marker->transform().parent(), &t.plane1->transform());
  // The panels are put at the back first, so finding them last after the move is the move's doing.
  t.gm->GenralInstruction->transform().SetAsFirstSibling();
  t.gm->callInstruction->transform().SetAsFirstSibling();
  t.Seconds(0.15);
  EXPECT_EQ(marker->transform().parent(), t.canvas);
  // The marker takes over the button's name as it leaves; MarkerOn relies on that.
  EXPECT_EQ(marker->name, "Plane1");
  ExpectRect(rt->ScreenRect(), before, "on screen");
  EXPECT_EQ(marker->GetComponent<TutorialFader>()->parentRoot.Get(), t.canvas);
  // The hint panels stay above the marker.
  const auto& kids = t.canvas->children();
  ASSERT_GE(kids.size(), 2u);
  EXPECT_EQ(kids[kids.size() - 1], &t.gm->GenralInstruction->transform());
  EXPECT_EQ(kids[kids.size() - 2], &t.gm->callInstruction->transform());

  // Gone with the next marker: the hint panels go back to the front of their siblings, the
  // general one first and the call one before it.
  t.tm->HeighLightButton();
  t.Frames(1);
  // kids is a reference to the canvas's own list, so it shows the new order without being fetched
  // again.
  EXPECT_EQ(kids[0], &t.gm->callInstruction->transform());
  EXPECT_EQ(kids[1], &t.gm->GenralInstruction->transform());
}

// expectedArea is what's left of a 100 by 50 area, 5000 in all, after the holes.
struct CutCase {
  const char* what;
  std::vector<Rect> holes;
  float expectedArea;
};

TEST(HighlightMask, TheOverlayIsCutAroundEveryHoleInsideTheArea) {
  const Rect area{0, 0, 100, 50};
  // The edge hole spans 90 to 120 and 40 to 70, of which 10 by 10 lies inside: 5000 - 100. The two
  // overlapping ones take 400 + 400, less 100 for the shared 10 by 10, so 700.
  const CutCase cases[] = {
      {"no hole: the whole area", {}, 5000.0f},
      {"one hole inside", {{10, 10, 20, 10}}, 4800.0f},
      {"a hole over the edge counts only inside", {{90, 40, 30, 30}}, 4900.0f},
      {"two overlapping holes are cut once", {{10, 10, 20, 20}, {20, 20, 20, 20}}, 5000.0f - 700.0f},
      {"a hole over everything leaves nothing", {{-10, -10, 200, 200}}, 0.0f},
  };
  for (const CutCase& c : cases) {
    const std::vector<Rect> cut = CutOut(area, c.holes);
    float sum = 0.0f;
    // Three checks together pin the cut: no piece has its centre in a hole or outside the area, no
    // two pieces overlap, and their areas add up to what should remain.
    for (size_t i = 0; i < cut.size(); ++i) {
      const Rect& r = cut[i];
      sum += r.width * r.height;
      EXPECT_GT(r.width * r.height, 0.0f) << c.what;
      const Vec2 mid = r.center();
      EXPECT_TRUE(area.Contains(mid)) << c.what;
      for (const Rect& h : c.holes) EXPECT_FALSE(h.Contains(mid)) << c.what;
      for (size_t j = i + 1; j < cut.size(); ++j) {
        const Rect& o = cut[j];
        // Touching edges count as apart, hence >=.
        const bool apart =
            r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
        EXPECT_TRUE(apart) << c.what << ": pieces overlap";
      }
    }
    EXPECT_NEAR(sum, c.expectedArea, 1e-2f) << c.what;
  }
}

TEST(HighlightMask, TheMaskFollowsTheHighlightedControlsAndTheOverlayLeavesHolesOverThem) {
  TutorialScene t;
  t.Wake();
  GameObject* maskGo = t.Ui("HighlightMask", t.canvas, Vec2(0.0f), Vec2(1280, 720));
  // Off while it's wired, so the renderer starts with its highlight list and overlay set.
  maskGo->SetActive(false);
  HighlightMaskRenderer* mask = maskGo->AddComponent<HighlightMaskRenderer>();
  mask->highlightImages.emplace_back(t.cargo->gameObject().GetComponent<Image>());
  GameObject* shade = t.Ui("Shade", &maskGo->transform(), Vec2(0.0f), Vec2(1280, 720));
  Image* shadeImage = shade->AddComponent<Image>();
  shadeImage->color = Color{0.0f, 0.0f, 0.0f, 0.6f};
  shadeImage->raycastTarget = false;
  CutOutMaskUI* cut = shade->AddComponent<CutOutMaskUI>();
  mask->overlay = Ref<Image>(shadeImage);
  maskGo->SetActive(true);
  t.Frames(2);

  // The mask camera and canvas, made at start.
  Camera* cam = mask->uiCam.Get();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject().name, "MaskCam");
  // The camera is disabled and draws on request instead; the requests are counted below.
  EXPECT_FALSE(cam->enabled());
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->backgroundColor, (Color{0.0f, 0.0f, 0.0f, 0.0f}));
  const int layer = t.scene->layers().NameToLayer("UILayerMaskOnly");
  ASSERT_GE(layer, 0);
  EXPECT_EQ(cam->cullingMask, LayerTable::Bit(layer));
  ASSERT_TRUE(mask->maskTexture);
  EXPECT_EQ(cam->targetTexture, mask->maskTexture);
  EXPECT_EQ(mask->maskTexture->width, 1280);
  EXPECT_EQ(mask->maskTexture->height, 720);
  EXPECT_EQ(mask->maskTexture->depth, 0);
  ASSERT_TRUE(mask->overlayMaterial);
  ASSERT_NE(mask->overlayMaterial->GetTexture("_MaskTex"), nullptr);
  EXPECT_EQ(mask->overlayMaterial->GetTexture("_MaskTex")->renderTexture, mask->maskTexture);
  ASSERT_TRUE(mask->maskCanvas);
  EXPECT_EQ(mask->maskCanvas->gameObject().name, "MaskCanvas");
  EXPECT_EQ(mask->maskCanvas->sortingOrder, 500);
  EXPECT_EQ(mask->maskCanvas->gameObject().layer(), layer);
  // Drawn again after every frame.
  EXPECT_GE(cam->TakeRenderRequests(), 2);
  t.Frames(1);
  EXPECT_EQ(cam->TakeRenderRequests(), 1);

  // One hole over the cargo button; the overlay covers the rest of the screen.
  const Rect button = t.cargo->gameObject().GetComponent<RectTransform>()->ScreenRect();
  ASSERT_EQ(mask->Holes().size(), 1u);
  ExpectRect(mask->Holes()[0], button, "hole");
  float covered = 0.0f;
  int pieces = 0;
  for (Image* piece : shade->GetComponentsInChildren<Image>(false)) {
    // The search also returns the shade's own image, which is the full rectangle, so it's left out
    // of the sum.
    if (piece == shadeImage) continue;
    const Rect r = piece->gameObject().GetComponent<RectTransform>()->ScreenRect();
    covered += r.width * r.height;
    EXPECT_FALSE(button.Contains(r.center()));
    EXPECT_EQ(piece->color, shadeImage->color);
    ++pieces;
  }
  EXPECT_EQ(pieces, cut->pieceCount());
  // The pieces together cover the screen less the button; the tolerance of 1 allows for rounding
  // in a sum near 900000.
  EXPECT_NEAR(covered, 1280.0f * 720.0f - button.width * button.height, 1.0f);
  EXPECT_FALSE(shadeImage->enabled());  // the whole rectangle would cover the hole

  // The control moves and is hidden: the hole follows, then closes.
  t.cargo->gameObject().GetComponent<RectTransform>()->anchoredPosition = Vec2(-100.0f, 50.0f);
  t.Frames(1);
  // The hole is worked out each frame from the control's present rectangle, so one frame is
  // enough.
  ExpectRect(mask->Holes()[0], t.cargo->gameObject().GetComponent<RectTransform>()->ScreenRect(), "moved hole");
  t.cargo->gameObject().SetActive(false);
  t.Frames(1);
  EXPECT_TRUE(mask->Holes().empty());
  EXPECT_EQ(cut->pieceCount(), 1);
}

TEST(HighlightMask, TheCutOutMaterialIsANewCopyWithTheStencilInverted) {
  Material base("UI", "Unlit");
  base.SetColor(Color{0.1f, 0.2f, 0.3f, 0.5f});
  auto m = CutOutMaskUI::GetMaterialForRendering(base);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetInt("_StencilComp"), 6);
  EXPECT_EQ(m->GetInt("_StencilOp"), 1);
  EXPECT_EQ(m->GetInt("_StencilWriteMask"), 255);
  EXPECT_EQ(m->GetInt("_StencilReadMask"), 255);
  EXPECT_EQ(m->color(), base.color());
  EXPECT_EQ(m->shader, "Unlit");
  // The base must stay as it was: the stencil settings belong to the copy alone.
  EXPECT_FALSE(base.HasProperty("_StencilComp"));
  // Each call gives a new material, so a caller that wants to keep one must hold on to it.
  EXPECT_NE(CutOutMaskUI::GetMaterialForRendering(base), m);
}

}  // namespace
}  // namespace sky
