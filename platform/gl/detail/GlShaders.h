#pragma once
// Inside the renderer only: the GLSL 3.30 sources of every pass.

namespace hw::gl::shaders {

// Meshes: lit (ambient, directional, point and spot lamps, one shadowed sun,
// fog) or unlit, with the outline's surface tint.
extern const char* const kMeshVertex;
// The same with the model and normal matrices per instance (attributes 4 to 10).
extern const char* const kMeshInstancedVertex;
// The same moved by a bone palette (uBones; bone indices and weights in 11 and 12).
extern const char* const kMeshSkinnedVertex;
extern const char* const kMeshFragment;
// Depth only, for the sun's shadow map.
extern const char* const kDepthFragment;
// The outline: the mesh grown by a number of pixels along its smoothed normals.
extern const char* const kOutlineVertex;
extern const char* const kFlatFragment;
// The sky behind everything: a gradient or a panorama, turned and exposed.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// World-space textured, coloured triangles: sprites, line ribbons, particles.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
// Screen-space UI and the immediate GUI, in pixels from the lower left.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// The finished picture drawn over the whole window.
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

}  // namespace hw::gl::shaders
