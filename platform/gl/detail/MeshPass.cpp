/*
 * Turns the world's mesh renderers into a list of draw items, and draws such lists lit or
 * depth-only, folding alike draws into instanced calls. Collect makes the items; Draw and
 * DrawDepth pass theirs through Group, which leaves runs and an instance buffer behind, and
 * DrawRun issues them one by one. A run points into the list it came from and the next Group
 * discards it, so grouping and drawing must stay paired. Lit programs exist per vertex kind and
 * feature bits, and a small variant that fails gives way to the whole one, so Build must have
 * succeeded before anything is drawn.
 */
#include "platform/gl/detail/MeshPass.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/gl/detail/ColorSpace.h"
#include "platform/gl/detail/GlMeshCache.h"
#include "platform/gl/detail/GlShaders.h"
#include "platform/gl/detail/GlTextureCache.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace hw::gl {

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

Color ColorOr(const Material& m, const char* name, Color fallback) {
    return m.HasProperty(name) ? m.GetColor(name) : fallback;
}

}  // namespace

// Decides blending, and through FillItem also shadows, since a transparent item casts none. Shader
// name, queue, keywords and colour are tried in turn, and one match is enough. A plain opaque
// shader with a _Color alpha of 254/255, about 0.996, already falls below 0.999 and is blended.
bool IsTransparent(const Material& m) {
    const std::string& s = m.shaderName();
    if (Contains(s, "Transparent") || Contains(s, "Fade")) return true;
    if (m.renderQueue() >= 2500) return true;
    if (m.IsKeywordEnabled("_ALPHABLEND_ON") || m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) return true;
    return ColorOr(m, "_Color", Color::white()).a < 0.999f;
}

bool IsCutout(const Material& m) {
    return m.IsKeywordEnabled("_ALPHATEST_ON") || Contains(m.shaderName(), "Cutout");
}

// Keeps a sphere unless it lies wholly behind one plane, so a few spheres just outside a corner of
// the view are kept too. With radius 2, a centre 1 behind a plane stays and a centre 3 behind it
// goes.
bool InView(const glm::mat4& m, glm::vec3 c, float radius) {
    // The six planes of the view read off the matrix's rows: row 3 plus or minus rows 0..2.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            glm::vec4 p(m[0][3] + sign * m[0][axis], m[1][3] + sign * m[1][axis],
                        m[2][3] + sign * m[2][axis], m[3][3] + sign * m[3][axis]);
            const float len = glm::length(glm::vec3(p));
            // A plane without a direction cannot reject anything and would divide by zero, so it
            // is skipped. A NaN length is skipped as well, because the test is written negated.
            if (!(len > 0)) continue;
            if ((glm::dot(glm::vec3(p), c) + p.w) / len < -radius) return false;
        }
    return true;
}

// Bit i of the result stands for light i of the set, so the set must hold no more than 32 lights.
// With a range of 10 and a sphere of radius 2 the reach is 12 * 1.001 + 0.001 = 12.013, and a
// light 12.01 away still counts. Directional lights (w of 0) are in whatever the distance.
std::uint32_t LightsReaching(const LightSet& set, glm::vec3 center, float radius) {
    std::uint32_t mask = 0;
    for (int i = 0; i < set.count; ++i) {
        // In double, so a far or huge sphere's squares do not overflow.
        const glm::dvec3 d = glm::dvec3(glm::vec3(set.pos[i])) - glm::dvec3(center);
        // A little past the range, so rounding never drops a light that reaches.
        const double reach = (static_cast<double>(set.color[i].a) + radius) * 1.001 + 1e-3;
        // A light's share is exactly nothing beyond its range; a sphere in doubt keeps it.
        if (set.pos[i].w == 0 || !(glm::dot(d, d) >= reach * reach)) mask |= 1u << i;
    }
    return mask;
}

