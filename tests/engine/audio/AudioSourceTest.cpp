// Audio sources keep their state as data, so the game behaves the same with or without a
// sound device: playing ends with the clip, mute silences without stopping, tags group.
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

// Checks sound playback through the state that sources and the audio system expose, not through
// any sound that comes out. The fixture gives each of its tests a fresh scene and one source
// holding a short clip; a test changes the source's public fields, calls Play, Pause or UnPause,
// and where time matters advances the scene before reading the state back. One-shots take another
// path: they land in the scene's AudioSystem and are read there by sequence number. Clip data and
// lookup by tag are tested without the fixture.
TEST(AudioClips, BuiltInClipsAreShortDeterministicAndInRange) {
  for (const std::string& name : AudioClips::BuiltInNames()) {
    AudioClipPtr c = AudioClips::Find(name);
    ASSERT_TRUE(c) << name;
    EXPECT_GT(c->length(), 0.01f) << name;
    EXPECT_LE(c->length(), 1.5f) << name;
    float peak = 0;
    for (float s : c->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << name << " is silent";
    EXPECT_LE(peak, 1.0f) << name << " clips";
    // MakeBuiltIn makes the samples anew and every one must match exactly, so noise with a
    // changing seed or state carried over between calls would fail here.
    EXPECT_EQ(AudioClips::MakeBuiltIn(name).samples, c->samples) << name;
  }
  // The engine hum loops without a jump: its end leads smoothly back into its start.
  AudioClipPtr engine = AudioClips::Find("engine");
  ASSERT_TRUE(engine->loopable);
  // A loop steps from the last sample straight to the first, so a large gap between the two would
  // click on every round.
  EXPECT_LT(std::fabs(engine->samples.back() - engine->samples.front()), 0.1f);
  EXPECT_EQ(AudioClips::Find("no such clip"), nullptr);
}

struct SourceFixture : ::testing::Test {
  Scene scene;
  GameObject* go = nullptr;
  AudioSource* src = nullptr;
  void SetUp() override {
    go = scene.CreateGameObject("speaker");
    src = go->AddComponent<AudioSource>();
    // Switched off so that only an explicit Play starts the source, which the playCount checks
    // rely on.
    src->playOnAwake = false;
    src->clip = "coin";  // 0.3 s
  }
};

TEST_F(SourceFixture, APlayEndsWithTheClipAndPitchShortensIt) {
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->playCount(), 1u);
  test::RunFor(scene, 0.2);
  EXPECT_TRUE(src->isPlaying());
  // 0.2 + 0.15 = 0.35 s, just past the 0.3 s clip.
  test::RunFor(scene, 0.15);
  EXPECT_FALSE(src->isPlaying());
  src->pitch = 2.0f;
  src->Play();
  // At pitch 2 the clip lasts 0.3 / 2 = 0.15 s, so 0.18 s is past its end, while at normal pitch
  // it would still be playing.
  test::RunFor(scene, 0.18);
  EXPECT_FALSE(src->isPlaying()) << "twice the pitch, half the length";
  EXPECT_EQ(src->playCount(), 2u);
}

TEST_F(SourceFixture, LoopsRunOnRealTimeAndStopWithTheObject) {
  src->loop = true;
  src->Play();
  scene.time().timeScale = 0;  // a frozen game still hears its sounds
  test::RunFor(scene, 1.0);
  EXPECT_TRUE(src->isPlaying());
  // The position wraps instead of adding up: 1.0 s is three rounds of 0.3 s with about 0.1 s left
  // over.
  EXPECT_LT(src->playbackTime(), 0.3f);
  EXPECT_GT(src->playbackTime(), 0.0f);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  const float at = src->playbackTime();
  test::RunFor(scene, 0.1);
  EXPECT_EQ(src->playbackTime(), at);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceFixture, MuteSilencesWithoutStoppingAndVolumeIsClamped) {
  src->loop = true;
  src->volume = 0.6f;
  src->Play();
  src->mute = true;
  EXPECT_TRUE(src->isPlaying());
  // Mute zeroes only the effective volume; the volume field keeps its 0.6, which is why unmuting
  // below brings it back.
  EXPECT_EQ(src->effectiveVolume(), 0.0f);
  src->mute = false;
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.6f);
  src->volume = 3.0f;
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 1.0f);
}

