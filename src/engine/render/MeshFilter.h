#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace sky {

class MeshFilter final : public Component {
  SKY_COMPONENT(MeshFilter)

  MeshPtr mesh;  // shared between copies of the object

  static void Reflect(Reflector<MeshFilter>& r);
};

}  // namespace sky
