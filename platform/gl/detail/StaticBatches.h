#pragma once
// Inside the renderer only: opaque meshes that stay where they are, merged by
// material into a few large meshes in world space, so the hundreds of still
// parts of a house or a street cost a few draws instead of one each.
//
// Whether a mesh stays is judged from what it does, not from what it says: a
// renderer joins only once it has been seen unchanged (the same place, mesh,
// material, tint, layer and shadow casting) for kSettleFrames frames, and
// never if it or a parent has a rigidbody, an animator or an animation, if its
// mesh is skinned, or if its transform mirrors it. One that changes, goes or is disabled after joining
// leaves: its batch is built again without it, and it never joins again. So a
// door that opens, a plate that is knocked off or a highlighted object costs
// one rebuild of its batch, and is drawn alone from then on.
//
// Batches are split by a grid of kCell metres, so cameras still cull them, the
// shadow map still redraws only the squares that changed, and each batch is
// shaded with the few lights that reach its cell.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/detail/MeshPass.h"

namespace hw {
class Material;
class Mesh;
}  // namespace hw

namespace hw::gl {

struct GlResources;

class StaticBatches {
public:
    static constexpr int kSettleFrames = 60;
    static constexpr float kCell = 8.0f;

    // Replaces the members of every batch among `items` with the batch itself
    // (an item whose `merged` is set). Off, `items` is left as collected.
    void Apply(GlResources& res, std::vector<MeshItem>& items);
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }

    int batchCount() const;
    // Renderers drawn through a batch in the last Apply.
    int memberCount() const { return lastMembers_; }

private:
    struct Key {
        const Material* material = nullptr;
        int layer = 0;
        bool castShadows = true;
        int cx = 0, cy = 0, cz = 0;
        bool operator==(const Key&) const = default;
    };
    struct Track {
        const GlMesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        const Material* material = nullptr;
        std::uint64_t materialVersion = 0;
        glm::vec4 overlay{0};
        int layer = 0;
        bool castShadows = true;
        int still = 0;
        bool never = false;
        int batch = -1;
        long seen = 0;
    };
    struct Batch {
        Key key;
        std::shared_ptr<Material> material;
        std::vector<ObjectId> members;
        std::shared_ptr<Mesh> mesh;
        const GlMesh* gl = nullptr;
        ObjectId id = 0;
        bool dirty = true;
    };

    void Leave(Track& t);
    void Build(GlResources& res, Batch& b, const std::unordered_map<ObjectId, size_t>& index,
               const std::vector<MeshItem>& items);

    bool enabled_ = true;
    long frame_ = 0;
    ObjectId nextId_ = ObjectId(1) << 62;  // far above any object's
    int lastMembers_ = 0;
    std::unordered_map<ObjectId, Track> tracks_;
    std::vector<Batch> batches_;
    std::unordered_map<ObjectId, size_t> index_;
    std::vector<MeshItem> kept_;
};

}  // namespace hw::gl