namespace {

// Per instance: the model matrix, then the normal matrix, as the instanced vertex shader reads them.
constexpr int kInstanceFloats = 16 + 9;
// 25 floats, 100 bytes. Group writes this layout and BindInstances reads it, so the three change
// together.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// Says whether two items can share one instanced call. Only the matrices vary per instance, so
// whatever goes in as a uniform must be equal. Skinned items are refused because their bones are
// uniforms too. Materials are compared by address: two with equal values still make two draws.
bool SameDraw(const MeshItem& a, const MeshItem& b, bool meshOnly) {
    if (a.mesh != b.mesh || !a.bones.empty() || !b.bones.empty()) return false;
    return meshOnly || (a.material == b.material && a.overlay == b.overlay && a.lights == b.lights);
}

// Any strict order in which identical draws sit together.
bool DrawBefore(const MeshItem& a, const MeshItem& b, bool meshOnly) {
    // std::less orders unrelated pointers, which a bare < does not promise. The fields sorted on
    // here must cover those SameDraw compares, or alike draws end up apart and the runs break up.
    if (a.mesh != b.mesh) return std::less<const GlMesh*>()(a.mesh, b.mesh);
    if (meshOnly) return false;
    if (a.material != b.material) return std::less<const Material*>()(a.material.get(), b.material.get());
    if (a.lights != b.lights) return a.lights < b.lights;
    for (int i = 0; i < 4; ++i)
        if (a.overlay[i] != b.overlay[i]) return a.overlay[i] < b.overlay[i];
    return false;
}

}  // namespace

MeshPass::~MeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// Builds one variant from the shared fragment text by putting a define for each feature bit
// between its first line and the rest. The vertex text depends on the kind alone.
bool MeshPass::BuildLit(Kind kind, unsigned features, std::string& error) {
    static const char* const kVertex[kKinds] = {shaders::kMeshVertex, shaders::kMeshInstancedVertex,
                                                shaders::kMeshSkinnedVertex};
    static const char* const kName[kKinds] = {"mesh", "instanced mesh", "skinned mesh"};
    // The defines go after the version line, which must stay first.
    const std::string_view text(shaders::kMeshFragment);
    const size_t body = text.find('\n') + 1;
    std::string fragment(text.substr(0, body));
    if (features & kExtras) fragment += "#define HW_EXTRAS\n";
    if (features & kFog) fragment += "#define HW_FOG\n";
    if (features & kAnisotropic) fragment += "#define HW_ANISOTROPIC\n";
    fragment += text.substr(body);
    Lit& lit = lit_[kind][features];
    // Set before the outcome is known, so a variant that fails is not compiled again at each draw
    // that asks for it.
    lit.tried = true;
    lit.built = lit.program.Build(kName[kind], kVertex[kind], fragment.c_str(), error);
    return lit.built;
}

// Gives the variant for these features, building it on first request. Since several feature sets
// can end up at the same fallback program, Draw compares programs by address, not by their bits.
MeshPass::Lit& MeshPass::LitFor(Kind kind, unsigned features) {
    Lit& lit = lit_[kind][features & kAllFeatures];
    if (!lit.tried) {
        std::string why;
        if (!BuildLit(kind, features & kAllFeatures, why))
            Debug::LogWarning("Some meshes are drawn with the whole lit program: a smaller one did not build: " + why);
    }
    // The whole variant has the code of the smaller ones, so it can stand in for them. It must
    // have been built already; callers ask for the instanced or skinned kind only after checking
    // that kind was built.
    return lit.built ? lit : lit_[kind][kAllFeatures];
}

