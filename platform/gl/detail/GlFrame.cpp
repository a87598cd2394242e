/*
 * Turns engine transforms and cameras into the matrices and view axes that a camera's passes
 * share, and hands fog settings to a program. SetUpView fills the camera part of a ViewContext and
 * leaves ambient light, lights and fog as they were.
 */
#include "platform/gl/detail/GlFrame.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/detail/GlProgram.h"
#include "platform/math/Mathf.h"
#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"

namespace hw::gl {

glm::mat4 ModelMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(t.position()));
    m *= glm::mat4_cast(ToGlm(t.rotation()));
    return glm::scale(m, ToGlm(t.lossyScale()));
}

void SetUpView(const Camera& camera, int width, int height, ViewContext& out) {
    const Transform& t = *camera.transform();
    out.camera = &camera;
    out.viewportW = width < 1 ? 1 : width;
    out.viewportH = height < 1 ? 1 : height;
    glm::quat q = ToGlm(t.rotation());
    out.position = ToGlm(t.position());
    out.right = q * glm::vec3(1, 0, 0);
    out.up = q * glm::vec3(0, 1, 0);
    out.forward = q * glm::vec3(0, 0, 1);
    // The camera's scale is left out, so a scaled parent does not distort the picture.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), out.position) * glm::mat4_cast(q);
    out.view = glm::inverse(world);
    float aspect = static_cast<float>(out.viewportW) / static_cast<float>(out.viewportH);
    // A near plane of 0 becomes 0.0001, and the far plane is kept at least 0.001 beyond it, so the
    // projection never divides by a zero depth range.
    float n = camera.nearClipPlane > 1e-4f ? camera.nearClipPlane : 1e-4f;
    float f = camera.farClipPlane > n + 1e-3f ? camera.farClipPlane : n + 1e-3f;
    if (camera.orthographic) {
        float h = camera.orthographicSize;
        out.proj = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, n, f);
    } else {
        float fov = Mathf::Clamp(camera.fieldOfView, 0.1f, 179.0f) * Mathf::Deg2Rad;
        out.proj = glm::perspectiveLH_NO(fov, aspect, n, f);
    }
    out.viewProj = out.proj * out.view;
}

// The program must be in use, because uniforms go to the current one.
void SetFogUniforms(GlProgram& p, const FogState& fog) {
    p.Set("uFogMode", fog.mode);
    p.Set("uFogColor", fog.color);
    p.Set("uFogParams", fog.params);
}

}  // namespace hw::gl
