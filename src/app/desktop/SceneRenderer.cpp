/*
 * Draws a scene with OpenGL: Render gathers the scene's render components with Collect, then runs
 * DrawCamera for each camera in depth order, into the window target or an off-screen texture.
 * Static meshes are merged into pre-lit buffers by RebuildStaticBatches, while moving meshes go
 * through a cache keyed by mesh address and version. DrawCamera works in a fixed order: opaque
 * surfaces, sky, blended surfaces, then the ribbons, lines and particles that BuildTransient
 * expands into triangles. Lights, fog and item lists gathered by Collect are shared by all cameras
 * of the frame. Init must succeed before Render, and the GL context must be current in each call
 * that touches GL, the destructor included.
 */
#include "app/desktop/SceneRenderer.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Sprites.h"
#include "shaders/Shaders.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace sky {
namespace {

// Sizes the arrays sent to uPointPos and uPointColor, so it has to agree with the arrays the
// shaders declare.
constexpr int kMaxPointLights = 4;

// The world's vertex program, lit per vertex, for one MODE (see world.vert.glsl): the define
// goes after the version line.
std::string WorldVsFor(int mode) {
  // GLSL wants the version directive ahead of other code, so the define is put just after the
  // first newline. The source therefore has to start with its version line.
  std::string src = shaders::kWorldVert;
  src.insert(src.find('\n') + 1, "#define MODE " + std::to_string(mode) + "\n");
  return src;
}

// A coarse grid over the screen whose vertices take the sky colour of their view direction;
// the pixels only interpolate, which keeps the software rasteriser's cost low. Only the cells
// that reach above the horizon are drawn: below it the sky is the horizon colour, which the
// clear leaves where the world does not cover.
constexpr int kSkyColumns = 4, kSkyRows = 16;

void ToBytes(const Color& c, uint8_t out[4]) {
  // Adding 0.5 before the cast rounds to nearest instead of down: 0.5 becomes 127.5 + 0.5 = 128,
  // and 1.0 becomes 255.5, cut to 255. Clamping first keeps over-bright baked light from
  // overflowing the byte.
  auto b = [](float v) { return static_cast<uint8_t>(Math::Clamp01(v) * 255.0f + 0.5f); };
  out[0] = b(c.r);
  out[1] = b(c.g);
  out[2] = b(c.b);
  out[3] = b(c.a);
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The mesh filter beside a renderer, found by exact type.
const MeshFilter* MeshOf(const Component& renderer) {
  for (const auto& c : renderer.gameObject().components())
    if (&c->Type() == &TypeOf<MeshFilter>()) return static_cast<const MeshFilter*>(c.get());
  return nullptr;
}

// Which pass a material takes: 0 opaque lit, 1 opaque unlit, 2 water, 3 blended, 4 outline glow
// (and 5: opaque lit ahead of time, for the static buffers).
int PassOf(const Material& m) {
  if (m.shader == "Glow") return 4;
  if (m.isTransparent()) return 3;
  if (m.shader == "Unlit") return 1;
  if (m.shader == "Water") return 2;
  return 0;
}

// Records the Vertex layout in the bound vertex array, reading from whatever buffer is bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. The attribute numbers 0 to 3 must match
// the inputs of the world vertex shader. Colours are normalised, so byte 255 reaches the shader as
// 1.0.
void SetupVertexLayout() {
  using V = SceneRenderer::Vertex;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
}

}  // namespace

SceneRenderer::~SceneRenderer() { Shutdown(); }

bool SceneRenderer::Init(std::string& error) {
  // Programs come in pairs per vertex mode: index = mode * 2, plus 1 for the textured fragment
  // shader. Index 5, for example, is mode 2 with a texture. DrawMesh picks programs by the same
  // formula and goes up to mode 3, which is index 7.
  for (int i = 0; i < kWorldPrograms; ++i) {
    const GLuint p = gl::BuildProgram(WorldVsFor(i / 2).c_str(),
                                      i % 2 == 0 ? shaders::kWorldFrag : shaders::kWorldTexturedFrag, error);
    if (!p) return false;
    world_[i] = {
        p,
        {glGetUniformLocation(p, "uModel"), glGetUniformLocation(p, "uViewProj"), glGetUniformLocation(p, "uNormalMat"),
         glGetUniformLocation(p, "uTint"), glGetUniformLocation(p, "uInflate"), glGetUniformLocation(p, "uSunDir"),
         glGetUniformLocation(p, "uSunColor"), glGetUniformLocation(p, "uAmbient"), glGetUniformLocation(p, "uCamPos"),
         glGetUniformLocation(p, "uFog"), glGetUniformLocation(p, "uFogColor"), glGetUniformLocation(p, "uPointCount"),
         glGetUniformLocation(p, "uPointPos"), glGetUniformLocation(p, "uPointColor"), glGetUniformLocation(p, "uTime"),
         glGetUniformLocation(p, "uTex")}};
  }
  // Also serves as the mark that Init got this far: Shutdown returns at once while it is zero.
  worldProgram_ = world_[0].program;
  skyProgram_ = gl::BuildProgram(shaders::kSkyVert, shaders::kSkyFrag, error);
  if (!skyProgram_) return false;
  su_ = {glGetUniformLocation(skyProgram_, "uInvViewProj"), glGetUniformLocation(skyProgram_, "uZenith"),
         glGetUniformLocation(skyProgram_, "uHorizon"), glGetUniformLocation(skyProgram_, "uCamPos")};
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  // Room for the largest sky, all 4 * 16 cells of two triangles, or 384 points. DrawSky fills it
  // with glBufferSubData, which cannot grow the buffer, so the size must follow the grid
  // constants.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kSkyColumns * kSkyRows * 6 * sizeof(Vec2)), nullptr,
               GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindVertexArray(0);
  glGenVertexArrays(1, &transientVao_);
  glGenBuffers(1, &transientVbo_);
  glBindVertexArray(transientVao_);
  glBindBuffer(GL_ARRAY_BUFFER, transientVbo_);
  SetupVertexLayout();
  glBindVertexArray(0);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Resetting the struct makes a second call harmless and lets Upload create new GL objects, since
// it does so when vao is zero.
void SceneRenderer::Release(GpuMesh& g) {
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  g = GpuMesh{};
}

// Drops what was built from scene content but keeps programs and sprite textures, which do not
// depend on it. Emptying the staticBuilt lists as well makes the next Collect see a difference and
// merge the static geometry again if there is any.
void SceneRenderer::Forget() {
  for (auto& [k, g] : meshes_) Release(g);
  meshes_.clear();
  for (StaticBatch& b : statics_) Release(b.gpu);
  statics_.clear();
  staticBuiltFrom_.clear();
  staticBuiltVisible_.clear();
  for (auto& [k, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  targets_.clear();
}

// Does nothing before a successful build of the world programs or on a second call, so the
// destructor may follow an explicit Shutdown.
void SceneRenderer::Shutdown() {
  if (!worldProgram_) return;
  Forget();
  // A sprite whose painter failed may have texture name 0 here; glDeleteTextures ignores zero.
  for (auto& [k, s] : sprites_) glDeleteTextures(1, &s.second);
  sprites_.clear();
  for (WorldProgram& w : world_) {
    glDeleteProgram(w.program);
    w.program = 0;
  }
  glDeleteProgram(skyProgram_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteVertexArrays(1, &transientVao_);
  glDeleteBuffers(1, &transientVbo_);
  glDeleteTextures(1, &whiteTex_);
  worldProgram_ = skyProgram_ = 0;
}

// Converts the mesh into interleaved vertices in scratch_, welds equal ones unless dynamic, then
// fills the vertex and index buffers. Missing normals become straight up, missing colours the
// default Color, missing uvs zero. Welding costs a hash lookup per vertex, so it is left out for
// meshes that change. The stored version is what CachedMesh compares later.
void SceneRenderer::Upload(GpuMesh& gpu, const Mesh& mesh, bool dynamic) {
  scratch_.clear();
  scratch_.reserve(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    // Zeroed first because welding compares raw bytes: a field left unset would make equal
    // vertices look different.
    Vertex v{};
    const Vec3& p = mesh.vertices[i];
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
    v.pos[0] = p.x, v.pos[1] = p.y, v.pos[2] = p.z;
    v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    ToBytes(i < mesh.colors.size() ? mesh.colors[i] : Color{}, v.color);
    if (i < mesh.uv.size()) v.uv[0] = mesh.uv[i].x, v.uv[1] = mesh.uv[i].y;
    scratch_.push_back(v);
  }
  // Static buffers share identical vertices (same place, normal and colour: flat areas of
  // one colour, the sea): software GL shades each vertex it is given, so fewer is faster.
  std::vector<uint32_t>* remap = nullptr;
  if (!dynamic) {
    // The keys are views into scratch_, so the map is good only within one call and must be
    // emptied before it is used again.
    weldMap_.clear();
    weldRemap_.resize(scratch_.size());
    size_t kept = 0;
    // Packs unique vertices to the front and notes where each old index went. Vertices A, B, A, C
    // leave A, B, C with remap 0, 1, 0, 2, so triangle 2, 1, 3 becomes 0, 1, 2. The write slot
    // never passes the read slot, so no unread vertex is overwritten. The whole Vertex is
    // compared, uv included.
    for (size_t i = 0; i < scratch_.size(); ++i) {
      std::string_view key(reinterpret_cast<const char*>(&scratch_[i]), sizeof(Vertex));
      auto [it, fresh] = weldMap_.try_emplace(key, static_cast<uint32_t>(kept));
      if (fresh) {
        scratch_[kept] = scratch_[i];
        // The key must point at the kept copy, which stays put from here on.
        weldMap_.erase(it);
        weldMap_.emplace(std::string_view(reinterpret_cast<const char*>(&scratch_[kept]), sizeof(Vertex)),
                         static_cast<uint32_t>(kept));
        ++kept;
      }
      weldRemap_[i] = weldMap_.find(key)->second;
    }
    scratch_.resize(kept);
    remap = &weldRemap_;
  }
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  // The vertex array remembers the element buffer bound while it is active, so it is bound before
  // the index buffer and unbound only once the layout is set.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data(),
               dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  // Indices past the vertex list would read outside the buffer: drop such triangles.
  scratchIdx_.clear();
  // Writing t + 2 < size avoids unsigned underflow on an empty list and drops one or two leftover
  // indices at the end.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // Mesh indices refer to the vertices before welding, so the limit is the remap's length;
    // scratch_ has already shrunk.
    const size_t n = remap ? remap->size() : scratch_.size();
    if (a >= n || b >= n || c >= n) continue;
    if (remap) a = (*remap)[a], b = (*remap)[b], c = (*remap)[c];
    scratchIdx_.insert(scratchIdx_.end(), {a, b, c});
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchIdx_.size() * sizeof(uint32_t)),
               scratchIdx_.data(), GL_STATIC_DRAW);
  SetupVertexLayout();
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(scratchIdx_.size());
  gpu.version = mesh.version();
}

// Returns the GPU copy of a mesh, uploading it when it is new or its version has moved on. The
// first upload is welded as static; a mesh that changes later counts as dynamic and is uploaded
// unwelded from then on. The map key is a bare address, so the weak owner is what tells a live
// mesh from a dead one.
SceneRenderer::GpuMesh* SceneRenderer::CachedMesh(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto [it, fresh] = meshes_.try_emplace(mesh.get());
  GpuMesh& g = it->second;
  if (!fresh && g.owner.expired()) fresh = true;  // a new mesh at the address of a dead one
  if (fresh || g.version != mesh->version()) {
    g.owner = mesh;
    // Note the inversion: a first upload passes dynamic = false, a later version passes true.
    Upload(g, *mesh, !fresh);
  }
  return &g;
}

// Returns 0 when the sprite is unknown, has no pixels or cannot be painted; DrawMesh then takes
// the untextured program. The slot remembers which Sprite object it was filled from, so a
// different object under the same name is painted anew.
GLuint SceneRenderer::SpriteTextureFor(const std::string& name) {
  const Sprite* s = Sprites::Find(name);
  if (!s || !s->HasPixels() || s->width <= 0) return 0;
  auto& slot = sprites_[name];
  if (slot.first == s) return slot.second;
  // Painted on first use and let go once uploaded; a painter that fails leaves no texture
  // (and is not asked again).
  slot.first = s;
  const std::vector<uint8_t> px = s->Pixels();
  if (px.empty()) return 0;
  gl::UploadRgbaTexture(slot.second, s->width, s->height, px.data());
  return slot.second;
}

// Gives the colour texture of a render texture, creating or resizing its framebuffer when the
// version changes. Both sides come here: Render before a camera draws into it and DrawMesh when a
// material reads it, so whichever is first allocates the storage.
GLuint SceneRenderer::TextureOf(const std::shared_ptr<RenderTexture>& rt) {
  if (!rt) return 0;
  auto [it, fresh] = targets_.try_emplace(rt.get());
  Target& t = it->second;
  if (!fresh && t.owner.expired()) fresh = true;
  if (fresh || t.version != rt->version()) {
    if (!t.fbo) {
      glGenFramebuffers(1, &t.fbo);
      glGenTextures(1, &t.color);
      glGenRenderbuffers(1, &t.depth);
    }
    t.owner = rt;
    t.version = rt->version();
    t.width = rt->width;
    t.height = rt->height;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minification filter expects mipmaps; with only level 0 uploaded, the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    // A material may meet its texture while another camera draws: keep drawing where it was.
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("Render texture {}x{} cannot be drawn into", t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
  }
  return t.color;
}

// Sorts the registered render components into this frame's lists, reads lights and fog, rebuilds
// the static batches if needed, and notes which render textures are on show. The lists hold bare
// component pointers and are refilled each frame.
void SceneRenderer::Collect(Scene& scene) {
  dynamics_.clear();
  staticSeen_.clear();
  staticSeenVisible_.clear();
  trails_.clear();
  lines_.clear();
  particles_.clear();
  cameras_.clear();
  lights_.points.clear();
  bool haveSun = false;
  // The registry's short list, sorted by exact type (the render classes are final).
  const RenderRegistry* registry = scene.FindSystem<RenderRegistry>();
  static const std::vector<Component*> kNone;
  for (Component* c : registry ? registry->components() : kNone) {
    if (c->IsPendingDestroy()) continue;
    const TypeInfo* type = &c->Type();
    if (type == &TypeOf<MeshRenderer>()) {
      auto* mr = static_cast<MeshRenderer*>(c);
      // Hidden static renderers are recorded too, with a 0 beside them, so that showing or hiding
      // one changes the comparison below. The two lists stay parallel.
      if (mr->isStatic) {
        staticSeen_.emplace_back(mr);
        staticSeenVisible_.push_back(mr->isVisible() ? 1 : 0);
      } else if (mr->isVisible()) {
        if (const MeshFilter* f = MeshOf(*mr); f && f->mesh)
          dynamics_.push_back({mr, f->mesh, mr->gameObject().layer(), mr->transform().localToWorldMatrix()});
      }
      continue;
    }
    if (type == &TypeOf<Camera>()) {
      // Cameras draw even when disabled if someone asked for one picture (Render()).
      auto* cam = static_cast<Camera*>(c);
      // An enabled camera passes on the first test, so its render requests are not taken. The game
      // object has to be active in either case.
      if ((cam->isActiveAndEnabled() || cam->TakeRenderRequests() > 0) && cam->gameObject().activeInHierarchy())
        cameras_.push_back(cam);
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;
    if (type == &TypeOf<SkinnedMeshRenderer>()) {
      auto* sk = static_cast<SkinnedMeshRenderer*>(c);
      if (sk->isVisible() && sk->sharedMesh)
        dynamics_.push_back({sk, sk->sharedMesh, sk->gameObject().layer(), sk->transform().localToWorldMatrix()});
    } else if (type == &TypeOf<TrailRenderer>()) {
      trails_.push_back(c);
    } else if (type == &TypeOf<LineRenderer>()) {
      lines_.push_back(c);
    } else if (type == &TypeOf<ParticleEffect>()) {
      if (static_cast<ParticleEffect*>(c)->isPlaying()) particles_.push_back(c);
    } else if (type == &TypeOf<Light>()) {
      auto* light = static_cast<Light*>(c);
      const Vec3 col = Rgb(light->color) * light->intensity;
      if (light->type == LightType::Directional) {
        // The first directional light in registry order becomes the sun; later ones are ignored,
        // since the shaders take a single sun.
        if (!haveSun) {
          lights_.sunDir = Math::SafeNormalize(light->direction());
          lights_.sunColor = col;
          haveSun = true;
        }
      } else if (light->intensity > 0.0f && light->range > 0.0f) {
        // The distance stays 0 here because it depends on the camera; SetFrameUniforms fills it
        // in.
        lights_.points.push_back({light->transform().position(), col, light->range, 0.0f});
      }
    }
  }
  // Without a sun the colour is black, so it adds no light, but the direction stays a usable unit
  // vector.
  if (!haveSun) {
    lights_.sunDir = Math::SafeNormalize(Vec3(0.4f, -0.8f, 0.45f));
    lights_.sunColor = Vec3(0.0f);
  }
  const RenderSettings& rs = scene.System<RenderSettings>();
  lights_.ambient = Rgb(rs.ambientLight);
  // Packs the fog choice into a float for the uFog vector: 0 off, 1 linear, 2 exponential, 3 for
  // the remaining mode.
  fogMode_ = !rs.fog ? 0.0f : rs.fogMode == FogMode::Linear ? 1.0f : rs.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
  fogDensity_ = rs.fogDensity;
  fogStart_ = rs.fogStartDistance;
  fogEnd_ = rs.fogEndDistance;
  fogColor_ = rs.fogColor;
  zenith_ = rs.skyZenith;
  horizon_ = rs.skyHorizon;

  // The static set is rebuilt only when a static renderer came, went, or was shown or hidden.
  auto near = [](const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-3f; };
  // Light is compared with the values baked last time, not with the previous frame, so a slow
  // change adds up and triggers a rebuild once it passes 0.001. The size test comes first, which
  // keeps the loop below within both lists. Transforms, meshes and materials are not compared: a
  // static renderer that moves keeps its old place until something else causes a rebuild.
  bool same = staticSeen_.size() == staticBuiltFrom_.size() && staticSeenVisible_ == staticBuiltVisible_ &&
              near(lights_.sunDir, bakedSunDir_) && near(lights_.sunColor, bakedSunColor_) &&
              near(lights_.ambient, bakedAmbient_);
  for (size_t i = 0; same && i < staticSeen_.size(); ++i) same = staticSeen_[i] == staticBuiltFrom_[i].Get();
  if (!same) RebuildStaticBatches();

  // The off-screen pictures some drawn surface reads (the only way one reaches the screen).
  shownTextures_.clear();
  // A texture may be listed several times; the list is only searched, so duplicates do no harm.
  auto reads = [this](const MaterialPtr& m) {
    if (!m) return;
    if (const MaterialTexture* t = m->GetTexture("_MainTex"); t && t->renderTexture)
      shownTextures_.push_back(t->renderTexture.get());
  };
  for (const StaticBatch& b : statics_) reads(b.material);
  for (const DynamicItem& d : dynamics_)
    for (const MaterialPtr& m : static_cast<Renderer*>(d.renderer)->sharedMaterials) reads(m);
}

bool SceneRenderer::ShownTexture(const RenderTexture* rt) const {
  return std::find(shownTextures_.begin(), shownTextures_.end(), rt) != shownTextures_.end();
}

// Groups visible static renderers by material, layer and ground cell, bakes sun and ambient into
// the lit groups and uploads one buffer per group. Splitting by layer lets a camera's culling mask
// skip a whole batch, and splitting by cell keeps the bounds small enough for the frustum test to
// be of use.
void SceneRenderer::RebuildStaticBatches() {
  for (StaticBatch& b : statics_) Release(b.gpu);
  statics_.clear();
  struct Group {
    MaterialPtr material;
    int layer;
    int cellX, cellZ;
    Mesh merged;
  };
  std::vector<Group> groups;
  for (size_t i = 0; i < staticSeen_.size(); ++i) {
    MeshRenderer* r = staticSeen_[i].Get();
    if (!r || !staticSeenVisible_[i]) continue;
    const MeshFilter* f = r->gameObject().GetComponent<MeshFilter>();
    if (!f || !f->mesh) continue;
    const Mat4 m = r->transform().localToWorldMatrix();
    const Vec3 centre = Vec3(m * Vec4(f->mesh->RecalculateBounds().center, 1.0f));
    // Floor, not a plain cast, which rounds toward zero: with cells 10 wide, x = -5 gives cell -1,
    // while a cast would give 0 and merge the two cells around the origin.
    const int cx = static_cast<int>(std::floor(centre.x / kStaticCell)),
              cz = static_cast<int>(std::floor(centre.z / kStaticCell));
    // The whole mesh goes into the group of each of its materials, so a renderer with two
    // materials is drawn twice, as it is on the moving path.
    for (const MaterialPtr& mat : r->sharedMaterials) {
      if (!mat) continue;
      const int layer = r->gameObject().layer();
      auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
        return g.material == mat && g.layer == layer && g.cellX == cx && g.cellZ == cz;
      });
      if (it == groups.end()) {
        groups.push_back({mat, layer, cx, cz, Mesh{}});
        // push_back may move the groups in memory, so the iterator is taken afresh.
        it = groups.end() - 1;
      }
      it->merged.Append(*f->mesh, m);
    }
  }
  // Static surfaces are lit once here: the sun and the ambient light go into their colours,
  // and the per-vertex work left each frame is the fog.
  for (Group& g : groups) {
    // Only pass 0 is baked, and DrawCamera must then draw those batches as pass 5. If just one of
    // the two places changes, the light is applied twice or not at all.
    if (PassOf(*g.material) != 0) continue;
    Mesh& m = g.merged;
    for (size_t i = 0; i < m.colors.size() && i < m.normals.size(); ++i) {
      // sunDir points the way the light travels, hence the minus sign. With ambient 0.3, sun 0.7
      // and a dot product of 0.5 the light is 0.65, so a colour of 0.8 becomes 0.52. Faces turned
      // from the sun keep the ambient part alone.
      const Vec3 light = lights_.ambient + lights_.sunColor * std::max(glm::dot(m.normals[i], -lights_.sunDir), 0.0f);
      Color& c = m.colors[i];
      c = {c.r * light.x, c.g * light.y, c.b * light.z, c.a};
    }
  }
  bakedSunDir_ = lights_.sunDir;
  bakedSunColor_ = lights_.sunColor;
  bakedAmbient_ = lights_.ambient;
  for (Group& g : groups) {
    StaticBatch b;
    b.material = g.material;
    b.layer = g.layer;
    b.bounds = g.merged.RecalculateBounds();
    Upload(b.gpu, g.merged, false);
    statics_.push_back(std::move(b));
  }
  // Remembered only after the build, as the state Collect compares the next frame with.
  staticBuiltFrom_ = staticSeen_;
  staticBuiltVisible_ = staticSeenVisible_;
  Log::Info("Static geometry merged: {} renderers into {} buffers", staticSeen_.size(), statics_.size());
}

void SceneRenderer::Render(Scene& scene, int width, int height) {
  stats_ = RenderStats{};
  time_ = static_cast<float>(scene.time().unscaledTime);
  // Every 600th frame the buffers of dead meshes are released. In between, a dead entry merely
  // takes memory, because CachedMesh checks the owner before it reuses one.
  if (++frame_ % 600 == 0)
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (it->second.owner.expired()) {
        Release(it->second);
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  const auto collectStart = std::chrono::steady_clock::now();
  Collect(scene);
  stats_.collectMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - collectStart).count();
  stats_.staticBatches = static_cast<int>(statics_.size());

  // Lower depth draws first, so a camera that fills a render texture can come before the one that
  // shows it. The stable sort keeps registry order among equal depths.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](Component* a, Component* b) {
    return static_cast<Camera*>(a)->depth < static_cast<Camera*>(b)->depth;
  });
  bool windowDrawn = false;
  for (Component* c : cameras_) {
    Camera& cam = *static_cast<Camera*>(c);
    // A picture nothing shows is not drawn: clearing a screen-sized target alone costs the
    // software rasteriser as much as the sky.
    if (cam.targetTexture && !ShownTexture(cam.targetTexture.get())) continue;
    if (cam.targetTexture) {
      // Called for its side effect: it makes sure the target exists at its current size before the
      // entry is looked up on the next line.
      TextureOf(cam.targetTexture);
      const Target& t = targets_[cam.targetTexture.get()];
      DrawCamera(scene, cam, t.width, t.height, t.fbo);
    } else {
      DrawCamera(scene, cam, width, height, windowTarget_);
      windowDrawn = true;
    }
    ++stats_.cameras;
  }
  // The last camera may have left an off-screen framebuffer and viewport bound; what is drawn
  // after Render expects the window.
  glBindFramebuffer(GL_FRAMEBUFFER, windowTarget_);
  glViewport(0, 0, width, height);
  // If no camera drew to the window, clear it here so that old contents do not stay on screen.
  if (!windowDrawn) {
    glClearColor(horizon_.r, horizon_.g, horizon_.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

void SceneRenderer::DrawSky(const Mat4& viewProj, const Vec3& camPos) {
  const Mat4 inv = glm::inverse(viewProj);
  // Whether the view through a point of the screen (NDC) looks up, as the shader finds it.
  auto up = [&](float x, float y) {
    // Takes the screen point back to the far plane in world space and compares its height with the
    // camera's. A w near zero has no usable position and counts as not looking up.
    const Vec4 far = inv * Vec4(x, y, 1.0f, 1.0f);
    return std::fabs(far.w) > 1e-12f && far.y / far.w - camPos.y > 0.0f;
  };
  bool corner[kSkyRows + 1][kSkyColumns + 1];
  // Maps a grid index to the range -1 to 1: with four columns, index 0 gives -1, 1 gives -0.5 and
  // 4 gives 1.
  auto ndc = [](int i, int n) { return static_cast<float>(i) / static_cast<float>(n) * 2.0f - 1.0f; };
  for (int j = 0; j <= kSkyRows; ++j)
    for (int i = 0; i <= kSkyColumns; ++i) corner[j][i] = up(ndc(i, kSkyColumns), ndc(j, kSkyRows));
  skyCells_.clear();
  for (int j = 0; j < kSkyRows; ++j)
    for (int i = 0; i < kSkyColumns; ++i) {
      // A cell is flat: if no corner looks up, none of it does.
      if (!corner[j][i] && !corner[j][i + 1] && !corner[j + 1][i] && !corner[j + 1][i + 1]) continue;
      const float x0 = ndc(i, kSkyColumns), x1 = ndc(i + 1, kSkyColumns), y0 = ndc(j, kSkyRows),
                  y1 = ndc(j + 1, kSkyRows);
      for (const Vec2& p : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y0), Vec2(x1, y1), Vec2(x0, y1)})
        skyCells_.push_back(p);
    }
  if (skyCells_.empty()) return;
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(skyCells_.size() * sizeof(Vec2)), skyCells_.data());
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(su_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(su_.zenith, zenith_.r, zenith_.g, zenith_.b);
  glUniform3f(su_.horizon, horizon_.r, horizon_.g, horizon_.b);
  glUniform3f(su_.camPos, camPos.x, camPos.y, camPos.z);
  // The sky is still tested against depth but leaves none behind, so the blended surfaces that
  // follow are tested against the world alone.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // the screen triangle's winding does not matter
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skyCells_.size()));
  glEnable(GL_CULL_FACE);
  CountDraw();
  stats_.triangles += static_cast<long long>(skyCells_.size() / 3);
  glDepthMask(GL_TRUE);
}

