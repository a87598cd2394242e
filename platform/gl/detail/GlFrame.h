#pragma once
// Inside the renderer only: what every pass of one camera's drawing shares
// (matrices, lights, fog, the caches), and the conversions from the engine's
// types. The engine's frame is left-handed with +Z forward; the projection is
// left-handed too, so front faces (clockwise seen from outside) stay
// clockwise on screen and glFrontFace(GL_CW) culls the backs.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace hw {
class Camera;
class Transform;
}  // namespace hw

namespace hw::gl {

class GlMeshCache;
class GlTextureCache;
class FontAtlas;
class GlProgram;

inline glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
inline glm::vec2 ToGlm(Vector2 v) { return {v.x, v.y}; }
inline glm::vec4 ToGlm(Color c) { return {c.r, c.g, c.b, c.a}; }
inline glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
// World matrix of a transform: translation, rotation, then the lossy scale.
glm::mat4 ModelMatrix(const Transform& t);

constexpr int kMaxLights = 8;

struct LightSet {
    int count = 0;
    glm::vec4 pos[kMaxLights]{};
    glm::vec4 color[kMaxLights]{};
    glm::vec4 spot[kMaxLights]{};
    int shadowLight = -1;
    glm::mat4 shadowMatrix{1.0f};
    unsigned shadowTexture = 0;
    float shadowStrength = 1;
    glm::vec3 sunDirection{0, -1, 0};  // direction of travel of the brightest sun
    glm::vec3 sunColor{0};
};

struct FogState {
    int mode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
    glm::vec3 color{0.5f};
    glm::vec3 params{0};  // density, start, end
};

struct GlResources {
    GlMeshCache& meshes;
    GlTextureCache& textures;
    FontAtlas& font;
};

struct ViewContext {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    glm::vec3 position{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    int viewportW = 1, viewportH = 1;
    glm::vec3 ambient{0.2f};
    LightSet lights;
    FogState fog;
};

// Matrices of a camera for a picture `width` x `height` pixels.
void SetUpView(const Camera& camera, int width, int height, ViewContext& out);
// Fog and lights uniforms shared by the lit and billboard programs.
void SetFogUniforms(GlProgram& p, const FogState& fog);

}  // namespace hw::gl
