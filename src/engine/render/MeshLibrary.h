#pragma once
// Procedural meshes for scenes built in code: boxes, cylinders, cones, spheres, capsules,
// planes and height-field terrain, all with normals and vertex colours. Faces are flat-shaded
// (each face its own vertices), which gives the low-poly look and exact normals.
// Every shape is centred on the origin unless noted; y is up.
#include "engine/render/Mesh.h"

#include <functional>

namespace sky {

namespace MeshLibrary {

MeshPtr Box(const Vec3& size, const Color& color = Color{});
// Upright along y, from -height/2 to +height/2; `segments` around (at least 3).
MeshPtr Cylinder(float radius, float height, int segments = 12, const Color& color = Color{});
// Base at y = -height/2, apex at +height/2.
MeshPtr Cone(float radius, float height, int segments = 12, const Color& color = Color{});
// Latitude-longitude sphere: `rings` bands from pole to pole (>= 2), `segments` around (>= 3).
MeshPtr Sphere(float radius, int rings = 8, int segments = 12, const Color& color = Color{});
// Upright capsule: total height (at least 2 * radius), hemispheres at both ends.
MeshPtr Capsule(float radius, float height, int rings = 8, int segments = 12, const Color& color = Color{});
// A flat rectangle in the x-z plane facing up, split into `subdivisions` squares per side.
MeshPtr Plane(float width, float depth, int subdivisions = 1, const Color& color = Color{});

// Height at a point of the x-z plane, and a colour for a point given its height and slope
// (0 flat .. 1 vertical).
using HeightFn = std::function<float(float x, float z)>;
using TerrainColorFn = std::function<Color(const Vec3& point, float slope)>;
// A terrain grid of `resolution` x `resolution` cells centred on the origin; each triangle is
// coloured at its centroid, so colour bands follow the facets.
MeshPtr HeightField(float width, float depth, int resolution, const HeightFn& height, const TerrainColorFn& color);

}  // namespace MeshLibrary
}  // namespace sky
