#pragma once
// Draws the scene's render data with OpenGL 3.3 core: the sky gradient, lit vertex-coloured
// meshes with the sun, ambient and point lights, fog, the sea, trails as ribbons, lines and
// particles; every enabled camera in depth order, off-screen ones into their textures.
//
// Software GL is slow, so the work per frame is kept small: lighting and fog are computed per
// vertex (the meshes are flat-shaded, so a vertex's normal is its face's), everything static
// is merged per material into one buffer, ribbons and particles share one streamed buffer,
// and no buffer is allocated per frame once the scene has been seen.
#include "app/desktop/Gl.h"
#include "app/desktop/PassProbe.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <array>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

class Scene;
class Component;
class Camera;
class MeshRenderer;
class RenderTexture;

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int staticBatches = 0;
  int cameras = 0;
  double collectMs = 0.0;  // our own main-thread share: gathering what the frame draws
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Needs a current GL context; false with a reason (a shader that does not compile).
  bool Init(std::string& error);
  void Shutdown();
  // Draws the scene into the window's framebuffer of this size (pixels), then leaves the
  // viewport set to the whole window for the UI pass.
  void Render(Scene& scene, int width, int height);
  // Where the window's cameras draw: 0 (the window) or a framebuffer of the size Render is
  // given, which the caller then scales onto the window.
  void SetWindowTarget(GLuint fbo) { windowTarget_ = fbo; }
  // The scene was replaced: forget everything cached from it.
  void Forget();
  const RenderStats& stats() const { return stats_; }
  // Measuring only: the passes are timed and counted into `probe` while it is on.
  void SetProbe(PassProbe* probe) { probe_ = probe; }
  // The colour texture a camera draws into (made on first use); 0 for none.
  GLuint TextureOf(const std::shared_ptr<RenderTexture>& rt);

  // The vertex layout every 3D buffer uses.
  struct Vertex {
    float pos[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
  };

 private:
  GLuint windowTarget_ = 0;
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    std::weak_ptr<Mesh> owner;
  };
  struct StaticBatch {
    MaterialPtr material;
    int layer = 0;
    GpuMesh gpu;
    Bounds bounds;  // world space, for culling
  };
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    uint64_t version = 0;
    std::weak_ptr<RenderTexture> owner;
  };
  struct PointLightData {
    Vec3 position;
    Vec3 color;
    float range;
    float distance;
  };
  struct FrameLights {
    Vec3 sunDir{0.0f, -1.0f, 0.0f};
    Vec3 sunColor{1.0f};
    Vec3 ambient{0.5f};
    std::vector<PointLightData> points;
  };

  void Collect(Scene& scene);
  void RebuildStaticBatches();
  void DrawCamera(Scene& scene, Camera& cam, int width, int height, GLuint fbo);
  void DrawSky(const Mat4& viewProj, const Vec3& camPos);
  void SetFrameUniforms(const Mat4& viewProj, const Vec3& camPos, LayerMask mask);
  void DrawMesh(const GpuMesh& gpu, const Mat4& model, const Material& mat, int pass);
  // The view volume's six planes (inward normals), and whether a box touches it.
  void SetFrustum(const Mat4& viewProj);
  bool InFrustum(const Bounds& b) const;
  std::array<Vec4, 6> frustum_{};
  void BuildTransient(const Camera& cam, LayerMask mask);
  void Upload(GpuMesh& gpu, const Mesh& mesh, bool dynamic);
  GpuMesh* CachedMesh(const std::shared_ptr<Mesh>& mesh);
  GLuint SpriteTextureFor(const std::string& name);
  void Release(GpuMesh& g);

  // programs and their uniform locations
  struct WorldUniforms {
    GLint model, viewProj, normalMat, tint, inflate, sunDir, sunColor, ambient, camPos, fog, fogColor, pointCount,
        pointPos, pointColor, time, tex;
  };
  struct WorldProgram {
    GLuint program = 0;
    WorldUniforms u{};
  };
  // Per mode (lit, unlit, water, lit ahead of time), plain and textured: mode * 2 + textured.
  static constexpr int kWorldPrograms = 8;
  WorldProgram world_[kWorldPrograms];
  int current_ = 0;  // which world program is in use
  void UseWorld(int which);
  GLuint worldProgram_ = 0, skyProgram_ = 0;
  struct {
    GLint invViewProj, zenith, horizon, camPos;
  } su_{};
  GLuint emptyVao_ = 0;
  GLuint skyVao_ = 0, skyVbo_ = 0;
  std::vector<Vec2> skyCells_;  // this frame's sky cells, two triangles each (NDC)
  GLuint transientVao_ = 0, transientVbo_ = 0;
  size_t transientCapacity_ = 0;
  GLuint whiteTex_ = 0;

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<StaticBatch> statics_;
  std::unordered_map<const RenderTexture*, Target> targets_;
  std::unordered_map<std::string, std::pair<const void*, GLuint>> sprites_;

  // what this frame draws, gathered once
  struct DynamicItem {
    Component* renderer;
    std::shared_ptr<Mesh> mesh;
    int layer;
    Mat4 model;  // taken once per frame: every camera and pass draws the same pose
  };
  // Static geometry is merged per material and per square of this many units, so a view
  // that sees one island does not push the vertices of the others.
  static constexpr float kStaticCell = 320.0f;
  std::vector<DynamicItem> dynamics_;
  std::vector<std::pair<float, size_t>> opaqueOrder_;  // visible opaque static batches by distance
  std::vector<Ref<MeshRenderer>> staticSeen_;          // static renderers found this frame, in order
  std::vector<Ref<MeshRenderer>> staticBuiltFrom_;
  std::vector<uint8_t> staticSeenVisible_, staticBuiltVisible_;
  std::vector<Component*> trails_, lines_, particles_, cameras_;
  std::vector<const RenderTexture*> shownTextures_;
  bool ShownTexture(const RenderTexture* rt) const;
  FrameLights lights_;
  // The sun and ambient light baked into the static buffers' colours.
  Vec3 bakedSunDir_{0.0f}, bakedSunColor_{-1.0f}, bakedAmbient_{-1.0f};
  std::vector<Vertex> scratch_;
  std::vector<uint32_t> scratchIdx_;
  std::unordered_map<std::string_view, uint32_t> weldMap_;
  std::vector<uint32_t> weldRemap_;
  std::vector<Vertex> transient_;
  RenderStats stats_;
  PassProbe* probe_ = nullptr;
  void Probe(int pass) {
    if (probe_) probe_->Begin(pass);
  }
  void CountDraw() {
    ++stats_.drawCalls;
    if (probe_) probe_->CountDraws();
  }
  float time_ = 0.0f;
  float fogMode_ = 0, fogDensity_ = 0, fogStart_ = 0, fogEnd_ = 0;
  Color fogColor_, zenith_, horizon_;
  int frame_ = 0;
};

}  // namespace sky
