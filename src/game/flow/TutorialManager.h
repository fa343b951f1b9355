#pragma once
// The first-run tutorial: the game-wide flag `isTutorial` and the one-line hint bar that every
// subsystem uses (ShowInstruction; an empty text hides it).
//
// Fields are added here as the subsystems that use them are built; each block names its users.
#include "engine/GameObject.h"
#include "game/core/Singleton.h"

#include <string>

namespace sky {

class TutorialManager : public Singleton<TutorialManager> {
  SKY_COMPONENT(TutorialManager)

  bool isTutorial = false;

  // ---- flight ----

  // ---- cargo and economy ----

  static void Reflect(Reflector<TutorialManager>& r);
};

}  // namespace sky
