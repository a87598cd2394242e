/*
 * Turns a finished Model into the bytes of a binary glTF file. WriteGlb copies materials, meshes,
 * nodes, skins and clips in their own order, so the indices between them carry over unchanged.
 * Geometry, skin matrices and clip keys go through one Writer, which appends them to a single
 * buffer and returns the accessor index to refer to them by. On the way, positions, normals,
 * rotations and matrices are mirrored in X; these must stay in step, or skinned meshes would come
 * apart from their bones.
 */
#include "GltfWriter.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sstream>

namespace hw::assetgen {
namespace {

// The game's frame is glTF's with X mirrored.
glm::vec3 Mirror(glm::vec3 v) { return {0.0f - v.x, v.y, v.z}; }  // never -0
// Mirroring in X keeps a turn about X and reverses turns about Y and Z. The constructor takes w
// first.
glm::quat Mirror(glm::quat q) { return {q.w, q.x, -q.y, -q.z}; }
// The mirror is its own inverse, so applying it on both sides restates the transform in the other
// frame.
glm::mat4 Mirror(const glm::mat4& m) {
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    return s * m * s;
}

std::vector<double> Doubles(glm::vec3 v) { return {v.x, v.y, v.z}; }

// Appends to the model it is given and keeps no data itself. Accessor always writes to buffer 0,
// which the constructor adds, so a model should get one Writer, made before its buffers are used.
class Writer {
public:
    explicit Writer(tinygltf::Model& out) : out_(out) { out_.buffers.emplace_back(); }

    // One tightly packed buffer view per accessor, each 4-byte aligned.
    template <class T>
    int Accessor(const std::vector<T>& data, int componentType, int type, int components,
                 int target, bool bounds) {
        auto& bytes = out_.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = data.size() * sizeof(T);
        view.target = target;
        const auto* raw = reinterpret_cast<const unsigned char*>(data.data());
        bytes.insert(bytes.end(), raw, raw + view.byteLength);
        // Pads after the view's length is set, so the padding isn't counted: three 16-bit indices
        // take 6 bytes, and the next view starts 8 bytes on.
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        out_.bufferViews.push_back(view);

        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(out_.bufferViews.size()) - 1;
        a.byteOffset = 0;
        a.componentType = componentType;
        a.type = type;
        a.count = data.size();  // one element per item, whatever its type
        // Bounds reads the bytes as floats, so `bounds` may be set for float data only.
        if (bounds) Bounds(raw, a.count, components, a);
        out_.accessors.push_back(a);
        return static_cast<int>(out_.accessors.size()) - 1;
    }

    // Holds key times, which are neither vertex data nor indices, hence the target of 0. glTF
    // requires their minimum and maximum, as it does for positions.
    int Floats(const std::vector<float>& v, bool bounds) {
        return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 1, 0, bounds);
    }
    int Vec2s(const std::vector<glm::vec2>& v) {
        return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 2,
                        TINYGLTF_TARGET_ARRAY_BUFFER, false);
    }
    int Vec3s(const std::vector<glm::vec3>& v, bool bounds) {
        return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3,
                        TINYGLTF_TARGET_ARRAY_BUFFER, bounds);
    }
    int Vec4s(const std::vector<glm::vec4>& v, int target) {
        return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 4, target, false);
    }
    // glm and glTF both store matrices by column, so the bytes are copied as they are.
    int Matrices(const std::vector<glm::mat4>& v) {
        return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 16, 0, false);
    }
    int Joints(const std::vector<glm::u8vec4>& v) {
        return Accessor(v, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 4,
                        TINYGLTF_TARGET_ARRAY_BUFFER, false);
    }
    int Indices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
        const int target = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;
        // At 65535 vertices the highest index is 65534, which keeps 65535 free: glTF reserves it
        // as the restart value. One vertex more and the indices take 32 bits.
        if (vertexCount <= std::numeric_limits<std::uint16_t>::max()) {
            const std::vector<std::uint16_t> small(indices.begin(), indices.end());
            return Accessor(small, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                            1, target, false);
        }
        return Accessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, 1,
                        target, false);
    }

private:
    static void Bounds(const unsigned char* raw, std::size_t count, int components,
                       tinygltf::Accessor& a) {
        const auto n = static_cast<std::size_t>(components);
        a.minValues.assign(n, std::numeric_limits<double>::max());
        a.maxValues.assign(n, std::numeric_limits<double>::lowest());
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t c = 0; c < n; ++c) {
                float x = 0;
                // Copies the bytes out because `raw` is a plain byte pointer. Elements are tightly
                // packed, so component c of item i is float number i * n + c.
                std::memcpy(&x, raw + (i * n + c) * sizeof(float), sizeof(float));
                a.minValues[c] = std::min(a.minValues[c], static_cast<double>(x));
                a.maxValues[c] = std::max(a.maxValues[c], static_cast<double>(x));
            }
    }

    tinygltf::Model& out_;
};

