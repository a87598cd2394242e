#pragma once
// Inside the renderer only: draws mesh renderers with their materials, lit
// or unlit, opaque first then see-through ones back to front; also their
// depth alone for the sun's shadow map.
//
// Each mesh is shaded with only the view's lights that reach it (the others
// would add exactly nothing). Opaque meshes that would be drawn identically
// but for their place (the same mesh, the same material object, the same
// outline tint, the same lights) go in one
// instanced draw, ordered by their nearest member; in the shadow map the
// mesh alone decides. See-through meshes and lone ones are drawn one by one,
// as they are when instancing is off or its program did not build.
//
// Material properties read (unset ones take the defaults in brackets):
//   _Color [white], _MainTex with offset and scale [white], _EmissionColor
//   [black; only with the _EMISSION keyword or when set], _Glossiness [0.2],
//   _SpecColor [grey from the gloss], _Cutoff [0.5 with _ALPHATEST_ON or a
//   "Cutout" shader, else none], _RimColor [none: a glow of this colour over
//   the lit surface, strongest round the silhouette], _SunFacing [0; 1: lit
//   by the sun's direction alone at full strength whatever its intensity,
//   plus ambient and no fog, as a moon shows its phase at night],
//   _Anisotropic [0; 1: the texture is filtered anisotropically by the quality
//   level's amount, for floors and grass seen edge-on]. Colours are sRGB,
//   converted to linear light once here. Shaders named "Unlit..." are unlit. A
//   material is see-through with a "Transparent"/"Fade" shader, a render
//   queue from 2500, the _ALPHABLEND_ON keyword, or a colour alpha below 1.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/GlProgram.h"
#include "platform/objects/Object.h"

namespace hw {
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
}  // namespace hw

namespace hw::gl {

struct GlMesh;

struct MeshItem {
    ObjectId id = 0;  // the mesh renderer's
    const GlMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    std::shared_ptr<Material> material;
    glm::vec4 overlay{0};  // outline tint (rgb) and amount
    float depth = 0;       // along the camera's forward, for sorting
    bool transparent = false;
    bool castShadows = true;
    int layer = 0;
    int sortingOrder = 0;
    // A skinned mesh's palette (bone world matrices times bind poses); such a
    // mesh is always drawn alone. Empty for every other mesh.
    std::vector<glm::mat4> bones;
    // World-space sphere around the mesh; a camera skips items wholly outside its view.
    glm::vec3 boundsCenter{0};
    float boundsRadius = 0;
    // Bits of the view's lights that reach the sphere (set for each camera): only
    // those are shaded, the others giving exactly nothing there.
    std::uint32_t lights = ~0u;
    // What it was collected from, for this frame only (null for a static batch).
    const Mesh* source = nullptr;
    const MeshRenderer* renderer = nullptr;
    bool merged = false;  // a static batch: its vertices are in world space
};

// The lights of `set` whose reach touches the sphere: every directional one,
// point and spot lights nearer than their range.
std::uint32_t LightsReaching(const LightSet& set, glm::vec3 center, float radius);

// Whether a sphere reaches into the view of `viewProj` (a conservative test:
// a few spheres beside a corner of the view pass too).
bool InView(const glm::mat4& viewProj, glm::vec3 center, float radius);

bool IsTransparent(const Material& m);
// Cut out by its texture's alpha, which the depth program does not read.
bool IsCutout(const Material& m);

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // False only when the one-by-one programs fail; without the instanced
    // ones every mesh is drawn one by one (logged once).
    bool Build(std::string& error);
    // Every drawable mesh renderer of the world, with `layer` to cull later.
    static void Collect(GlResources& res, std::vector<MeshItem>& out);
    // Returns the number of draw calls made.
    int Draw(const ViewContext& view, GlResources& res, std::vector<const MeshItem*>& items,
             bool transparent);
    // Depth alone of `casters`, into whatever target and scissor are set: for the
    // sun's map (both faces, pushed back a little), or ahead of a camera's opaque
    // meshes (front faces, exactly where the lit pass will put them).
    int DrawDepth(const glm::mat4& viewProj, const std::vector<const MeshItem*>& casters, bool forShadows = true);

    // On by default when the driver took the instanced programs.
    void SetInstancing(bool on) { instancing_ = on && instancedBuilt_; }
    bool instancing() const { return instancing_; }

private:
    struct Run {
        const MeshItem* first = nullptr;
        int count = 0;
        int instanceOffset = -1;  // into the instance buffer; -1: drawn alone
        std::uint32_t lights = ~0u;  // reaching any of its members
    };

    // The lit program in a few variants, each with only what its materials use
    // compiled in: a bit set of these.
    enum Feature : unsigned { kExtras = 1, kFog = 2, kAnisotropic = 4, kAllFeatures = 7 };
    enum Kind { kPlain, kInstanced, kSkinned, kKinds };
    struct Lit {
        GlProgram program;
        std::uint32_t lights = 0;  // what it holds
        unsigned viewDrawn = 0;    // the Draw whose view it holds
        bool tried = false, built = false;
    };
    // What `m` needs of the lit program (kFog left to the view).
    static unsigned FeaturesOf(const Material& m, GlResources& res);
    // The variant with `features` (the whole program's where a smaller one did
    // not build), built the first time it is asked for.
    Lit& LitFor(Kind kind, unsigned features);
    bool BuildLit(Kind kind, unsigned features, std::string& error);

    void SetMaterial(GlProgram& p, const Material& m, GlResources& res);
    void SetView(Lit& lit, const ViewContext& view);
    // The view's lights in `mask` (kept in their order) as `p`'s light uniforms.
    void SetLights(Lit& lit, const LightSet& set, std::uint32_t mask);
    // Splits `items` (kept in their order) into runs of identical draws,
    // ordered by their first member, and uploads the instances of runs of
    // two or more.
    void Group(const std::vector<const MeshItem*>& items, bool meshOnly);
    void BindInstances(const GlMesh& mesh, int offset);
    static void UnbindInstances();
    // One draw of a run with `p` in use: instanced when it holds more than one mesh,
    // else with the mesh's own model matrix (and normal matrix when `normals`).
    void DrawRun(GlProgram& p, const Run& run, bool normals);

    Lit lit_[kKinds][kAllFeatures + 1];
    unsigned draws_ = 0;
    GlProgram depth_;
    GlProgram depthInstanced_;
    GlProgram depthSkinned_;
    bool skinnedBuilt_ = false;
    bool instancedBuilt_ = false;
    bool instancing_ = false;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes; never shrinks, so no pointer outlives its data
    std::vector<std::pair<const MeshItem*, size_t>> sorted_;  // with each one's place in the input
    std::vector<std::pair<size_t, size_t>> spans_;            // runs within sorted_: begin, end
    std::vector<Run> runs_;
    std::vector<float> instanceData_;
};

}  // namespace hw::gl
