/*
 * Merges meshes that have stayed unchanged into larger world-space meshes, and puts those in place
 * of their members in the item list. Apply counts a call as a frame: it updates a Track per item,
 * assigns settled ones to a Batch by material, layer, shadow casting and grid cell, drops those
 * that left, rebuilds dirty batches, and then rewrites the list. A Track holds its batch as an
 * index into batches_, so batches are not removed one by one; an emptied one stays without a mesh.
 */
#include "platform/gl/detail/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/GlMeshCache.h"
#include "platform/objects/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace hw::gl {

namespace {

// A resting body or a paused animation may start moving later, so having one on the object or
// above it rules the mesh out even while it is still.
bool MayMove(const MeshRenderer& r) {
    const SceneObject* o = r.gameObject();
    return o->GetComponentInParent<Rigidbody>() || o->GetComponentInParent<Animator>() ||
           o->GetComponentInParent<Animation>();
}

int CellOf(float v) {
    // floor, not truncation, so that the cells on both sides of zero stay separate: x = 3 gives
    // cell 0, x = -3 gives cell -1.
    const float c = std::floor(v / StaticBatches::kCell);
    // Far-off or broken places share the edge cells rather than overflow.
    return static_cast<int>(std::clamp(std::isfinite(c) ? c : 0.0f, -1.0e6f, 1.0e6f));
}

}  // namespace

void StaticBatches::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Cleared together because tracks index into batches. Turned on again, renderers begin their
    // settling count from zero.
    tracks_.clear();
    batches_.clear();
}

int StaticBatches::batchCount() const {
    return static_cast<int>(std::count_if(batches_.begin(), batches_.end(), [](const Batch& b) { return b.gl; }));
}

// Detaches the track and marks the batch; the id stays in the member list until Apply filters it
// out before the rebuild.
void StaticBatches::Leave(Track& t) {
    if (t.batch >= 0) batches_[static_cast<size_t>(t.batch)].dirty = true;
    t.batch = -1;
}

void StaticBatches::Apply(GlResources& res, std::vector<MeshItem>& items) {
    lastMembers_ = 0;
    if (!enabled_) return;
    ++frame_;
    index_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const MeshItem& item = items[i];
        index_[item.id] = i;
        auto [it, fresh] = tracks_.try_emplace(item.id);
        Track& t = it->second;
        t.seen = frame_;
        const Material* material = item.material.get();
        if (fresh) {
            // Judged once, on first sight. A determinant below zero means a mirrored transform,
            // which would turn the triangles' winding around once baked into the vertices.
            t.never = item.transparent || !item.source || !item.renderer || !item.source->IsValid() ||
                      !item.source->boneWeights.empty() ||
                      item.mesh->boneCount > 0 || MayMove(*item.renderer) ||
                      glm::determinant(glm::mat3(item.model)) <= 0;
        } else if (t.mesh != item.mesh || t.model != item.model || t.material != material ||
                   t.materialVersion != material->version() || t.overlay != item.overlay ||
                   t.layer != item.layer || t.castShadows != item.castShadows) {
            // A single change is enough, even before the mesh has settled.
            t.never = true;
            Leave(t);
        } else {
            // The first sighting leaves this at 0, so a mesh joins on its 61st unchanged frame in
            // a row.
            ++t.still;
        }
        t.mesh = item.mesh;
        t.model = item.model;
        t.material = material;
        t.materialVersion = material->version();
        t.overlay = item.overlay;
        t.layer = item.layer;
        t.castShadows = item.castShadows;
        if (t.never || t.batch >= 0 || t.still < kSettleFrames) continue;
        // Settled: into the batch of its material and cell.
        Key key{material, item.layer, item.castShadows, CellOf(item.boundsCenter.x), CellOf(item.boundsCenter.y),
                CellOf(item.boundsCenter.z)};
        auto b = std::find_if(batches_.begin(), batches_.end(), [&key](const Batch& x) { return x.key == key; });
        if (b == batches_.end()) {
            batches_.push_back({});
            b = batches_.end() - 1;
            b->key = key;
            // Holding the material keeps its address from being reused by another one while the
            // key compares by pointer.
            b->material = item.material;
        }
        b->members.push_back(item.id);
        b->dirty = true;
        t.batch = static_cast<int>(b - batches_.begin());
    }
    // Renderers gone or disabled leave too.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen == frame_) {
            ++it;
            continue;
        }
        Leave(it->second);
        it = tracks_.erase(it);
    }
    for (size_t bi = 0; bi < batches_.size(); ++bi) {
        Batch& b = batches_[bi];
        if (!b.dirty) continue;
        // Runs after the departures above, so a member whose track is gone or no longer points
        // here is dropped before merging.
        std::erase_if(b.members, [&](ObjectId id) {
            auto t = tracks_.find(id);
            return t == tracks_.end() || t->second.batch != static_cast<int>(bi);
        });
        Build(res, b, index_, items);
    }

    // Members out, batches in. A batch that failed to build leaves its members drawn alone.
    kept_.clear();
    for (MeshItem& item : items) {
        auto t = tracks_.find(item.id);
        if (t != tracks_.end() && t->second.batch >= 0 && batches_[static_cast<size_t>(t->second.batch)].gl) {
            ++lastMembers_;
            continue;
        }
        // Items are moved away from here on, so the rebuilds that read them had to come first.
        kept_.push_back(std::move(item));
    }
    for (const Batch& b : batches_) {
        if (!b.gl) continue;
        // The vertices are already in world space, so no model matrix is set.
        MeshItem item;
        item.id = b.id;
        item.mesh = b.gl;
        item.material = b.material;
        item.castShadows = b.key.castShadows;
        item.layer = b.key.layer;
        item.boundsCenter = {b.gl->center[0], b.gl->center[1], b.gl->center[2]};
        item.boundsRadius = b.gl->radius;
        item.merged = true;
        kept_.push_back(std::move(item));
    }
    items.swap(kept_);
}

