/*
 * Gives a renderer its own materials by swapping copies into sharedMaterials itself, with
 * instanced_ recording that this is done. The mesh lookup and the reflection of the mesh
 * components are defined here too.
 */
#include "engine/render/Renderer.h"

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace sky {

const std::vector<MaterialPtr>& Renderer::materials() {
  if (!instanced_) {
    for (MaterialPtr& m : sharedMaterials) {
      // Empty slots stay null, so the other materials keep their index.
      if (!m) continue;
      auto copy = std::make_shared<Material>(*m);
      copy->name = m->name + " (Instance)";
      // Only this list's pointer is replaced; other renderers still hold the original material.
      m = std::move(copy);
    }
    instanced_ = true;
  }
  return sharedMaterials;
}

void Renderer::SetMaterials(std::vector<MaterialPtr> list) {
  sharedMaterials = std::move(list);
  // The given list counts as the renderer's own, so materials() will hand it out without copying.
  instanced_ = true;
}

MaterialPtr Renderer::material() {
  const auto& list = materials();
  return list.empty() ? nullptr : list.front();
}

void Renderer::Awake() { RenderRegistry::Join(*this); }
void Renderer::OnDestroy() { RenderRegistry::Leave(*this); }

void Renderer::Reflect(Reflector<Renderer>& r) {
  r.Field("sharedMaterials", &Renderer::sharedMaterials);
  r.Property<bool>("isVisible", [](Renderer& x) { return x.isVisible(); });
}

Mesh* MeshRenderer::mesh() const {
  // Looked up on each call, so nothing has to be refreshed when the filter changes. The returned
  // pointer does not own the mesh.
  const MeshFilter* f = gameObject_ ? gameObject().GetComponent<MeshFilter>() : nullptr;
  return f ? f->mesh.get() : nullptr;
}

void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
  r.Base<Renderer>();
  r.Field("isStatic", &MeshRenderer::isStatic);
}

void MeshFilter::Reflect(Reflector<MeshFilter>& r) {
  r.Property<std::string>("mesh", [](MeshFilter& f) { return f.mesh ? f.mesh->name : std::string(); });
  r.Property<int>("triangles", [](MeshFilter& f) { return f.mesh ? static_cast<int>(f.mesh->triangleCount()) : 0; });
}

void SkinnedMeshRenderer::Reflect(Reflector<SkinnedMeshRenderer>& r) {
  r.Base<Renderer>();
  r.Property<std::string>("sharedMesh",
                          [](SkinnedMeshRenderer& s) { return s.sharedMesh ? s.sharedMesh->name : std::string(); });
}

}  // namespace sky
