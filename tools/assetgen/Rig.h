#pragma once
// What the figure and the cat share: a skeleton of joints at their bind
// positions (no rotation), skinning of body pieces to it, and clips sampled
// from a pose function into rotation keys for every joint.
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "Model.h"

namespace hw::assetgen {

struct Bone {
    std::string name;
    int parent = -1;
    glm::vec3 at{0.0f};  // the joint, in the model's space at bind
};

struct Skeleton {
    std::vector<Bone> bones;
    int Add(std::string name, int parent, glm::vec3 at);
    int Find(const std::string& name) const;  // -1 when there is none
};

// Every vertex follows one bone.
void SkinRigid(Mesh& mesh, int bone);

// Every vertex follows the chain of `bones` (each running from its joint to
// the next one's, the last to `end`), blended between two neighbours within
// `blend` of the joint between them, so the piece bends smoothly there.
void SkinAlong(Mesh& mesh, const Skeleton& skeleton, const std::vector<int>& bones, glm::vec3 end,
               float blend);

// A pose: Euler degrees (the game's order) for each bone, by bone index.
using Pose = std::vector<glm::vec3>;
// Fills the pose at `t`, 0..1 through the clip.
using PoseAt = std::function<void(float t, Pose& pose)>;

struct ClipRecipe {
    const char* name;
    float seconds;
    int keys;  // intervals; a loop's last key repeats its first
    bool loop;
    PoseAt pose;
};

// Adds the skeleton's joint nodes under the root, one skinned mesh node
// holding `pieces` (one primitive each) and the clips.
void AddRig(Model& model, const Skeleton& skeleton, std::vector<Primitive> pieces,
            const std::vector<ClipRecipe>& clips);

// Turned pieces the bodies are made of, standing on the origin along +Y.
Mesh Ball(float radius, int segments = 16);
Mesh Limb(const std::vector<glm::vec2>& profile, int segments = 12);

// A smooth step from a at 0 to b at 1.
float Ease(float a, float b, float t);
// A value eased from key to key of (time 0..1, value) pairs in time order.
float Keyed(float t, std::initializer_list<std::pair<float, float>> keys);

}  // namespace hw::assetgen