// Loads the values that hold for one whole camera into each world program, since GL keeps uniforms
// per program. Lights are ranked by distance from the camera, not from each object: with six in
// the scene, the two furthest are left out of this view. DrawMesh then sets only what differs per
// mesh.
void SceneRenderer::SetFrameUniforms(const Mat4& viewProj, const Vec3& camPos, LayerMask) {
  // The nearest few point lights light the scene.
  for (PointLightData& p : lights_.points) p.distance = glm::length(p.position - camPos);
  std::sort(lights_.points.begin(), lights_.points.end(),
            [](const auto& a, const auto& b) { return a.distance < b.distance; });
  const int n = std::min<int>(kMaxPointLights, static_cast<int>(lights_.points.size()));
  float pos[kMaxPointLights * 4] = {};
  float col[kMaxPointLights * 3] = {};
  for (int i = 0; i < n; ++i) {
    const PointLightData& p = lights_.points[static_cast<size_t>(i)];
    // The fourth component carries the light's range.
    pos[i * 4] = p.position.x, pos[i * 4 + 1] = p.position.y, pos[i * 4 + 2] = p.position.z, pos[i * 4 + 3] = p.range;
    col[i * 3] = p.color.x, col[i * 3 + 1] = p.color.y, col[i * 3 + 2] = p.color.z;
  }
  for (int i = kWorldPrograms - 1; i >= 0; --i) {  // the first (lit, plain) is left in use
    const WorldProgram& w = world_[i];
    glUseProgram(w.program);
    glUniformMatrix4fv(w.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(w.u.sunDir, lights_.sunDir.x, lights_.sunDir.y, lights_.sunDir.z);
    glUniform3f(w.u.sunColor, lights_.sunColor.x, lights_.sunColor.y, lights_.sunColor.z);
    glUniform3f(w.u.ambient, lights_.ambient.x, lights_.ambient.y, lights_.ambient.z);
    glUniform3f(w.u.camPos, camPos.x, camPos.y, camPos.z);
    glUniform4f(w.u.fog, fogMode_, fogDensity_, fogStart_, fogEnd_);
    glUniform3f(w.u.fogColor, fogColor_.r, fogColor_.g, fogColor_.b);
    glUniform1f(w.u.time, time_);
    if (w.u.tex >= 0) glUniform1i(w.u.tex, 0);
    glUniform1i(w.u.pointCount, n);
    glUniform4fv(w.u.pointPos, kMaxPointLights, pos);
    glUniform3fv(w.u.pointColor, kMaxPointLights, col);
  }
  // Must agree with the program the loop left bound, because UseWorld skips the bind when the
  // index matches.
  current_ = 0;
}

void SceneRenderer::UseWorld(int which) {
  if (which == current_) return;
  current_ = which;
  glUseProgram(world_[which].program);
}

// Draws one mesh with one material in the given pass. Culling, blending and depth writes are left
// to the caller.
void SceneRenderer::DrawMesh(const GpuMesh& gpu, const Mat4& model, const Material& mat, int pass) {
  if (!gpu.vao || gpu.indexCount == 0) return;
  GLuint tex = 0;
  // The texture is resolved before it is bound further down, because finding it may upload or
  // allocate and so change the texture binding.
  if (const MaterialTexture* t = mat.GetTexture("_MainTex"))
    tex = t->renderTexture ? TextureOf(t->renderTexture) : SpriteTextureFor(t->name);
  // Maps pass to shader mode: 1 and 4 are unlit, 2 is water, 5 is pre-lit, and 0 and 3 are lit
  // live. A textured pre-lit batch thus takes program 3 * 2 + 1 = 7.
  const int mode = pass == 2 ? 2 : (pass == 1 || pass == 4) ? 1 : pass == 5 ? 3 : 0;
  UseWorld(mode * 2 + (tex ? 1 : 0));
  const WorldUniforms& u = world_[current_].u;
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  if (u.normalMat >= 0) {
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 scales the normal's x by 0.5. Programs without the uniform skip the cost.
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  }
  const Color tint = mat.color();
  glUniform4f(u.tint, tint.r, tint.g, tint.b, tint.a);
  glUniform1f(u.inflate, pass == 4 ? 0.06f : 0.0f);
  if (tex) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
  }
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  CountDraw();
  stats_.triangles += gpu.indexCount / 3;
}

