#include "platform/gl/detail/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gl/detail/GlMeshCache.h"
#include "platform/gl/detail/GlShaders.h"
#include "platform/gl/detail/GlTextureCache.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/scene/World.h"

namespace hw::gl {

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

Color ColorOr(const Material& m, const char* name, Color fallback) {
    return m.HasProperty(name) ? m.GetColor(name) : fallback;
}

}  // namespace

bool IsTransparent(const Material& m) {
    const std::string& s = m.shaderName();
    if (Contains(s, "Transparent") || Contains(s, "Fade")) return true;
    if (m.renderQueue() >= 2500) return true;
    if (m.IsKeywordEnabled("_ALPHABLEND_ON") || m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) return true;
    return ColorOr(m, "_Color", Color::white()).a < 0.999f;
}

bool InView(const glm::mat4& m, glm::vec3 c, float radius) {
    // The six planes of the view read off the matrix's rows: row 3 plus or minus rows 0..2.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec4 p(m[0][3] + sign * m[0][axis], m[1][3] + sign * m[1][axis],
                        m[2][3] + sign * m[2][axis], m[3][3] + sign * m[3][axis]);
            const float len = glm::length(glm::vec3(p));
            if (!(len > 0)) continue;
            if ((glm::dot(glm::vec3(p), c) + p.w) / len < -radius) return false;
        }
    return true;
}

bool MeshPass::Build(std::string& error) {
    return lit_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) &&
           depth_.Build("depth", shaders::kMeshVertex, shaders::kDepthFragment, error);
}

void MeshPass::Collect(GlResources& res, std::vector<MeshItem>& out) {
    World* world = World::Current();
    if (!world) return;
    for (MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->meshRef().shared()) continue;
        const GlMesh* mesh = res.meshes.Get(filter->meshRef().shared());
        if (!mesh) continue;
        MeshItem item;
        item.mesh = mesh;
        item.model = ModelMatrix(*r->transform());
        item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        item.boundsCenter =
            glm::vec3(item.model * glm::vec4(mesh->center[0], mesh->center[1], mesh->center[2], 1.0f));
        const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                      glm::length(glm::vec3(item.model[2]))});
        item.boundsRadius = mesh->radius * scale;
        item.material = r->sharedMaterial();
        if (!item.material) {
            static const std::shared_ptr<Material> fallback = Material::Create("Standard");
            item.material = fallback;
        }
        item.transparent = IsTransparent(*item.material);
        item.castShadows = r->castShadows && !item.transparent;
        item.layer = r->gameObject()->layer();
        item.sortingOrder = r->sortingOrder;
        // An outline's surface tint reaches the renderers of its object and children.
        for (Transform* t = r->transform(); t; t = t->parent()) {
            auto* o = t->gameObject()->GetComponent<OutlineHighlight>();
            if (o && o->enabled() && o->overlayIntensity > 0) {
                item.overlay = {o->color.r, o->color.g, o->color.b,
                                std::clamp(o->overlayIntensity, 0.0f, 1.0f)};
                break;
            }
        }
        out.push_back(std::move(item));
    }
}

void MeshPass::SetMaterial(const Material& m, GlResources& res) {
    lit_.Set("uColor", ToGlm(ColorOr(m, "_Color", Color::white())));
    auto tex = m.textures().find("_MainTex");
    glActiveTexture(GL_TEXTURE0);
    if (tex != m.textures().end() && tex->second.texture) {
        glBindTexture(GL_TEXTURE_2D, res.textures.Get(tex->second.texture));
        lit_.Set("uTexST", glm::vec4(tex->second.scale.x, tex->second.scale.y, tex->second.offset.x,
                                     tex->second.offset.y));
    } else {
        glBindTexture(GL_TEXTURE_2D, res.textures.white());
        lit_.Set("uTexST", glm::vec4(1, 1, 0, 0));
    }
    const std::string& shader = m.shaderName();
    lit_.Set("uLit", shader.rfind("Unlit", 0) == 0 || Contains(shader, "/Unlit") ? 0 : 1);
    glm::vec3 emission(0);
    if (m.IsKeywordEnabled("_EMISSION") || m.HasProperty("_EmissionColor")) {
        Color e = m.GetColor("_EmissionColor");
        emission = {e.r, e.g, e.b};
    }
    lit_.Set("uEmission", emission);
    float gloss = m.HasProperty("_Glossiness") ? std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f) : 0.2f;
    lit_.Set("uShininess", std::exp2(10.0f * gloss + 1.0f));
    glm::vec3 spec = m.HasProperty("_SpecColor") ? glm::vec3(ToGlm(m.GetColor("_SpecColor")))
                                                : glm::vec3(0.5f * gloss * gloss);
    lit_.Set("uSpecular", spec);
    float cutoff = 0;
    if (m.IsKeywordEnabled("_ALPHATEST_ON") || Contains(shader, "Cutout"))
        cutoff = m.HasProperty("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f;
    lit_.Set("uCutoff", cutoff);
}

void MeshPass::Draw(const ViewContext& view, GlResources& res, std::vector<const MeshItem*>& items,
                    bool transparent) {
    if (items.empty()) return;
    if (transparent) {
        std::stable_sort(items.begin(), items.end(), [](const MeshItem* a, const MeshItem* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->depth > b->depth;
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        // Nearest first: hidden pixels then fail the depth test before shading,
        // which matters more on a software rasteriser than state changes do.
        std::stable_sort(items.begin(), items.end(),
                         [](const MeshItem* a, const MeshItem* b) { return a->depth < b->depth; });
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    lit_.Use();
    lit_.Set("uViewProj", view.viewProj);
    lit_.Set("uCamPos", view.position);
    lit_.Set("uAmbient", view.ambient);
    lit_.Set("uLightCount", view.lights.count);
    lit_.SetArray("uLightPos", view.lights.pos, view.lights.count);
    lit_.SetArray("uLightColor", view.lights.color, view.lights.count);
    lit_.SetArray("uLightSpot", view.lights.spot, view.lights.count);
    lit_.Set("uShadowLight", view.lights.shadowLight);
    lit_.Set("uShadowMatrix", view.lights.shadowMatrix);
    lit_.Set("uShadowStrength", view.lights.shadowStrength);
    lit_.Set("uTex", 0);
    lit_.Set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.lights.shadowTexture);
    SetFogUniforms(lit_, view.fog);

    const Material* current = nullptr;
    std::uint64_t currentVersion = 0;
    for (const MeshItem* item : items) {
        if (item->material.get() != current || item->material->version() != currentVersion) {
            current = item->material.get();
            currentVersion = current->version();
            SetMaterial(*current, res);
        }
        lit_.Set("uModel", item->model);
        lit_.Set("uNormalMat", item->normalMatrix);
        lit_.Set("uOverlay", item->overlay);
        glBindVertexArray(item->mesh->vao);
        glDrawElements(GL_TRIANGLES, item->mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshPass::DrawDepth(const glm::mat4& viewProj, const std::vector<MeshItem>& items) {
    depth_.Use();
    depth_.Set("uViewProj", viewProj);
    depth_.Set("uTexST", glm::vec4(1, 1, 0, 0));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // planes and quads have one side but still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (const MeshItem& item : items) {
        // Outside the map's volume a caster leaves no texel in it.
        if (!item.castShadows || !InView(viewProj, item.boundsCenter, item.boundsRadius)) continue;
        depth_.Set("uModel", item.model);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace hw::gl
