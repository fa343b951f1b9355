#include "app/desktop/AudioBackend.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"

#include <al.h>
#include <alc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <unordered_map>
#include <vector>

namespace sky {
namespace {

// Work kept off the first frames runs on a worker; the browser build has no threads, so there
// it runs on a later frame (after the first was presented) instead.
#ifdef __EMSCRIPTEN__
constexpr std::launch kAside = std::launch::deferred;
#else
constexpr std::launch kAside = std::launch::async;
#endif
// Whether work started aside may be collected now: done, or (without threads) due to run.
template <typename T>
bool Due(const std::future<T>& f, bool laterFrame) {
  const std::future_status st = f.wait_for(std::chrono::seconds(0));
  return st == std::future_status::ready || (st == std::future_status::deferred && laterFrame);
}

struct Pcm {
  std::vector<int16_t> data;
  int rate = 0;
};
Pcm ToPcm(const std::vector<float>& samples, int rate) {
  Pcm p{std::vector<int16_t>(samples.size()), rate};
  for (size_t i = 0; i < samples.size(); ++i)
    p.data[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
  return p;
}

// No device: one-shots are taken off the queue so nothing waits for them.
class SilentAudio final : public AudioBackend {
 public:
  void Update(Scene& scene) override {
    if (auto* a = scene.FindSystem<AudioSystem>()) seen_ = a->lastSequence();
  }
  void Forget() override { seen_ = 0; }
  bool audible() const override { return false; }
  std::string name() const override { return "silent"; }

 private:
  uint64_t seen_ = 0;
};

// OpenAL's space is right-handed; the scene's is left-handed. Mirroring z is the one change.
void AlVec(const Vec3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

class OpenAlAudio final : public AudioBackend {
 public:
  // Takes ownership of both handles. The context must already be current, because alGenSources
  // works on the current one.
  OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alGenSources(kOneShotVoices, oneShotVoices_);
  }
  // The order matters: OpenAL refuses to delete a buffer still attached to a source, so every
  // source goes before the buffers. The context is released as current before it is destroyed, and
  // the device closes last.
  ~OpenAlAudio() override {
    Forget();
    alDeleteSources(kOneShotVoices, oneShotVoices_);
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  bool audible() const override { return true; }
  std::string name() const override {
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return n ? n : "OpenAL";
  }

  void Forget() override {
    for (auto& [id, v] : voices_) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
    voices_.clear();
    for (ALuint s : oneShotVoices_) alSourceStop(s);
    // Back to the start, because the next scene's AudioSystem numbers its own one-shots.
    seen_ = 0;
  }

  void Update(Scene& scene) override {
    AudioSystem& sys = scene.System<AudioSystem>();
    const float master = sys.paused ? 0.0f : Math::Clamp01(sys.masterVolume);
    alListenerf(AL_GAIN, master);
    PlaceListener(scene);

    ++frame_;
    for (AudioSource* a : scene.FindObjectsOfType<AudioSource>()) {
      auto [it, fresh] = voices_.try_emplace(a->GetInstanceID());
      Voice& v = it->second;
      if (fresh) alGenSources(1, &v.source);
      v.frame = frame_;
      if (v.clip != a->clip || v.waiting) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(a->clip)));
        v.clip = a->clip;
        v.waiting = making_.count(a->clip) > 0;  // silent until its samples are made
        v.playCount = 0;                         // restart with the new clip if it plays
      }
      alSourcef(v.source, AL_GAIN, a->effectiveVolume());
      alSourcef(v.source, AL_PITCH, std::clamp(a->pitch, 0.05f, 4.0f));
      alSourcei(v.source, AL_LOOPING, a->loop ? AL_TRUE : AL_FALSE);
      Position(v.source, a->spatialBlend > 0.5f, a->transform().position(), a->minDistance, a->maxDistance);
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (a->isPlaying()) {
        if (v.playCount != a->playCount()) {
          alSourceStop(v.source);
          alSourcePlay(v.source);
          v.playCount = a->playCount();
        } else if (state == AL_PAUSED) {
          alSourcePlay(v.source);
        }
      } else if (state == AL_PLAYING) {
        // Paused keeps its place; stopped starts over next time.
        if (a->playbackTime() > 0.0f)
          alSourcePause(v.source);
        else
          alSourceStop(v.source);
      }
    }
    // Sources that went away (destroyed or hidden) fall silent.
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.frame != frame_) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
    for (const OneShot& s : sys.OneShotsAfter(seen_)) {
      seen_ = s.sequence;
      if (s.time + 0.5 < scene.time().unscaledTime) continue;  // too old to be worth hearing
      const ALuint voice = oneShotVoices_[nextVoice_++ % kOneShotVoices];
      alSourceStop(voice);
      alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(s.clip)));
      alSourcef(voice, AL_GAIN, std::max(0.0f, s.volume));
      alSourcef(voice, AL_PITCH, std::clamp(s.pitch, 0.05f, 4.0f));
      alSourcei(voice, AL_LOOPING, AL_FALSE);
      Position(voice, s.positional, s.position, 1.0f, 500.0f);
      alSourcePlay(voice);
    }
  }

 private:
  static constexpr int kOneShotVoices = 16;
  struct Voice {
    ALuint source = 0;
    std::string clip;
    uint64_t playCount = 0;
    uint64_t frame = 0;
    bool waiting = false;
  };

  void PlaceListener(Scene& scene) {
    Transform* t = nullptr;
    // The camera stands in when there is no listener or the one found is disabled. With neither,
    // the listener keeps its last pose.
    if (auto* l = scene.FindObjectOfType<AudioListener>(); l && l->enabled())
      t = &l->transform();
    else if (Camera* c = Camera::main(scene))
      t = &c->transform();
    if (!t) return;
    float p[3], f[3], u[3];
    AlVec(t->position(), p);
    AlVec(t->forward(), f);
    AlVec(t->up(), u);
    const float orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  void Position(ALuint source, bool positional, const Vec3& at, float minDistance, float maxDistance) {
    if (positional) {
      float p[3];
      AlVec(at, p);
      alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcefv(source, AL_POSITION, p);
      alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.01f, minDistance));
      alSourcef(source, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
    } else {
      // Relative to the listener and at its origin, so the sound has no direction and doesn't fade
      // with distance.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
  }

  // The clip's buffer: 0 (silence) for a clip nobody registered, and for now while a clip that
  // comes without its samples (the music) has them made on a worker.
  ALuint BufferFor(const std::string& clip) {
    auto it = buffers_.find(clip);
    if (it != buffers_.end()) return it->second;
    if (auto m = making_.find(clip); m != making_.end()) {
      if (!Due(m->second, true)) return 0;
      const Pcm pcm = m->second.get();
      making_.erase(m);
      return buffers_[clip] = Upload(pcm);
    }
    const AudioClipPtr c = AudioClips::Find(clip);
    if (c && c->samples.empty() && c->make) {
      making_.emplace(clip, std::async(kAside, [c] { return ToPcm(c->Samples(), c->sampleRate); }));
      return 0;
    }
    // Looked up once: a clip nobody registered stays silent.
    return buffers_[clip] = c && !c->samples.empty() ? Upload(ToPcm(c->samples, c->sampleRate)) : 0;
  }
  static ALuint Upload(const Pcm& pcm) {
    if (pcm.data.empty()) return 0;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, pcm.data.data(), static_cast<ALsizei>(pcm.data.size() * sizeof(int16_t)),
                 pcm.rate);
    return b;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<uint64_t, Voice> voices_;
  std::unordered_map<std::string, ALuint> buffers_;
  std::unordered_map<std::string, std::future<Pcm>> making_;
  ALuint oneShotVoices_[kOneShotVoices] = {};
  size_t nextVoice_ = 0;
  uint64_t seen_ = 0;
  uint64_t frame_ = 0;
};