void SceneRenderer::SetFrustum(const Mat4& vp) {
  // Rows of the clip matrix combine into the planes (glm is column-major: vp[col][row]).
  auto row = [&](int r) { return Vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
  // A point is in view when its clip x, y and z each lie between -w and w; each sum or difference
  // of rows is one of those six tests as a plane facing inward. The planes are not normalised,
  // which is enough for InFrustum, as it looks only at the sign.
  frustum_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

// Tests against the planes of the last SetFrustum call, so each camera must set its own first. The
// test is cautious: a box near a corner of the view may pass while out of sight, but a box that
// reaches into view is not dropped.
bool SceneRenderer::InFrustum(const Bounds& b) const {
  const Vec3 lo = b.min(), hi = b.max();
  for (const Vec4& p : frustum_) {
    // The corner furthest along the plane's normal; if even it is outside, the box is.
    const Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    // For the plane x + 5 >= 0, a box from -9 to -6 gives -6 + 5 = -1 and is dropped; one from -9
    // to -4 gives 1 and stays.
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
  }
  return true;
}

// Draws the collected scene for one camera into fbo. It sets the GL state it needs at the start,
// because earlier drawing may have left something else.
void SceneRenderer::DrawCamera(Scene&, Camera& cam, int width, int height, GLuint fbo) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, width, height);
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProj = cam.ProjectionMatrix(aspect) * cam.worldToCameraMatrix();
  const Vec3 camPos = cam.transform().position();
  const LayerMask mask = cam.cullingMask;
  auto visible = [mask](int layer) { return (LayerTable::Bit(layer) & mask) != 0; };

  const bool offscreen = fbo != windowTarget_;
  Probe(offscreen ? PassProbe::kOffscreen : PassProbe::kWorldOpaque);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal, not less: the sky lies at the same depth the buffer is cleared to and would
  // otherwise fail the test.
  glDepthFunc(GL_LEQUAL);
  // This has to come before the clears, since glClear leaves the depth buffer alone while depth
  // writes are off.
  glDepthMask(GL_TRUE);
  // Clockwise on screen is the front: the left-handed scene keeps its winding through the
  // projection (see Camera.h), so this is the one place that states it.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      // The sky is drawn after the opaque world, where it shows and above the horizon; below
      // it, the horizon colour.
      glClearColor(horizon_.r, horizon_.g, horizon_.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      // Keeps the colours already there, so this camera draws on top of what an earlier one left.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  SetFrameUniforms(viewProj, camPos, mask);
  SetFrustum(viewProj);

  // Opaque: merged static buffers nearest first, so the depth test turns away the hidden
  // pixels of what lies behind before they are shaded; then moving meshes.
  const Mat4 identity(1.0f);
  // The sea goes last: it lies under everything and spreads past it all, so nearest-first by
  // its bounds would put it first and every island would be drawn again over it.
  opaqueOrder_.clear();
  for (size_t i = 0; i < statics_.size(); ++i) {
    const StaticBatch& b = statics_[i];
    const int pass = PassOf(*b.material);
    if (pass < 3 && visible(b.layer) && InFrustum(b.bounds)) {
      // Estimates the near side of the batch: a centre 50 away with an extents length of 12 gives
      // 38 and goes before one at 45 with 3, which gives 42. It can be negative when the camera is
      // close to or inside the batch.
      const float nearest = glm::length(b.bounds.center - camPos) - glm::length(b.bounds.extents());
      opaqueOrder_.push_back({pass == 2 ? 1e30f : nearest, i});
    }
  }
  std::sort(opaqueOrder_.begin(), opaqueOrder_.end());
  for (const auto& [distance, i] : opaqueOrder_) {
    const StaticBatch& b = statics_[i];
    const int pass = PassOf(*b.material);
    // Static vertices are already in world space, hence the identity matrix, and lit ones already
    // hold their light, hence pass 5.
    DrawMesh(b.gpu, identity, *b.material, pass == 0 ? 5 : pass);
  }
  // Every material of every visible moving renderer, with its pass.
  auto eachDynamic = [&](const auto& draw) {
    for (const DynamicItem& d : dynamics_) {
      if (!visible(d.layer)) continue;
      GpuMesh* g = CachedMesh(d.mesh);
      if (!g) continue;
      for (const MaterialPtr& m : static_cast<Renderer*>(d.renderer)->sharedMaterials)
        if (m) draw(*g, d.model, *m, PassOf(*m));
    }
  };
  eachDynamic([&](const GpuMesh& g, const Mat4& model, const Material& m, int pass) {
    if (pass < 3) DrawMesh(g, model, m, pass);
  });
  // The sky fills only what the world left uncovered: it sits on the far plane.
  if (cam.clearFlags == CameraClearFlags::Skybox) {
    if (!offscreen) Probe(PassProbe::kSky);
    DrawSky(viewProj, camPos);
    // DrawSky bound its own program without touching current_. Binding the world program again
    // makes current_ true once more; otherwise UseWorld could skip a bind that is needed.
    glUseProgram(world_[current_].program);
  }

  // Blended: ribbons, lines, particles, transparent and glowing surfaces; no depth writes.
  if (!offscreen) Probe(PassProbe::kWorldBlended);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const StaticBatch& b : statics_)
    if (PassOf(*b.material) == 3 && visible(b.layer) && InFrustum(b.bounds)) DrawMesh(b.gpu, identity, *b.material, 3);
  eachDynamic([&](const GpuMesh& g, const Mat4& model, const Material& m, int pass) {
    if (pass == 3) DrawMesh(g, model, m, 3);
    if (pass == 4) {
      // The outline: the back faces of a slightly swollen copy, additive.
      glCullFace(GL_FRONT);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      DrawMesh(g, model, m, 4);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glCullFace(GL_BACK);
    }
  });
  // Built per camera, since ribbons and particles turn to face the one that is drawing.
  BuildTransient(cam, mask);
  if (!transient_.empty()) {
    glDisable(GL_CULL_FACE);
    glBindVertexArray(transientVao_);
    glBindBuffer(GL_ARRAY_BUFFER, transientVbo_);
    const size_t bytes = transient_.size() * sizeof(Vertex);
    // Grows at least twofold so that slow growth does not reallocate each frame: with 1000 bytes
    // held, a need of 1200 allocates 2000 and a need of 5000 allocates 5000. The buffer keeps its
    // name, so the layout recorded in Init stays valid.
    if (bytes > transientCapacity_) {
      transientCapacity_ = std::max(bytes, transientCapacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(transientCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), transient_.data());
    constexpr int kUnlitPlain = 2;
    // Index 2 is mode 1 without a texture. Outline draws can share this program and leave their
    // tint, model matrix and swelling in it, so all of these are set again below.
    UseWorld(kUnlitPlain);
    const WorldUniforms& u = world_[kUnlitPlain].u;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    const glm::mat3 one(1.0f);
    glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(one));
    glUniform4f(u.tint, 1, 1, 1, 1);
    glUniform1f(u.inflate, 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(transient_.size()));
    CountDraw();
    stats_.triangles += static_cast<long long>(transient_.size() / 3);
    glEnable(GL_CULL_FACE);
  }
  // Blended drawing ends here; turning depth writes back on also lets a later clear reach the
  // depth buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  if (probe_) probe_->End();
}

