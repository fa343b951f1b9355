#pragma once
// Low-poly, vertex-coloured meshes of the buildable planes' parts and the catalogue's icons,
// generated from the plane catalogue: each plane's shape and colours, each entry's paint, and
// better entries a little richer (stripes, more blades, fairings). Plane-local space: nose +z,
// y up, about 6 units long.
#include "engine/render/Mesh.h"
#include "game/building/PlaneCatalogue.h"

#include <string>

namespace sky::PlanePartArt {

// Where a part of that kind sits on the plane model (its model object's local position).
Vec3 PartSpot(PartName kind, const PlaneStyle& style);
// The part's mesh around its spot; `index` is the entry's position in its catalogue.
MeshPtr PartMesh(PartName kind, const PlaneStyle& style, const CatalogueEntry& entry, int index);
// Where the part's close-up camera looks from, relative to the part's spot.
Vec3 CloseUpOffset(PartName kind, const PlaneStyle& style);
// Wing-tip positions of the plane (for its trails).
float WingTip(const PlaneStyle& style);

// Registers a 64-pixel icon for every catalogue entry (its `icon` name) and for every plane
// (its `planeIcon`), and the kind icons "kind_<PartName>" of the part-kind buttons.
void RegisterIcons(const PlaneCatalogue& catalogue);
std::string KindIconName(PartName kind);

}  // namespace sky::PlanePartArt