// Fails only when the plain lit or plain depth program does. Trouble with the instanced or skinned
// programs gives a warning and clears a flag that later sends those meshes down the plain path.
bool MeshPass::Build(std::string& error) {
    // The whole lit programs now, the smaller variants when a material first asks for one.
    if (!BuildLit(kPlain, kAllFeatures, error) ||
        !depth_.Build("depth", shaders::kMeshVertex, shaders::kDepthFragment, error))
        return false;
    std::string why;
    instancedBuilt_ = BuildLit(kInstanced, kAllFeatures, why) &&
                      depthInstanced_.Build("instanced depth", shaders::kMeshInstancedVertex, shaders::kDepthFragment, why);
    if (instancedBuilt_) glGenBuffers(1, &instanceBuffer_);
    // Without a buffer there is nowhere to put the matrices, so instancing counts as not built
    // even though its programs are.
    instancedBuilt_ = instancedBuilt_ && instanceBuffer_ != 0;
    if (!instancedBuilt_) Debug::LogWarning("Meshes are drawn one by one: the instanced programs did not build: " + why);
    why.clear();
    skinnedBuilt_ = BuildLit(kSkinned, kAllFeatures, why) &&
                    depthSkinned_.Build("skinned depth", shaders::kMeshSkinnedVertex, shaders::kDepthFragment, why);
    if (!skinnedBuilt_) Debug::LogWarning("Skinned meshes are drawn in their bind pose: their programs did not build: " + why);
    // The switch Group and DrawDepth go by. Draw lowers it for a moment while it groups
    // transparent items.
    instancing_ = instancedBuilt_;
    return true;
}

namespace {

using Tints = std::vector<std::pair<const Transform*, const OutlineHighlight*>>;

// What every drawn mesh takes from its renderer: material, layer, shadows, outline tint.
void FillItem(MeshItem& item, const Renderer& r, const Tints& tints) {
    item.id = r.GetInstanceID();
    item.material = r.sharedMaterial();
    // Items without a material share this one instance, made once, so they still compare equal in
    // SameDraw and can be instanced together.
    if (!item.material) {
        static const std::shared_ptr<Material> fallback = Material::Create("Standard");
        item.material = fallback;
    }
    item.transparent = IsTransparent(*item.material);
    item.castShadows = r.castShadows && !item.transparent;
    item.layer = r.gameObject()->layer();
    item.sortingOrder = r.sortingOrder;
    // An outline's surface tint reaches the renderers of its object and children;
    // the nearest one wins.
    for (const Transform* t = tints.empty() ? nullptr : r.transform(); t; t = t->parent()) {
        // The walk starts at the renderer's own object and goes up, stopping at the first match.
        // If one object has two outlines, the one listed first is taken.
        auto tint = std::find_if(tints.begin(), tints.end(), [t](const auto& e) { return e.first == t; });
        if (tint == tints.end()) continue;
        const OutlineHighlight* o = tint->second;
        item.overlay = {o->color.r, o->color.g, o->color.b, std::clamp(o->overlayIntensity, 0.0f, 1.0f)};
        break;
    }
}

// An item for a renderer's mesh where its object stands, its sphere grown by `grow`.
MeshItem ItemFor(const GlMesh& mesh, const Renderer& r, float grow, const Tints& tints) {
    MeshItem item;
    item.mesh = &mesh;
    item.model = ModelMatrix(*r.transform());
    // The inverse transpose keeps normals at right angles to a surface scaled unevenly: under a
    // scale of (2, 1, 1) a normal's x is halved, not doubled.
    item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    item.boundsCenter = glm::vec3(item.model * glm::vec4(mesh.center[0], mesh.center[1], mesh.center[2], 1.0f));
    // The longest of the model's three axes sets the scale of the sphere. For a scale of (1, 3, 2)
    // a mesh radius of 2 becomes 6, and 9 when grow is 1.5.
    const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                  glm::length(glm::vec3(item.model[2]))});
    item.boundsRadius = mesh.radius * scale * grow;
    FillItem(item, r, tints);
    return item;
}

}  // namespace

