#pragma once
// Draws the mesh of the MeshFilter on its object with its shared materials (one material per
// mesh: the first; further materials are drawn over it, as the glow outline is).
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace sky {

class MeshRenderer final : public Renderer {
  SKY_COMPONENT(MeshRenderer)

  // The object never moves or changes its mesh: the front end may merge it with others of
  // the same material into one buffer. Switching it on or off still works.
  bool isStatic = false;

  // The mesh of the MeshFilter on the same object, or null.
  Mesh* mesh() const;

  static void Reflect(Reflector<MeshRenderer>& r);
};

}  // namespace sky
