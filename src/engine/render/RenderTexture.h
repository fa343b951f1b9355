#pragma once
// An off-screen picture a camera can draw into, and that images and materials can show.
// Pure data: the front end keeps the matching GPU texture, re-made when `version` changes.
#include <cstdint>
#include <memory>
#include <string>

namespace sky {

enum class RenderTextureFormat { ARGB32, Depth };

class RenderTexture {
 public:
  RenderTexture(int w, int h, int depthBits = 0, RenderTextureFormat fmt = RenderTextureFormat::ARGB32)
      : width(w > 0 ? w : 1), height(h > 0 ? h : 1), depth(depthBits), format(fmt) {}

  std::string name;
  int width;
  int height;
  int depth;  // 0: no depth buffer
  RenderTextureFormat format;

  // Size changes go through here so the GPU copy is re-made.
  void Resize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
    ++version_;
  }
  uint64_t version() const { return version_; }

 private:
  uint64_t version_ = 1;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace sky
