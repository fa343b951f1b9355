/*
 * Numbers one-shots in rising order and drops the oldest beyond kKeptOneShots, so a reader that
 * falls further behind than that misses some.
 */
#include "engine/audio/AudioSystem.h"

namespace sky {

uint64_t AudioSystem::PostOneShot(OneShot shot) {
  shot.sequence = nextSequence_++;
  recent_.push_back(std::move(shot));
  while (recent_.size() > kKeptOneShots) recent_.pop_front();
  return recent_.back().sequence;
}

std::vector<OneShot> AudioSystem::OneShotsAfter(uint64_t after) const {
  std::vector<OneShot> out;
  for (const OneShot& s : recent_)
    if (s.sequence > after) out.push_back(s);
  return out;
}

}  // namespace sky