// Appends to `out` without clearing it, and adds nothing when there is no current world. Disabled
// renderers and those without a mesh are passed over. The depth and lights of an item are not
// filled in here, though Draw sorts by the one and picks light uniforms by the other.
void MeshPass::Collect(GlResources& res, std::vector<MeshItem>& out) {
    World* world = World::Current();
    if (!world) return;
    // The few objects whose outline tints their renderers, so that each renderer
    // looks among its parents for these alone.
    Tints tints;
    // Outlines of zero intensity are left out, so one on a child does not block the visible tint
    // of its parent.
    for (OutlineHighlight* o : world->FindObjectsOfType<OutlineHighlight>())
        if (o->enabled() && o->overlayIntensity > 0) tints.emplace_back(o->transform(), o);
    for (MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->meshRef().shared()) continue;
        const GlMesh* mesh = res.meshes.Get(filter->meshRef().shared());
        if (!mesh) continue;
        MeshItem item = ItemFor(*mesh, *r, 1.0f, tints);
        // Set in this loop alone; skinned items keep the defaults of source and renderer.
        item.source = filter->meshRef().shared().get();
        item.renderer = r;
        out.push_back(std::move(item));
    }
    // A figure's parts share one skeleton: its bones are found and placed once for all of them.
    std::vector<Transform*> bones;
    std::vector<glm::mat4> boneWorld;
    // The renderer whose skeleton `bones` and `boneWorld` hold at the moment.
    const SkinnedMeshRenderer* placed = nullptr;
    for (SkinnedMeshRenderer* r : world->FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (!r->enabled() || !r->meshRef().shared()) continue;
        const Mesh& source = *r->meshRef().shared();
        const GlMesh* mesh = res.meshes.Get(r->meshRef().shared());
        if (!mesh) continue;
        // Limbs reach past the bind pose's sphere as they swing.
        MeshItem item = ItemFor(*mesh, *r, 1.5f, tints);
        if (mesh->boneCount > 0) {
            // Root bone, parent and bone list must all match for the placed skeleton to be used
            // again. Only the last one is remembered, so figures met in the order A, B, A have A
            // placed twice.
            if (!placed || placed->rootBone != r->rootBone || placed->transform()->parent() != r->transform()->parent() ||
                placed->bones != r->bones) {
                r->FindBones(bones);
                // Entries of missing bones may keep a matrix from the skeleton before. That does
                // no harm, as the loop below makes the same null test before it reads one.
                boneWorld.resize(bones.size());
                for (size_t b = 0; b < bones.size(); ++b)
                    if (bones[b]) boneWorld[b] = ModelMatrix(*bones[b]);
                placed = r;
            }
            // Sized by the mesh's own bone count, not by the number of bones found, so that the
            // indices in its vertices stay within the array.
            item.bones.resize(static_cast<size_t>(mesh->boneCount));
            for (size_t b = 0; b < item.bones.size(); ++b) {
                // A missing bone holds its vertices where the renderer's object puts the bind pose.
                if (b >= bones.size() || !bones[b]) {
                    item.bones[b] = item.model;
                    continue;
                }
                glm::mat4 bind;
                // Copied as raw floats into glm's layout, so a bind pose must be stored column
                // after column. The source needs an entry for each bone index used here.
                std::copy(source.bindposes[b].begin(), source.bindposes[b].end(), &bind[0][0]);
                // Read right to left: the bind pose takes a vertex into the bone's space, then the
                // bone puts it in the world. The result already holds the placement, which is why
                // DrawRun sets no uModel for skinned items.
                item.bones[b] = boneWorld[b] * bind;
            }
        }
        out.push_back(std::move(item));
    }
}

namespace {

// Matches "Unlit" at the start of the name or right after a slash: "Custom/UnlitGlow" counts,
// "MyUnlit" does not.
bool Unlit(const Material& m) {
    const std::string& shader = m.shaderName();
    return shader.rfind("Unlit", 0) == 0 || Contains(shader, "/Unlit");
}

bool SunFacing(const Material& m) { return m.HasProperty("_SunFacing") && m.GetFloat("_SunFacing") > 0.5f; }

// The most probes the main texture is filtered with: 1 plain filtering.
float AnisotropyOf(const Material& m, const Texture2D& texture, GlResources& res) {
    const bool anisotropic = m.HasProperty("_Anisotropic") && m.GetFloat("_Anisotropic") > 0.5f;
    return anisotropic && texture.filterMode != FilterMode::Point ? res.textures.anisotropy() : 1.0f;
}

}  // namespace

