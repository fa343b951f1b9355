#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/EnableDisableEvent.h"
#include "game/presentation/MusicTrack.h"
#include "game/presentation/RefreshVerticalLayout.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sky {
namespace {

TEST(MusicTrack, LoopsWithoutASeamAndIsTheSameEveryRun) {
  MusicSettings s;
  const AudioClip a = MakeMusicTrack(s);
  const AudioClip b = MakeMusicTrack(s);
  EXPECT_TRUE(a.loopable);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NEAR(a.length(), s.bars * 4 * 60.0f / s.tempo, 0.01f);  // 8 bars at 96 beats a minute: 20 s
  float peak = 0.0f;
  for (float v : a.samples) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.8f, 1e-3f) << "loud enough, never clipping";
  // The repeat joins the died-away end to the notes rising from nothing: no jump at the seam.
  float tail = 0.0f;
  // Walks back from the last sample, so the clip must hold at least 64.
  for (size_t i = 0; i < 64; ++i) tail = std::max(tail, std::fabs(a.samples[a.samples.size() - 1 - i]));
  EXPECT_LT(tail, 0.02f);
  // When the clip repeats, the last sample is followed by the first, so this difference is the
  // step heard at the seam.
  EXPECT_LT(std::fabs(a.samples.front() - a.samples.back()), 0.01f);
  EXPECT_LT(std::fabs(a.samples[1] - a.samples[0]), 0.05f);
  s.seed = 11;
  EXPECT_NE(MakeMusicTrack(s).samples, a.samples) << "another seed, another tune";
}

TEST(MusicTrack, IsRegisteredWithItsLengthAndMadeOnlyWhenItsSamplesAreAskedFor) {
  // Tempos and bar counts out of range are clamped alike by the length and by the samples.
  const struct {
    float tempo;
    int bars;
  } cases[] = {{96.0f, 8}, {133.0f, 3}, {10.0f, 1}, {500.0f, 40}};
  for (const auto& c : cases) {
    MusicSettings s;
    s.clipName = "music-test-" + std::to_string(c.bars);
    s.tempo = c.tempo;
    s.bars = c.bars;
    EXPECT_EQ(RegisterMusicTrack(s), s.clipName);
    const AudioClipPtr clip = AudioClips::Find(s.clipName);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->samples.empty()) << "nothing made at start";
    EXPECT_TRUE(clip->loopable);
    const AudioClip made = MakeMusicTrack(s);
    EXPECT_EQ(clip->sampleCount(), made.samples.size()) << c.tempo << " " << c.bars;
    EXPECT_EQ(clip->length(), made.length());
    EXPECT_EQ(clip->Samples(), made.samples);
  }
}

TEST(RefreshVerticalLayout, SwitchesTheListOnAndLaysItOutJustAfterShowing) {
  Scene scene;
  GameObject* list = scene.CreateGameObject("List");
  list->AddComponent<RectTransform>()->sizeDelta = {200, 400};
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10.0f;
  column->SetEnabled(false);
  RectTransform* rows[2];
  // The loop variable is a reference to the pointer, so each pass fills its place in the array.
  for (auto*& row : rows) {
    row = scene.CreateGameObject("Row", &list->transform())->AddComponent<RectTransform>();
    row->sizeDelta = {200, 50};
  }
  GameObject* holder = scene.CreateGameObject("Refresher");
  holder->SetActive(false);
  holder->AddComponent<RefreshVerticalLayout>()->verticalLayout = Ref<VerticalLayoutGroup>(column);
  holder->SetActive(true);
  // Activation alone must not switch the column on; that comes once frames run.
  EXPECT_FALSE(column->enabled());
  test::RunFor(scene, 0.05);
  EXPECT_TRUE(column->enabled());
  // A row's height of 50 plus the spacing of 10 puts the rows 60 apart, the first one higher.
  EXPECT_NEAR(rows[0]->anchoredPosition.y - rows[1]->anchoredPosition.y, 60.0f, 1e-3f);
}

TEST(EnableDisableEvent, RaisesItsEventsOnEveryShowingAndHiding) {
  Scene scene;
  GameObject* go = scene.CreateGameObject("Panel");
  // Hidden before the component exists, so this call raises nothing and the counts start from
  // zero.
  go->SetActive(false);
  auto* events = go->AddComponent<EnableDisableEvent>();
  int shown = 0, hidden = 0;
  events->EnableEvent.AddListener([&] { ++shown; });
  events->DisableEvent.AddListener([&] { ++hidden; });
  for (int i = 0; i < 2; ++i) {
    go->SetActive(true);
    go->SetActive(false);
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(hidden, 2);
}

}  // namespace
}  // namespace sky
