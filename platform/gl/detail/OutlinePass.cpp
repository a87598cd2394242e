/*
 * Draws a ring round each highlighted object over a scene whose depth is already in the target.
 * Any and Draw filter the world's highlights with the same test, so a caller can ask first whether
 * there is work. Draw gathers an object's meshes once and draws them twice, the two passes linked
 * by a stencil value that stands for that object. Build has to succeed before Draw, which uses
 * both programs.
 */
#include "platform/gl/detail/OutlinePass.h"

#include "platform/gl/GlApi.h"

#include "platform/gl/detail/GlMeshCache.h"
#include "platform/gl/detail/GlShaders.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"

namespace hw::gl {

bool OutlinePass::Build(std::string& error) {
    // The second program is not tried when the first fails.
    return mask_.Build("outline mask", shaders::kOutlineVertex, shaders::kFlatFragment, error) &&
           grown_.Build("outline", shaders::kOutlineVertex, shaders::kFlatFragment, error);
}

namespace {

bool Shows(const OutlineHighlight& o) { return o.enabled() && o.width > 0 && o.color.a > 0; }

}  // namespace

// Meshes and layers are not looked at here, so this can be true while Draw finds nothing to draw.
bool OutlinePass::Any() {
    World* world = World::Current();
    if (!world) return false;
    for (OutlineHighlight* o : world->FindObjectsOfType<OutlineHighlight>())
        if (Shows(*o)) return true;
    return false;
}

void OutlinePass::Draw(const ViewContext& view, GlResources& res) {
    World* world = World::Current();
    if (!world || !view.camera) return;
    std::vector<OutlineHighlight*> outlines;
    for (OutlineHighlight* o : world->FindObjectsOfType<OutlineHighlight>())
        if (Shows(*o)) outlines.push_back(o);
    if (outlines.empty()) return;

    struct Part {
        const GlMesh* mesh;
        glm::mat4 model;
        glm::mat3 normal;
    };
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    int ref = 0;
    for (OutlineHighlight* o : outlines) {
        // All meshes under the object share one stencil value, so the ring goes round the group,
        // not round each part.
        std::vector<Part> parts;
        for (MeshRenderer* r : o->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled() || !view.camera->DrawsLayer(r->gameObject()->layer())) continue;
            auto* f = r->GetComponent<MeshFilter>();
            const GlMesh* mesh = f ? res.meshes.Get(f->meshRef().shared()) : nullptr;
            if (!mesh) continue;
            glm::mat4 m = ModelMatrix(*r->transform());
            // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2,
            // 1, 1) gives (0.5, 1, 1).
            parts.push_back({mesh, m, glm::transpose(glm::inverse(glm::mat3(m)))});
        }
        if (parts.empty()) continue;
        // Runs 1 to 255, then 1 again, never 0, the cleared value. Coming back to 1 clears the
        // buffer, so old marks can't pass for this object's.
        ref = ref % 255 + 1;
        if (ref == 1) {
            // glClear obeys the stencil mask, which the previous object's ring left at 0.
            glStencilMask(0xFF);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
        }
        const bool onTop = o->onTop;
        auto drawParts = [&](GlProgram& p, float width) {
            p.Use();
            p.Set("uViewProj", view.viewProj);
            p.Set("uViewport", glm::vec2(view.viewportW, view.viewportH));
            p.Set("uWidth", width);
            p.Set("uColor", ToGlm(o->color));
            for (const Part& part : parts) {
                p.Set("uModel", part.model);
                p.Set("uNormalMat", part.normal);
                glBindVertexArray(part.mesh->vao);
                glDrawElements(GL_TRIANGLES, part.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            }
        };
        // 1: mark the whole shape, hidden parts too (a ring there would be hidden anyway).
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, ref, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(0xFF);
        drawParts(mask_, 0);
        // 2: the grown shape outside the mark.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Only this object's own mark blocks the ring; it may cross a neighbour marked with
        // another value.
        glStencilFunc(GL_NOTEQUAL, ref, 0xFF);
        glStencilMask(0x00);
        if (onTop) glDisable(GL_DEPTH_TEST); else glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        if (o->color.a < 1) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        drawParts(grown_, o->width);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Left at 0, the mask would make later stencil clears do nothing.
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace hw::gl