TEST_F(SourceFixture, PlayOnAwakeStartsWhenShownAndEmptyOrUnknownClipsBehave) {
  GameObject* g = scene.CreateGameObject("music");
  // Deactivated before the source is added, so playOnAwake, left at its default here, has to wait
  // for SetActive(true).
  g->SetActive(false);
  auto* music = g->AddComponent<AudioSource>();
  music->clip = "engine";
  music->loop = true;
  EXPECT_FALSE(music->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(music->isPlaying());

  src->clip.clear();
  src->Play();
  EXPECT_FALSE(src->isPlaying()) << "no clip, nothing plays";

  LogCapture log;
  src->clip = "missing-clip";
  src->Play();
  EXPECT_TRUE(log.Contains("Audio clip \"missing-clip\" is not known; it plays as silence"));
  test::RunFrames(scene, 1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(SourceFixture, OneShotsQueueForTheBackendAndRespectMute) {
  AudioSystem& audio = scene.System<AudioSystem>();
  go->transform().SetPosition({1, 2, 3});
  src->volume = 0.5f;
  src->spatialBlend = 1.0f;
  src->PlayOneShot("click", 0.5f);
  AudioSource::PlayClipAtPoint(scene, "crash", {10, 0, 0}, 0.8f);
  src->mute = true;
  src->PlayOneShot("click");
  // Sequence numbers start above 0, so asking for those after 0 returns every kept shot. The muted
  // call queued nothing, hence two shots from three calls.
  auto shots = audio.OneShotsAfter(0);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].clip, "click");
  // The source's volume times the shot's own: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
  EXPECT_TRUE(shots[0].positional);
  EXPECT_EQ(shots[0].position, Vec3(1, 2, 3));
  EXPECT_EQ(shots[1].clip, "crash");
  EXPECT_EQ(shots[1].position, Vec3(10, 0, 0));
  EXPECT_EQ(audio.OneShotsAfter(shots[0].sequence).size(), 1u);
  // Without a backend taking them only the latest few are kept.
  for (int i = 0; i < 200; ++i) AudioSource::PlayClipAtPoint(scene, "coin", {});
  EXPECT_EQ(audio.recentOneShots().size(), AudioSystem::kKeptOneShots);
  // The bound is exclusive: with last sequence N, asking after N - 3 gives N - 2, N - 1 and N.
  EXPECT_EQ(audio.OneShotsAfter(audio.lastSequence() - 3).size(), 3u);
}

TEST(AudioSource, FindByTagGroupsTheSettingsSwitches) {
  Scene scene;
  auto make = [&](const char* name, const char* tag, bool active) {
    GameObject* g = scene.CreateGameObject(name);
    g->tag = tag;
    auto* a = g->AddComponent<AudioSource>();
    g->SetActive(active);
    return a;
  };
  AudioSource* fx1 = make("fx1", "Sound", true);
  make("bgm", "Music", true);
  AudioSource* fx2 = make("fx2", "Sound", true);
  AudioSource* hidden = make("fx3", "Sound", false);
  // Inactive objects are left out unless the third argument is true. The vectors are compared in
  // order, so the results must also come in creation order.
  EXPECT_EQ(AudioSource::FindByTag(scene, "Sound"), (std::vector<AudioSource*>{fx1, fx2}));
  EXPECT_EQ(AudioSource::FindByTag(scene, "Sound", true), (std::vector<AudioSource*>{fx1, fx2, hidden}));
  EXPECT_TRUE(AudioSource::FindByTag(scene, "Nothing").empty());
}

}  // namespace
}  // namespace sky