// Fills transient_ with world-space triangles for the trails, lines and particles on the camera's
// layers. Material colours are multiplied into the vertices, so one draw call with a white tint
// serves them all.
void SceneRenderer::BuildTransient(const Camera& cam, LayerMask mask) {
  transient_.clear();
  const Vec3 camPos = cam.transform().position();
  const Vec3 camRight = cam.transform().right(), camUp = cam.transform().up();
  auto push = [this](const Vec3& p, const Color& c) {
    Vertex v{};
    v.pos[0] = p.x, v.pos[1] = p.y, v.pos[2] = p.z;
    v.normal[1] = 1.0f;
    ToBytes(c, v.color);
    transient_.push_back(v);
  };
  // Two triangles between cross-sections a and b, coloured per end so the colour blends along the
  // band. Culling is off when these are drawn, so winding is of no concern.
  auto quad = [&](const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1, const Color& ca, const Color& cb) {
    push(a0, ca), push(b0, cb), push(b1, cb);
    push(a0, ca), push(b1, cb), push(a1, ca);
  };
  auto tintOf = [](const Renderer& r) { return r.sharedMaterial() ? r.sharedMaterial()->color() : Color{}; };
  auto mul = [](const Color& a, const Color& b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };
  auto layerOk = [mask](const Component* c) { return (LayerTable::Bit(c->gameObject().layer()) & mask) != 0; };
  // A band along a polyline, turned to face the camera; width and colour per point.
  auto ribbon = [&](const std::vector<Vec3>& pts, const std::vector<float>& widths, const std::vector<Color>& colors) {
    // The three lists must be equally long, one entry per point. Crossing the segment with the
    // direction to the camera gives a side vector square to both, which turns the band to face the
    // viewer. Half the width goes to each side.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const Vec3 a = pts[i], b = pts[i + 1];
      const Vec3 along = b - a;
      // The limit is on the squared length, so segments shorter than about 0.00001 are skipped;
      // they have no reliable direction to build sides from.
      if (glm::dot(along, along) < 1e-10f) continue;
      const Vec3 sideA = Math::SafeNormalize(glm::cross(along, camPos - a)) * (widths[i] * 0.5f);
      const Vec3 sideB = Math::SafeNormalize(glm::cross(along, camPos - b)) * (widths[i + 1] * 0.5f);
      quad(a - sideA, a + sideA, b - sideB, b + sideB, colors[i], colors[i + 1]);
    }
  };
  // Kept between calls so their memory is reused instead of allocated anew for each ribbon.
  static thread_local std::vector<Vec3> pts;
  static thread_local std::vector<float> widths;
  static thread_local std::vector<Color> colors;
  for (Component* c : trails_) {
    auto* t = static_cast<TrailRenderer*>(c);
    if (!layerOk(t) || t->sharedMaterials.empty() || (t->startWidth <= 1e-4f && t->endWidth <= 1e-4f)) continue;
    pts.clear(), widths.clear(), colors.clear();
    const double now = t->scene().time().time;
    const Color tint = tintOf(*t);
    for (const TrailPoint& p : t->points()) {
      // Age as a share of the trail's lifetime: with a time of 2, a point born half a second ago
      // is at 0.25. The difference is taken in double before narrowing, so it stays exact enough
      // when the clock has run long. A lifetime of zero counts as fully aged.
      const float age = t->time > 0 ? static_cast<float>((now - p.birthTime) / t->time) : 1.0f;
      pts.push_back(p.position);
      widths.push_back(t->WidthAt(age));
      colors.push_back(mul(t->ColorAt(age), tint));
    }
    pts.push_back(t->transform().position());  // the ribbon reaches the object itself
    widths.push_back(t->WidthAt(0));
    colors.push_back(mul(t->ColorAt(0), tint));
    ribbon(pts, widths, colors);
  }
  for (Component* c : lines_) {
    auto* l = static_cast<LineRenderer*>(c);
    if (!layerOk(l) || l->sharedMaterials.empty() || l->positions.size() < 2) continue;
    pts = l->WorldPositions();
    // Repeats the first point to close the loop. Four points become five, and the fraction below
    // runs 0, 0.25 up to 1, so the closing point takes the end width and colour although it lies
    // where the line starts.
    if (l->loop) pts.push_back(pts.front());
    widths.clear(), colors.clear();
    const Color tint = tintOf(*l);
    for (size_t i = 0; i < pts.size(); ++i) {
      const float t01 = pts.size() > 1 ? static_cast<float>(i) / static_cast<float>(pts.size() - 1) : 0.0f;
      widths.push_back(Math::LerpUnclamped(l->startWidth, l->endWidth, t01));
      colors.push_back(mul(Math::Lerp(l->startColor, l->endColor, t01), tint));
    }
    ribbon(pts, widths, colors);
  }
  for (Component* c : particles_) {
    auto* fx = static_cast<ParticleEffect*>(c);
    if (!layerOk(fx)) continue;
    // Each particle a flat hexagon facing the camera: round enough for a puff, six triangles.
    static const float kCos[7] = {1.0f, 0.5f, -0.5f, -1.0f, -0.5f, 0.5f, 1.0f};
    static const float kSin[7] = {0.0f, 0.8660254f, 0.8660254f, 0.0f, -0.8660254f, -0.8660254f, 0.0f};
    for (const Particle& p : fx->particles()) {
      // The size is the full width from corner to corner: 0.2 places the corners 0.1 from the
      // centre.
      const float h = fx->SizeOf(p) * 0.5f;
      const Color col = fx->ColorOf(p);
      const Vec3 r = camRight * h, u = camUp * h;
      for (int k = 0; k < 6; ++k) {
        push(p.position, col);
        push(p.position + r * kCos[k] + u * kSin[k], col);
        push(p.position + r * kCos[k + 1] + u * kSin[k + 1], col);
      }
    }
  }
}

}  // namespace sky