// Opens the device on a worker, so the first frames do not wait for it (a probe that finds
// nothing alone takes tens of milliseconds); until it answers, the silent backend keeps up
// with the one-shots, and the device takes the sources over from the frame it is there.
class DeferredAudio final : public AudioBackend {
 public:
  DeferredAudio()
      : opening_(std::async(kAside, [] {
          Opened o;
          o.device = alcOpenDevice(nullptr);
          if (o.device && !(o.context = alcCreateContext(o.device, nullptr))) {
            alcCloseDevice(o.device);
            o.device = nullptr;
          }
          return o;
        })) {}
  ~DeferredAudio() override {
    if (!opening_.valid()) return;
    const Opened o = opening_.get();  // quitting before it answered: close what it opened
    if (o.context) alcDestroyContext(o.context);
    if (o.device) alcCloseDevice(o.device);
  }
  void Update(Scene& scene) override {
    if (opening_.valid() && Due(opening_, updates_++ > 0)) TakeOver();
    if (device_)
      device_->Update(scene);
    else
      silent_.Update(scene);
  }
  void Forget() override {
    silent_.Forget();
    if (device_) device_->Forget();
  }
  bool audible() const override { return device_ != nullptr; }
  std::string name() const override { return device_ ? device_->name() : silent_.name(); }

 private:
  struct Opened {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
  };
  void TakeOver() {
    const Opened o = opening_.get();
    if (o.context && alcMakeContextCurrent(o.context)) {
      device_ = std::make_unique<OpenAlAudio>(o.device, o.context);
      Log::Info("Sound plays on {}", device_->name());
      return;
    }
    if (o.context) alcDestroyContext(o.context);
    if (o.device) alcCloseDevice(o.device);
    Log::Info("No audio device: the game runs silent");
  }
  std::future<Opened> opening_;
  int updates_ = 0;
  SilentAudio silent_;
  std::unique_ptr<OpenAlAudio> device_;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::Create(bool tryDevice) {
  if (tryDevice) return std::make_unique<DeferredAudio>();
  return std::make_unique<SilentAudio>();
}

}  // namespace sky