// Picks the smallest feature set a material can be drawn with. It reads the same properties as
// SetMaterial, so a new effect there that lives behind a define must be asked for here too. Fog
// belongs to the view, and Draw adds its bit.
unsigned MeshPass::FeaturesOf(const Material& m, GlResources& res) {
    auto tex = m.textures().find("_MainTex");
    const Texture2D* texture = tex != m.textures().end() ? tex->second.texture.get() : nullptr;
    if (Unlit(m) || SunFacing(m) || m.HasProperty("_RimColor") || IsCutout(m) ||
        (texture && res.textures.HasStandIn(texture)))
        return kAllFeatures;
    return texture && AnisotropyOf(m, *texture, res) > 1.0f ? kAnisotropic : 0u;
}

// Writes the whole set of material uniforms each time, defaults included, because a program keeps
// the values of the material before it.
void MeshPass::SetMaterial(GlProgram& p, const Material& m, GlResources& res) {
    p.Set("uColor", LinearRgba(ColorOr(m, "_Color", Color::white())));
    auto tex = m.textures().find("_MainTex");
    // Draw leaves unit 1 active after binding the shadow map. Without this switch the main texture
    // would replace the shadow map there.
    glActiveTexture(GL_TEXTURE0);
    bool encoded = false;
    float anisotropy = 1;
    if (tex != m.textures().end() && tex->second.texture) {
        glBindTexture(GL_TEXTURE_2D, res.textures.Get(tex->second.texture));
        anisotropy = AnisotropyOf(m, *tex->second.texture, res);
        encoded = res.textures.HasStandIn(tex->second.texture.get());
        p.Set("uTexST", glm::vec4(tex->second.scale.x, tex->second.scale.y, tex->second.offset.x,
                                  tex->second.offset.y));
    } else {
        // Otherwise the texture of the material drawn before would show on this one.
        glBindTexture(GL_TEXTURE_2D, res.textures.white());
        p.Set("uTexST", glm::vec4(1, 1, 0, 0));
    }
    p.Set("uTexEncoded", encoded ? 1 : 0);
    p.Set("uAnisotropy", anisotropy);
    // 2 is sun-facing, 0 unlit, 1 lit. Sun-facing is tested first, so it wins on a material that
    // is also unlit.
    p.Set("uLit", SunFacing(m) ? 2 : Unlit(m) ? 0 : 1);
    glm::vec3 emission(0);
    if (m.IsKeywordEnabled("_EMISSION") || m.HasProperty("_EmissionColor")) emission = LinearRgb(m.GetColor("_EmissionColor"));
    p.Set("uEmission", emission);
    p.Set("uRim", m.HasProperty("_RimColor") ? LinearRgba(m.GetColor("_RimColor")) : glm::vec4(0));
    // The exponent runs from 2 at gloss 0 to 2048 at gloss 1; the default of 0.2 gives 2^3 = 8.
    float gloss = m.HasProperty("_Glossiness") ? std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f) : 0.2f;
    p.Set("uShininess", std::exp2(10.0f * gloss + 1.0f));
    // Without a colour of its own the highlight is a grey that grows with the square of the gloss:
    // 0.02 at 0.2 and 0.5 at 1, before LinearRgb converts it.
    glm::vec3 spec = LinearRgb(m.HasProperty("_SpecColor") ? glm::vec3(ToGlm(m.GetColor("_SpecColor")))
                                                          : glm::vec3(0.5f * gloss * gloss));
    p.Set("uSpecular", spec);
    float cutoff = 0;
    if (IsCutout(m))
        cutoff = m.HasProperty("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f;
    p.Set("uCutoff", cutoff);
}

