/*
 * Turns sprites, lines and particles into world-space triangles and draws them blended over what
 * is already in the picture. Collect refills one shared vertex list for a view and cuts it into
 * items, each a run of vertices with one texture, blend mode and sort key; Draw then sorts the
 * items, uploads the list and issues one draw call per item. Build must have succeeded before
 * Draw, and Collect must run first with the same view, because line and particle corners are
 * already turned towards that camera.
 */
#include "platform/gl/detail/BillboardPass.h"

#include "platform/gl/GlApi.h"

#include <algorithm>

#include "platform/gl/detail/GlShaders.h"
#include "platform/gl/detail/GlTextureCache.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace hw::gl {

namespace {

// No material, or one without the property, gives white, which leaves the colour it is multiplied
// with unchanged.
glm::vec4 MaterialColor(const Material* m) {
    if (!m || !m->HasProperty("_Color")) return glm::vec4(1);
    return ToGlm(m->GetColor("_Color"));
}

std::shared_ptr<const Texture2D> MaterialTexture(const Material* m) {
    if (!m) return nullptr;
    auto it = m->textures().find("_MainTex");
    return it == m->textures().end() ? nullptr : it->second.texture;
}

// Measured along the view direction, not as straight distance, so points on a plane facing the
// camera sort as equal.
float Depth(const ViewContext& v, glm::vec3 p) { return glm::dot(p - v.position, v.forward); }

}  // namespace

// Needs the GL context still current; names that were never made are skipped.
BillboardPass::~BillboardPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