void StaticBatches::Build(GlResources& res, Batch& b, const std::unordered_map<ObjectId, size_t>& index,
                          const std::vector<MeshItem>& items) {
    // Cleared before the work, so a failed build is not tried again until the membership changes.
    b.dirty = false;
    b.gl = nullptr;
    b.mesh.reset();
    if (b.members.size() < 2) return;  // alone it is drawn as it was, and may still share an instanced draw
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "static batch of " + b.material->name();
    for (ObjectId id : b.members) {
        auto at = index.find(id);
        if (at == index.end()) continue;
        const MeshItem& item = items[at->second];
        const Mesh& src = *item.source;
        if (!src.IsValid()) continue;
        // Indices are shifted past the vertices already merged: after a 24-vertex mesh, index 5 of
        // the next becomes 29.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (size_t v = 0; v < src.vertices.size(); ++v) {
            const glm::vec4 p = item.model * glm::vec4(src.vertices[v].x, src.vertices[v].y, src.vertices[v].z, 1.0f);
            // Not normalised: the shader normalises what the normal matrix gives, as for the mesh alone.
            const glm::vec3 n = item.normalMatrix * glm::vec3(src.normals[v].x, src.normals[v].y, src.normals[v].z);
            mesh->vertices.push_back({p.x, p.y, p.z});
            mesh->normals.push_back({n.x, n.y, n.z});
            mesh->uv.push_back(src.uv[v]);
        }
        for (std::uint32_t i : src.triangles) mesh->triangles.push_back(base + i);
    }
    if (mesh->triangles.empty()) return;
    b.gl = res.meshes.Get(mesh);
    if (!b.gl) return;
    // Once uploaded, nothing reads the merged copy again: only its address keeps the
    // upload alive in the cache, so its arrays are given back.
    mesh->vertices = {};
    mesh->normals = {};
    mesh->uv = {};
    mesh->triangles = {};
    b.mesh = std::move(mesh);
    // A new name for a new mesh, so the shadow map redraws where it lies.
    b.id = nextId_++;
}

}  // namespace hw::gl