void MeshPass::SetView(Lit& lit, const ViewContext& view) {
    // Marks this variant as holding the view of the current Draw. The next Draw raises draws_,
    // which makes the mark stale.
    lit.viewDrawn = draws_;
    GlProgram& p = lit.program;
    p.Use();
    p.Set("uViewProj", view.viewProj);
    p.Set("uCamPos", view.position);
    p.Set("uAmbient", view.ambient);
    // Turned round, since sunDirection is the way the light travels. It must not be zero, or
    // normalize gives NaN.
    p.Set("uSunToward", -glm::normalize(view.lights.sunDirection));
    // The light set may have changed since this program was last used, so the mask it remembers
    // proves nothing. Loading all the lights resets it to ~0u, and Draw then narrows the lights
    // for a run whose mask differs.
    SetLights(lit, view.lights, ~0u);
    p.Set("uShadowMatrix", view.lights.shadowMatrix);
    p.Set("uShadowStrength", view.lights.shadowStrength);
    // Texture units, as bound elsewhere: 0 by SetMaterial, 1 by Draw.
    p.Set("uTex", 0);
    p.Set("uShadowMap", 1);
    SetFogUniforms(p, view.fog);
}

// Packs the lights in `mask` to the front of the arrays, so the shader loops over just those. The
// shadow light's index must follow the packing: with mask 0b101 and shadowLight 2, lights 0 and 2
// land in slots 0 and 1 and uShadowLight becomes 1. It stays -1 when that light is masked out.
void MeshPass::SetLights(Lit& lit, const LightSet& set, std::uint32_t mask) {
    GlProgram& p = lit.program;
    glm::vec4 pos[kMaxLights], color[kMaxLights], spot[kMaxLights];
    int count = 0, shadow = -1;
    for (int i = 0; i < set.count; ++i) {
        if (!(mask & (1u << i))) continue;
        if (i == set.shadowLight) shadow = count;
        pos[count] = set.pos[i];
        color[count] = set.color[i];
        spot[count] = set.spot[i];
        ++count;
    }
    p.Set("uLightCount", count);
    p.SetArray("uLightPos", pos, count);
    p.SetArray("uLightColor", color, count);
    p.SetArray("uLightSpot", spot, count);
    p.Set("uShadowLight", shadow);
    lit.lights = mask;
}