tinygltf::Primitive WritePrimitive(Writer& w, const Primitive& p) {
    const Mesh& m = p.mesh;
    std::vector<glm::vec3> positions(m.positions.size()), normals(m.normals.size());
    std::transform(m.positions.begin(), m.positions.end(), positions.begin(),
                   [](glm::vec3 v) { return Mirror(v); });
    std::transform(m.normals.begin(), m.normals.end(), normals.begin(),
                   [](glm::vec3 v) { return Mirror(v); });
    // Mirroring turns the triangles inside out: wind them back.
    std::vector<std::uint32_t> indices = m.indices;
    // Swapping two corners reverses a triangle, so (0, 1, 2) becomes (0, 2, 1) and its front faces
    // outwards again.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);

    tinygltf::Primitive out;
    out.mode = TINYGLTF_MODE_TRIANGLES;
    out.material = p.material;
    out.attributes["POSITION"] = w.Vec3s(positions, true);
    out.attributes["NORMAL"] = w.Vec3s(normals, false);
    out.attributes["TEXCOORD_0"] = w.Vec2s(m.uvs);
    // A mesh without joints is a rigid one and gets no skin attributes. Joint numbers count within
    // the skin's joint list, not among the nodes.
    if (!m.joints.empty()) {
        out.attributes["JOINTS_0"] = w.Joints(m.joints);
        out.attributes["WEIGHTS_0"] = w.Vec4s(m.weights, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    out.indices = w.Indices(indices, m.positions.size());
    return out;
}

void WriteClip(Writer& w, const Clip& clip, tinygltf::Model& out) {
    tinygltf::Animation anim;
    anim.name = clip.name;
    tinygltf::Value::Object extras;
    // glTF animations have no loop flag of their own, so it travels in the extras for the loader
    // to read.
    extras["loop"] = tinygltf::Value(clip.loop);
    anim.extras = tinygltf::Value(extras);
    // The channels share one set of times, so each must have as many rotations as the clip has
    // times.
    const int input = w.Floats(clip.times, true);
    for (const Channel& c : clip.channels) {
        std::vector<glm::vec4> keys;
        for (glm::quat q : c.rotations) {
            const glm::quat m = Mirror(q);
            // glTF stores x, y, z, w, unlike glm's constructor order.
            keys.emplace_back(m.x, m.y, m.z, m.w);
        }
        tinygltf::AnimationSampler sampler;
        sampler.input = input;
        sampler.output = w.Vec4s(keys, 0);
        sampler.interpolation = "LINEAR";
        anim.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = static_cast<int>(anim.samplers.size()) - 1;
        channel.target_node = c.node;
        channel.target_path = "rotation";
        anim.channels.push_back(channel);
    }
    out.animations.push_back(std::move(anim));
}

}  // namespace

// Returns an empty string and sets `error` on failure; on success `error` is left as it was.
std::string WriteGlb(const Model& model, std::string& error) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "hw_modelgen";
    Writer w(out);

    for (const Material& m : model.materials) {
        tinygltf::Material mat;
        mat.name = m.name;
        mat.pbrMetallicRoughness.baseColorFactor = {m.color[0], m.color[1], m.color[2], m.color[3]};
        mat.pbrMetallicRoughness.metallicFactor = m.metallic;
        mat.pbrMetallicRoughness.roughnessFactor = m.roughness;
        if (m.glow != std::array<double, 3>{0, 0, 0}) mat.emissiveFactor = {m.glow[0], m.glow[1], m.glow[2]};
        out.materials.push_back(mat);
    }
    for (const MeshGroup& g : model.meshes) {
        tinygltf::Mesh mesh;
        mesh.name = g.name;
        for (const Primitive& p : g.primitives) mesh.primitives.push_back(WritePrimitive(w, p));
        out.meshes.push_back(std::move(mesh));
    }
    for (const Node& n : model.nodes) {
        tinygltf::Node node;
        node.name = n.name;
        node.mesh = n.mesh;
        node.skin = n.skin;
        node.children = n.children;
        // A transform part at its default is left out, since glTF assumes the same value when it
        // is absent.
        if (n.translation != glm::vec3(0.0f)) node.translation = Doubles(Mirror(n.translation));
        if (n.rotation != glm::quat(1, 0, 0, 0)) {
            const glm::quat q = Mirror(n.rotation);
            node.rotation = {q.x, q.y, q.z, q.w};
        }
        // Scale is not mirrored: a factor along an axis is the same in both directions.
        if (n.scale != glm::vec3(1.0f)) node.scale = Doubles(n.scale);
        out.nodes.push_back(std::move(node));
    }
    for (const Skin& s : model.skins) {
        tinygltf::Skin skin;
        skin.name = s.name;
        skin.joints = s.joints;
        // A skin needs at least one joint here, and the first should be the root of the others.
        skin.skeleton = s.joints.front();
        std::vector<glm::mat4> ibm;
        // Vertices and nodes are mirrored, so the inverse bind matrices have to be as well, or the
        // rest pose would be distorted.
        for (const glm::mat4& m : s.inverseBind) ibm.push_back(Mirror(m));
        skin.inverseBindMatrices = w.Matrices(ibm);
        out.skins.push_back(std::move(skin));
    }
    for (const Clip& c : model.clips) WriteClip(w, c, out);
    out.buffers[0].name = model.name;

    tinygltf::Scene scene;
    scene.name = model.name;
    // Node 0 is the scene's single root, so a node that doesn't descend from it would not be
    // shown.
    scene.nodes = {0};
    out.scenes.push_back(scene);
    out.defaultScene = 0;

    std::ostringstream bytes;
    tinygltf::TinyGLTF gltf;
    // The last two arguments turn off pretty printing and choose the binary form.
    if (!gltf.WriteGltfSceneToStream(&out, bytes, false, true)) {
        error = "tinygltf could not write the model";
        return {};
    }
    return bytes.str();
}

}  // namespace hw::assetgen
