#pragma once
// A renderer that carries its own mesh (a character or a deforming model). We do no skinning:
// the mesh is drawn as it is, posed by the object's transform.
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace sky {

class SkinnedMeshRenderer final : public Renderer {
  SKY_COMPONENT(SkinnedMeshRenderer)

  MeshPtr sharedMesh;

  static void Reflect(Reflector<SkinnedMeshRenderer>& r);
};

}  // namespace sky