// Turns items into runs_, each a single draw call, and uploads the matrices of runs longer than
// one. Meshes A B A A sort to A0 A2 A3 B1 and give a run of three A, then one B.
void MeshPass::Group(const std::vector<const MeshItem*>& items, bool meshOnly) {
    runs_.clear();
    instanceData_.clear();
    if (!instancing_) {
        // One run per item in the order given, which is what blending relies on. An offset of -1
        // marks a run without instance data.
        for (const MeshItem* item : items) runs_.push_back({item, 1, -1, item->lights});
        return;
    }
    sorted_.clear();
    // The index remembers the item's place in the incoming order, which the sort by likeness
    // destroys.
    for (size_t i = 0; i < items.size(); ++i) sorted_.emplace_back(items[i], i);
    // Stable, so each run keeps its members in the order they came.
    std::stable_sort(sorted_.begin(), sorted_.end(), [meshOnly](const auto& a, const auto& b) {
        return DrawBefore(*a.first, *b.first, meshOnly);
    });
    spans_.clear();
    for (size_t i = 0; i < sorted_.size();) {
        size_t j = i + 1;
        while (j < sorted_.size() && SameDraw(*sorted_[i].first, *sorted_[j].first, meshOnly)) ++j;
        spans_.emplace_back(i, j);
        i = j;
    }
    // Runs in the order of their first member: nearest first stays nearest first.
    std::sort(spans_.begin(), spans_.end(), [this](const auto& a, const auto& b) {
        // The sort above was stable, so the first member of a span has the lowest index in it.
        return sorted_[a.first].second < sorted_[b.first].second;
    });
    int instances = 0;
    for (const auto& [begin, end] : spans_) {
        Run run{sorted_[begin].first, static_cast<int>(end - begin), -1, 0};
        // In a lit pass the members have equal masks and this changes nothing; grouped by mesh
        // alone they may differ, and the run gets their union.
        for (size_t i = begin; i < end; ++i) run.lights |= sorted_[i].first->lights;
        if (run.count > 1) {
            // Counted in instances, not bytes: after a run of three the next starts at 3, which
            // BindInstances turns into byte 300.
            run.instanceOffset = instances;
            for (size_t i = begin; i < end; ++i) {
                const float* m = &sorted_[i].first->model[0][0];
                const float* n = &sorted_[i].first->normalMatrix[0][0];
                instanceData_.insert(instanceData_.end(), m, m + 16);
                instanceData_.insert(instanceData_.end(), n, n + 9);
            }
            instances += run.count;
        }
        runs_.push_back(run);
    }
    if (instanceData_.empty()) return;
    const size_t bytes = instanceData_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // At least doubles when it must grow, so a slowly growing scene does not resize each time:
    // from 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // A fresh store each time: the draws already queued keep reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Points attributes 4 to 10 of the mesh's vertex array at this run's matrices. That changes the
// array itself, so UnbindInstances must follow while it is still bound.
void MeshPass::BindInstances(const GlMesh& mesh, int offset) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The draw call takes no first instance, so the run's start is built into the attribute
    // pointers.
    const size_t base = static_cast<size_t>(offset) * static_cast<size_t>(kInstanceStride);
    auto attrib = [base](GLuint index, GLint size, size_t offsetFloats) {
        glEnableVertexAttribArray(index);
        // Records the buffer bound at this moment, so instanceBuffer_ has to be bound first;
        // unbinding it afterwards leaves the pointers intact.
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + offsetFloats * sizeof(float)));
        // Steps once per instance instead of once per vertex.
        glVertexAttribDivisor(index, 1);
    };
    // A matrix attribute takes one location per column: the model matrix 4 to 7, from float 0, and
    // the normal matrix 8 to 10, from float 16.
    for (GLuint c = 0; c < 4; ++c) attrib(4 + c, 4, c * 4);
    for (GLuint c = 0; c < 3; ++c) attrib(8 + c, 3, 16 + c * 3);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Acts on whichever vertex array is bound, so it must run before another one is.
void MeshPass::UnbindInstances() {
    // The mesh's array then reads as before for the one-by-one programs and the outlines.
    for (GLuint index = 4; index <= 10; ++index) glDisableVertexAttribArray(index);
}

