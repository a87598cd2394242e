#pragma once
// Inside the renderer only: draws mesh renderers with their materials, lit
// or unlit, opaque first then see-through ones back to front; also their
// depth alone for the sun's shadow map.
//
// Material properties read (unset ones take the defaults in brackets):
//   _Color [white], _MainTex with offset and scale [white], _EmissionColor
//   [black; only with the _EMISSION keyword or when set], _Glossiness [0.2],
//   _SpecColor [grey from the gloss], _Cutoff [0.5 with _ALPHATEST_ON or a
//   "Cutout" shader, else none]. Shaders named "Unlit..." are unlit. A
//   material is see-through with a "Transparent"/"Fade" shader, a render
//   queue from 2500, the _ALPHABLEND_ON keyword, or a colour alpha below 1.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/GlProgram.h"

namespace hw {
class Material;
class MeshRenderer;
}  // namespace hw

namespace hw::gl {

struct GlMesh;

struct MeshItem {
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
    // World-space sphere around the mesh; a camera skips items wholly outside its view.
    glm::vec3 boundsCenter{0};
    float boundsRadius = 0;
};

// Whether a sphere reaches into the view of `viewProj` (a conservative test:
// a few spheres beside a corner of the view pass too).
bool InView(const glm::mat4& viewProj, glm::vec3 center, float radius);

bool IsTransparent(const Material& m);

class MeshPass {
public:
    bool Build(std::string& error);
    // Every drawable mesh renderer of the world, with `layer` to cull later.
    static void Collect(GlResources& res, std::vector<MeshItem>& out);
    void Draw(const ViewContext& view, GlResources& res, std::vector<const MeshItem*>& items,
              bool transparent);
    void DrawDepth(const glm::mat4& viewProj, const std::vector<MeshItem>& items);

private:
    void SetMaterial(const Material& m, GlResources& res);

    GlProgram lit_;
    GlProgram depth_;
};

}  // namespace hw::gl