// The buffer must be bound before the attribute pointers are set, since the vertex array records
// the buffer bound at that moment. Each vertex is position at float 0, texture coordinates at 3
// and colour at 5, the order Vertex is filled in. Storage is left to Draw.
bool BillboardPass::Build(std::string& error) {
    if (!program_.Build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment, error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Opens an item at the current end of the vertex list. Everything appended until End belongs to
// it, so the pairs must not nest. The start is kept as an index, which stays good when the vector
// reallocates.
void BillboardPass::Begin(unsigned texture, bool additive, int sortingOrder, float depth, bool encoded) {
    Item it;
    it.texture = texture;
    it.encoded = encoded;
    it.additive = additive;
    it.sortingOrder = sortingOrder;
    it.depth = depth;
    it.first = vertices_.size();
    items_.push_back(it);
}

// Drops an item that got no vertices, so Draw issues no empty call.
void BillboardPass::End() {
    Item& it = items_.back();
    it.count = vertices_.size() - it.first;
    if (it.count == 0) items_.pop_back();
}

// Writes six vertices, two triangles sharing the lower-left to upper-right diagonal, as there is
// no index buffer. Corners in another order would twist the picture.
void BillboardPass::Quad(const glm::vec3 c[4], float u0, float v0, float u1, float v1, glm::vec4 col) {
    // c: lower-left, upper-left, upper-right, lower-right.
    const Vertex ll{c[0].x, c[0].y, c[0].z, u0, v0, col.r, col.g, col.b, col.a};
    const Vertex ul{c[1].x, c[1].y, c[1].z, u0, v1, col.r, col.g, col.b, col.a};
    const Vertex ur{c[2].x, c[2].y, c[2].z, u1, v1, col.r, col.g, col.b, col.a};
    const Vertex lr{c[3].x, c[3].y, c[3].z, u1, v0, col.r, col.g, col.b, col.a};
    vertices_.insert(vertices_.end(), {ll, ul, ur, ll, ur, lr});
}

void BillboardPass::Collect(const ViewContext& view, GlResources& res) {
    // Emptied before the early return, so a view without a world or camera draws nothing left over
    // from the last one.
    vertices_.clear();
    items_.clear();
    World* world = World::Current();
    if (!world || !view.camera) return;
    const Camera& cam = *view.camera;

    for (SpriteRenderer* s : world->FindObjectsOfType<SpriteRenderer>()) {
        if (!s->enabled() || !s->sprite() || !cam.DrawsLayer(s->gameObject()->layer())) continue;
        const Sprite& sp = *s->sprite();
        glm::mat4 m = ModelMatrix(*s->transform());
        Vector2 size = sp.size();
        Vector2 pivot = sp.pivot();
        // The pivot is a fraction of the size and lands on the object's origin: width 2 with pivot
        // 0.25 spans -0.5 to 1.5.
        float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        glm::vec3 c[4] = {glm::vec3(m * glm::vec4(x0, y0, 0, 1)), glm::vec3(m * glm::vec4(x0, y1, 0, 1)),
                          glm::vec3(m * glm::vec4(x1, y1, 0, 1)), glm::vec3(m * glm::vec4(x1, y0, 0, 1))};
        Rect uv = sp.uvRect();
        float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
        // Flipping swaps texture coordinates, not corners, so the quad keeps its place even with
        // an off-centre pivot.
        if (s->flipX) std::swap(u0, u1);
        if (s->flipY) std::swap(v0, v1);
        auto mat = s->sharedMaterial();
        glm::vec4 color = ToGlm(s->color) * MaterialColor(mat.get());
        Begin(res.textures.Get(sp.sharedTexture()), false, s->sortingOrder, Depth(view, glm::vec3(m[3])),
              res.textures.HasStandIn(sp.sharedTexture().get()));
        Quad(c, u0, v0, u1, v1, color);
        End();
    }

    for (LineRenderer* l : world->FindObjectsOfType<LineRenderer>()) {
        if (!l->enabled() || l->positionCount() < 2 || !cam.DrawsLayer(l->gameObject()->layer())) continue;
        std::vector<Vector3> pts = l->WorldPositions();
        // Closing the loop repeats the first point: 4 points become n = 5, with t at 0, 0.25, 0.5,
        // 0.75 and 1.
        if (l->loop) pts.push_back(pts.front());
        auto mat = l->sharedMaterial();
        glm::vec4 tint = MaterialColor(mat.get());
        const size_t n = pts.size();
        std::vector<glm::vec3> left(n), right(n);
        std::vector<glm::vec4> colors(n);
        glm::vec3 mid(0);
        for (size_t i = 0; i < n; ++i) {
            glm::vec3 p = ToGlm(pts[i]);
            mid += p;
            // The direction at an inner point runs from its previous to its next neighbour; an end
            // point uses its single neighbour.
            glm::vec3 a = ToGlm(pts[i > 0 ? i - 1 : i]);
            glm::vec3 b = ToGlm(pts[i + 1 < n ? i + 1 : i]);
            glm::vec3 tangent = b - a;
            // Coinciding points give no direction, and normalizing a zero vector would spread NaN
            // into the corners.
            if (glm::dot(tangent, tangent) < 1e-12f) tangent = view.right;
            // Perpendicular to both the line and the ray to the camera, so the ribbon shows its
            // flat side. It vanishes where the line points straight at the camera, hence the
            // fallback to the view's up.
            glm::vec3 side = glm::cross(glm::normalize(tangent), view.position - p);
            if (glm::dot(side, side) < 1e-12f) side = view.up;
            // Goes by point number, not length: the middle of three points has t = 0.5 wherever it
            // lies. At least two points are certain here, so n - 1 is not zero.
            float t = static_cast<float>(i) / static_cast<float>(n - 1);
            side = glm::normalize(side) * (l->WidthAt(t) * 0.5f);
            left[i] = p - side;
            right[i] = p + side;
            colors[i] = ToGlm(Color::Lerp(l->startColor, l->endColor, t)) * tint;
        }
        // The whole line sorts as one item by the average of its points.
        mid /= static_cast<float>(n);
        auto texture = MaterialTexture(mat.get());
        Begin(res.textures.Get(texture), false, l->sortingOrder, Depth(view, mid), res.textures.HasStandIn(texture.get()));
        for (size_t i = 0; i + 1 < n; ++i) {
            float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
            float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            auto vtx = [](glm::vec3 p, float u, float v, glm::vec4 c) {
                return Vertex{p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
            };
            Vertex a = vtx(left[i], t0, 0, colors[i]), b = vtx(right[i], t0, 1, colors[i]);
            Vertex c = vtx(right[i + 1], t1, 1, colors[i + 1]), d = vtx(left[i + 1], t1, 0, colors[i + 1]);
            // Neighbouring segments reuse the same left and right corners, so the ribbon has no
            // gaps at its joints.
            vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        }
        End();
    }

    for (ParticleSystem* ps : world->FindObjectsOfType<ParticleSystem>()) {
        if (!ps->enabled() || ps->particles().empty() || !cam.DrawsLayer(ps->gameObject()->layer())) continue;
        const Transform* t = ps->transform();
        const bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
        glm::vec3 origin = ToGlm(t->position());
        glm::quat rot = ToGlm(t->rotation());
        const Material* mat = ps->material.get();
        auto tex = MaterialTexture(mat);
        unsigned glTex = tex ? res.textures.Get(tex) : res.textures.particle();
        bool additive = mat && (mat->shaderName().find("Additive") != std::string::npos);
        glm::vec4 tint = MaterialColor(mat);
        // One item per system, sorted by its transform's position with sorting order 0; the
        // particles inside keep their list order.
        Begin(glTex, additive, 0, Depth(view, origin), res.textures.HasStandIn(tex.get()));
        for (const Particle& p : ps->particles()) {
            // Local particles follow the object's rotation and position, but its scale is not
            // applied.
            glm::vec3 pos = local ? origin + rot * ToGlm(p.position) : ToGlm(p.position);
            glm::vec3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
            glm::vec3 c[4] = {pos - r - u, pos - r + u, pos + r + u, pos + r - u};
            Quad(c, 0, 0, 1, 1, ToGlm(p.color) * tint);
        }
        End();
    }
}

// Box around the corners of the last Collect, in world space. When nothing was collected it
// returns false and leaves lo and hi untouched.
bool BillboardPass::Bounds(glm::vec3& lo, glm::vec3& hi) const {
    if (vertices_.empty()) return false;
    lo = hi = glm::vec3(vertices_[0].x, vertices_[0].y, vertices_[0].z);
    for (const Vertex& v : vertices_) {
        lo = glm::min(lo, glm::vec3(v.x, v.y, v.z));
        hi = glm::max(hi, glm::vec3(v.x, v.y, v.z));
    }
    return true;
}

void BillboardPass::Draw(const ViewContext& view) {
    if (items_.empty()) return;
    // Lower sorting order first, then farthest first: (order 0, depth 5), (0, 9), (1, 20) draw as
    // depths 9, 5, 20. Stable, so ties keep the collected order instead of flickering. Only the
    // items move; their indices still point at the right vertices.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // Reserves twice the need, so a slowly growing scene does not reallocate every frame. The old
    // contents are lost, which is fine as the whole list is uploaded next.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    program_.Use();
    program_.Set("uViewProj", view.viewProj);
    program_.Set("uCamPos", view.position);
    program_.Set("uTex", 0);
    SetFogUniforms(program_, view.fog);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Still tested against the depth of opaque meshes, but not written, so a see-through quad
    // cannot hide one drawn after it.
    glDepthMask(GL_FALSE);
    // Quads can be seen from behind or mirrored by a negative scale, so both faces must draw.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    // Additive items add light to what is there. The others blend alpha with its own factors so
    // coverage builds up: 0.5 over 0.5 gives 0.75, where the colour factors would give 0.5.
    for (const Item& it : items_) {
        if (it.additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, it.texture);
        program_.Set("uTexEncoded", it.encoded ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(it.first), static_cast<GLsizei>(it.count));
    }
    // Depth writes must come back on, since clearing the depth buffer obeys this mask too. Culling
    // stays disabled.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace hw::gl
