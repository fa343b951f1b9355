#pragma once
// Placeholder: the tween system is being written; the scene only needs Update and Clear.
namespace sky {
class TweenManager {
 public:
  void Update(float dt, float realDt) { (void)dt, (void)realDt; }
  void Clear() {}
};
}  // namespace sky