// Draws the items lit and returns the number of draw calls, which instancing makes smaller than
// the number of items. The caller's list is left sorted. Framebuffer and viewport are the caller's
// to set.
int MeshPass::Draw(const ViewContext& view, GlResources& res, std::vector<const MeshItem*>& items,
                   bool transparent) {
    if (items.empty()) return 0;
    if (transparent) {
        // The sorting order outranks distance; within one order the farthest comes first.
        std::stable_sort(items.begin(), items.end(), [](const MeshItem* a, const MeshItem* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->depth > b->depth;
        });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5
        // + 0.5 * 0.5 = 0.75, where the colour factors would leave 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Still tested against depth but not written, so a see-through mesh does not cut away
        // others drawn after it.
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
    // Equal depth passes, so a surface whose exact depth is already in the buffer is still shaded.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    // See-through meshes blend in strict back-to-front order, so each is drawn alone.
    const bool wasInstancing = instancing_;
    // Lowered just for Group and put back at once, as DrawDepth reads the same switch.
    if (transparent) instancing_ = false;
    Group(items, false);
    instancing_ = wasInstancing;

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.lights.shadowTexture);
    // Each program takes the view the first time this draw uses it.
    ++draws_;
    const unsigned fog = view.fog.mode != 0 ? kFog : 0u;

    // Uniforms belong to a program and the bound texture to neither, so the
    // material is set again whenever either changes.
    const GlProgram* program = nullptr;
    const GlProgram* materialProgram = nullptr;
    const Material* current = nullptr;
    std::uint64_t currentVersion = 0;
    unsigned features = kAllFeatures;
    int calls = 0;
    for (const Run& run : runs_) {
        const MeshItem& item = *run.first;
        const bool skin = !item.bones.empty() && skinnedBuilt_;
        bool newMaterial = false;
        if (item.material.get() != current || item.material->version() != currentVersion) {
            current = item.material.get();
            currentVersion = current->version();
            features = FeaturesOf(*current, res) | fog;
            newMaterial = true;
        }
        // A run of several is never skinned, since SameDraw refuses bones, so the count can be
        // tested first. Without the skinned programs a figure falls to the plain kind and stands
        // in its bind pose.
        Lit& lit = LitFor(run.count > 1 ? kInstanced : skin ? kSkinned : kPlain, features);
        GlProgram& p = lit.program;
        // SetView makes the program current itself; otherwise Use is needed only when the program
        // changes.
        if (lit.viewDrawn != draws_)
            SetView(lit, view);
        else if (&p != program)
            p.Use();
        program = &p;
        if (newMaterial || &p != materialProgram) {
            materialProgram = &p;
            SetMaterial(p, *current, res);
        }
        p.Set("uOverlay", item.overlay);
        if (run.lights != lit.lights) SetLights(lit, view.lights, run.lights);
        DrawRun(p, run, true);
        ++calls;
    }
    glBindVertexArray(0);
    // Clearing depth obeys this mask too: left off after a transparent pass, the next depth clear
    // would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

// Issues one run. `p` must be current and of the kind that fits the run, so the tests here must
// stay the same as those by which Draw and DrawDepth choose it. `normals` is false for the depth
// programs, which are given no normal matrix.
void MeshPass::DrawRun(GlProgram& p, const Run& run, bool normals) {
    const MeshItem& item = *run.first;
    if (run.count > 1) {
        BindInstances(*item.mesh, run.instanceOffset);
        glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, run.count);
        UnbindInstances();
        return;
    }
    if (!item.bones.empty() && skinnedBuilt_) {
        p.SetArray("uBones", item.bones.data(), static_cast<int>(item.bones.size()));
    } else {
        p.Set("uModel", item.model);
        if (normals) p.Set("uNormalMat", item.normalMatrix);
    }
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Lays down depth alone, for a shadow map or, with `forShadows` false, for the faces a camera
// sees. The caller binds and clears the target. It replaces the runs of an earlier Group and
// returns the number of draw calls.
int MeshPass::DrawDepth(const glm::mat4& viewProj, const std::vector<const MeshItem*>& casters, bool forShadows) {
    if (casters.empty()) return 0;
    // Depth alone keeps the nearest whatever the order, so the mesh alone makes draws alike.
    Group(casters, true);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    if (forShadows) {
        glDisable(GL_CULL_FACE);  // planes and quads have one side but still cast
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth back a little, more on steep slopes, so a lit surface does not
        // shadow itself.
        glPolygonOffset(2.0f, 4.0f);
    } else {
        // The same culling as in Draw, so depth comes from the same faces that are shaded later.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
    }
    // Gives each usable program the view up front, so the loop over the runs merely switches
    // between them.
    for (GlProgram* p : {&depthInstanced_, &depthSkinned_, &depth_}) {
        if (p == &depthInstanced_ && !instancing_) continue;
        if (p == &depthSkinned_ && !skinnedBuilt_) continue;
        p->Use();
        p->Set("uViewProj", viewProj);
        p->Set("uTexST", glm::vec4(1, 1, 0, 0));
    }
    // Starts at null although a program is already current, so the first run selects its own.
    const GlProgram* program = nullptr;
    int calls = 0;
    for (const Run& run : runs_) {
        GlProgram& p = run.count > 1                                   ? depthInstanced_
                       : !run.first->bones.empty() && skinnedBuilt_ ? depthSkinned_
                                                                    : depth_;
        if (&p != program) {
            p.Use();
            program = &p;
        }
        DrawRun(p, run, false);
        ++calls;
    }
    glBindVertexArray(0);
    // Harmless when it was never enabled. Culling stays off after a shadow pass, and Draw turns it
    // on for itself.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return calls;
}

}  // namespace hw::gl
