/*
 * Builds rigged models: bones go into a Skeleton, body pieces are skinned to them, and AddRig puts
 * both into a Model with its clips. A bone's index ties it all together, as skinning writes it
 * into the mesh's joints, a Pose is read by it, and AddRig fills the skin's joints and each clip's
 * channels in that same order. So the skeleton must be complete before AddRig runs, and its bones
 * must not be reordered after skinning.
 */
#include "Rig.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Shapes.h"

namespace hw::assetgen {

// The parent has to be added before its children, because AddRig looks up the parent's node while
// it is still filling the list.
int Skeleton::Add(std::string name, int parent, glm::vec3 at) {
    bones.push_back({std::move(name), parent, at});
    return static_cast<int>(bones.size()) - 1;
}

int Skeleton::Find(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Sized from the positions, so call it once the mesh has all its vertices. The index is stored in
// 8 bits and must lie in 0..255.
void SkinRigid(Mesh& mesh, int bone) {
    mesh.joints.assign(mesh.positions.size(), glm::u8vec4(static_cast<std::uint8_t>(bone), 0, 0, 0));
    mesh.weights.assign(mesh.positions.size(), glm::vec4(1, 0, 0, 0));
}

// Measures each vertex's distance along the chain, then weights it by how far that is from the
// nearest inner joint. Keep `blend` above zero, as it is a divisor, and within half the distance
// between inner joints, or weights jump where the nearest joint changes.
void SkinAlong(Mesh& mesh, const Skeleton& skeleton, const std::vector<int>& bones, glm::vec3 end,
               float blend) {
    std::vector<glm::vec3> points;
    for (int b : bones) points.push_back(skeleton.bones[static_cast<std::size_t>(b)].at);
    points.push_back(end);
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + glm::length(points[i] - points[i - 1]));

    mesh.joints.clear();
    mesh.weights.clear();
    for (glm::vec3 p : mesh.positions) {
        // How far along the chain the vertex lies: at its nearest segment.
        float best = 1e9f, s = 0.0f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 d = points[i + 1] - points[i];
            // The clamp holds vertices beyond a segment to its ends. Neighbouring points must
            // differ, or this divides by zero.
            const float t = std::clamp(glm::dot(p - points[i], d) / glm::dot(d, d), 0.0f, 1.0f);
            const float dist = glm::length(p - (points[i] + d * t));
            if (dist < best - 1e-6f) {
                best = dist;
                s = along[i] + t * (along[i + 1] - along[i]);
            }
        }
        // The nearest joint between two bones of the chain, and the blend across it.
        std::size_t joint = 1;
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            if (std::abs(s - along[i]) < std::abs(s - along[joint])) joint = i;
        // A lone bone has no inner joint, and `bones[joint]` below would be out of range.
        if (bones.size() == 1) {
            mesh.joints.emplace_back(bones[0], 0, 0, 0);
            mesh.weights.emplace_back(1, 0, 0, 0);
            continue;
        }
        // With a joint at 0.4 and blend 0.1, s = 0.35 gives 0.25, eased to about 0.16; s = 0.4
        // gives an even half.
        const float w = Ease(0, 1, std::clamp((s - along[joint] + blend) / (2 * blend), 0.0f, 1.0f));
        const auto before = static_cast<std::uint8_t>(bones[joint - 1]);
        const auto after = static_cast<std::uint8_t>(bones[joint]);
        if (w <= 0.0f) mesh.joints.emplace_back(before, 0, 0, 0), mesh.weights.emplace_back(1, 0, 0, 0);
        else if (w >= 1.0f) mesh.joints.emplace_back(after, 0, 0, 0), mesh.weights.emplace_back(1, 0, 0, 0);
        else mesh.joints.emplace_back(before, after, 0, 0), mesh.weights.emplace_back(1 - w, w, 0, 0);
    }
}

// Node 0 must already exist, since root bones and the body are attached to it.
void AddRig(Model& model, const Skeleton& skeleton, std::vector<Primitive> pieces,
            const std::vector<ClipRecipe>& clips) {
    Skin skin;
    skin.name = model.name + "_skeleton";
    for (const Bone& b : skeleton.bones) {
        Node node;
        node.name = b.name;
        const glm::vec3 parentAt =
            b.parent < 0 ? glm::vec3(0.0f) : skeleton.bones[static_cast<std::size_t>(b.parent)].at;
        // Bind poses carry no rotation, so the local offset is a plain difference and the inverse
        // bind below a plain translation.
        node.translation = b.at - parentAt;
        const int parentNode = b.parent < 0 ? 0 : skin.joints[static_cast<std::size_t>(b.parent)];
        skin.joints.push_back(model.AddNode(std::move(node), parentNode));
        skin.inverseBind.push_back(glm::translate(glm::mat4(1.0f), -b.at));
    }
    model.skins.push_back(std::move(skin));

    MeshGroup body;
    body.name = model.name + "_body";
    body.primitives = std::move(pieces);
    model.meshes.push_back(std::move(body));
    Node holder;
    holder.name = model.name + "_body";
    holder.mesh = static_cast<int>(model.meshes.size()) - 1;
    holder.skin = static_cast<int>(model.skins.size()) - 1;
    model.AddNode(std::move(holder), 0);

    const auto& joints = model.skins.back().joints;
    for (const ClipRecipe& r : clips) {
        Clip clip;
        clip.name = r.name;
        clip.loop = r.loop;
        clip.channels.resize(skeleton.bones.size());
        for (std::size_t b = 0; b < joints.size(); ++b) clip.channels[b].node = joints[b];
        Pose pose(skeleton.bones.size());
        // Takes keys + 1 samples: 4 keys give t = 0, 0.25, 0.5, 0.75 and 1. `keys` must be at
        // least 1.
        for (int k = 0; k <= r.keys; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(r.keys);
            clip.times.push_back(r.seconds * t);
            // Cleared for every key, so a pose function need only set the bones it moves.
            std::fill(pose.begin(), pose.end(), glm::vec3(0.0f));
            r.pose(r.loop && k == r.keys ? 0.0f : t, pose);
            for (std::size_t b = 0; b < pose.size(); ++b) clip.channels[b].rotations.push_back(Euler(pose[b]));
        }
        model.clips.push_back(std::move(clip));
    }
}

// A half circle from the bottom pole to the top, centred on the origin. At least 4 rows keeps each
// turn within 45 degrees, under the 60 degree crease.
Mesh Ball(float radius, int segments) {
    std::vector<glm::vec2> arc;
    const int rows = std::max(4, segments / 2);
    for (int i = 0; i <= rows; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rows);
        arc.emplace_back(radius * std::sin(a), -radius * std::cos(a));
    }
    return Turned(arc, segments, 60.0f);
}

Mesh Limb(const std::vector<glm::vec2>& profile, int segments) {
    return Turned(profile, segments, 60.0f);
}

// `t` is not clamped, so callers keep it in 0..1.
float Ease(float a, float b, float t) {
    const float s = t * t * (3 - 2 * t);
    return a + (b - a) * s;
}

float Keyed(float t, std::initializer_list<std::pair<float, float>> keys) {
    const std::pair<float, float>* prev = keys.begin();
    for (const auto& key : keys) {
        if (t <= key.first) {
            // True only at the first key, where `prev` is the key itself: times before it hold its
            // value, and the division below never meets a zero span.
            if (key.first <= prev->first) return key.second;
            return Ease(prev->second, key.second, (t - prev->first) / (key.first - prev->first));
        }
        prev = &key;
    }
    // Past the last key its value holds. The list must not be empty.
    return prev->second;
}

}  // namespace hw::assetgen
