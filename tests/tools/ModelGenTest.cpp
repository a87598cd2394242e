// The model generator: the .glb files the build made, read back as a loader
// would, the poses their clips give, and the tool's refusals.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "ToolRun.h"

namespace {

using hwtools::ReadRecipes;
using hwtools::ScratchTest;
namespace fs = std::filesystem;

// Checks the built models by decoding them and measuring the result. Most tests take their models
// from the recipe file or a table, load each with Load, turn accessors into flat float arrays with
// Read, and use Globals to place nodes, either at rest or in a clip's pose from PoseAtKey. The
// last two tests run the generator itself in a scratch folder, once to compare its output with the
// files under kModels and once per bad recipe. The build must therefore have filled kModels before
// these tests run.
const fs::path kModels = fs::path(HW_GENERATED_ASSETS_DIR) / "models";

// Errors and warnings are joined into one string, so a caller can demand a silent load and not
// just a successful one; a load with warnings still returns true.
bool Load(const std::string& name, tinygltf::Model& model, std::string& problems) {
    tinygltf::TinyGLTF gltf;
    std::string err, warn;
    const bool ok = gltf.LoadBinaryFromFile(&model, &err, &warn, (kModels / (name + ".glb")).string());
    problems = err + warn;
    return ok;
}

// An accessor's values as floats (or its integers widened), checking that
// the accessor lies inside its view and the view inside its buffer.
std::vector<float> Read(const tinygltf::Model& m, int index) {
    // The lookups use at(), so a missing reference, which tinygltf holds as -1 and the cast turns
    // into a huge index, throws instead of reading outside the array.
    const auto& a = m.accessors.at(static_cast<std::size_t>(index));
    const auto& v = m.bufferViews.at(static_cast<std::size_t>(a.bufferView));
    const auto& b = m.buffers.at(static_cast<std::size_t>(v.buffer));
    // tinygltf answers -1 for an unknown type. Clamping it to 0 before the cast keeps the
    // component count from becoming enormous, and the result is then simply empty.
    const auto n = static_cast<std::size_t>(std::max(0, tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type))));
    const auto size = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType)));
    // A stride of 0 means the elements are tightly packed, so a three-float vector advances by 3 *
    // 4 = 12 bytes.
    const std::size_t stride = v.byteStride ? v.byteStride : n * size;
    // The last element needs only its own bytes, not a whole stride. Ten packed three-float
    // vectors end at 9 * 12 + 12 = 120 bytes past the accessor's offset.
    EXPECT_LE(a.byteOffset + (a.count - 1) * stride + n * size, v.byteLength) << "accessor " << index;
    EXPECT_LE(v.byteOffset + v.byteLength, b.data.size()) << "accessor " << index;
    std::vector<float> out;
    for (std::size_t i = 0; i < a.count; ++i)
        for (std::size_t c = 0; c < n; ++c) {
            const unsigned char* p = b.data.data() + v.byteOffset + a.byteOffset + i * stride + c * size;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                    float f = 0;
                    // Copying the bytes avoids reading a float through a pointer that may be
                    // misaligned for it.
                    std::memcpy(&f, p, 4);
                    out.push_back(f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(*p); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s = 0;
                    std::memcpy(&s, p, 2);
                    out.push_back(s);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t u = 0;
                    std::memcpy(&u, p, 4);
                    // A float holds whole numbers exactly up to 16777216, so indices compare
                    // correctly only while they stay within that.
                    out.push_back(static_cast<float>(u));
                    break;
                }
                // Nothing is pushed for an unsupported component, so the returned array is also
                // shorter than the accessor's count suggests.
                default: ADD_FAILURE() << "component type " << a.componentType;
            }
        }
    return out;
}

// Names come from the recipes in their listed order, so a model added there is covered by the
// tests that loop over this list without any change here.
std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    const auto recipes = ReadRecipes("models.json");
    for (const auto& m : recipes["models"]) names.push_back(m["name"]);
    return names;
}

glm::quat NodeRotation(const tinygltf::Node& n) {
    // glTF stores a rotation as x, y, z, w while this glm constructor takes w first, hence index 3
    // leading. A node without a rotation gets the identity.
    return n.rotation.empty() ? glm::quat(1, 0, 0, 0)
                              : glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                          static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
}

// Every node's transform in the model's space, with `rotations` (by node)
// standing in for the nodes' own, as a clip would set them.
std::vector<glm::mat4> Globals(const tinygltf::Model& m, const std::map<int, glm::quat>& rotations = {}) {
    // Nodes that the first scene does not reach keep the identity matrix they start with here.
    std::vector<glm::mat4> out(m.nodes.size(), glm::mat4(1.0f));
    // A lambda cannot name itself, so it receives itself as the first argument. The explicit void
    // return type lets it call itself before its body is complete.
    auto visit = [&](auto&& self, int i, const glm::mat4& parent) -> void {
        const auto& n = m.nodes[static_cast<std::size_t>(i)];
        glm::vec3 t(0.0f), s(1.0f);
        // tinygltf leaves the vector empty when the file gives no translation or scale, so the
        // defaults of 0 and 1 stand.
        for (int k = 0; k < 3 && !n.translation.empty(); ++k) t[k] = static_cast<float>(n.translation[static_cast<std::size_t>(k)]);
        for (int k = 0; k < 3 && !n.scale.empty(); ++k) s[k] = static_cast<float>(n.scale[static_cast<std::size_t>(k)]);
        const auto found = rotations.find(i);
        // A rotation from the pose replaces the node's own and is not multiplied onto it, while
        // translation and scale still come from the node.
        const glm::quat r = found == rotations.end() ? NodeRotation(n) : found->second;
        // Read from the right: scale, rotate, move, then apply the parent. With no rotation or
        // scale, a child 0.5 above a parent at height 1 ends at height 1.5. The result must be
        // stored before the children are visited, since they build on it.
        out[static_cast<std::size_t>(i)] = parent * glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) *
                                           glm::scale(glm::mat4(1.0f), s);
        for (int c : n.children) self(self, c, out[static_cast<std::size_t>(i)]);
    };
    for (int root : m.scenes.at(0).nodes) visit(visit, root, glm::mat4(1.0f));
    return out;
}

int NodeNamed(const tinygltf::Model& m, const std::string& name) {
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name) return static_cast<int>(i);
    // The first match wins, and callers must check for -1 before using the result as an index.
    return -1;
}

// The rotations a clip gives its nodes at key `k`.
std::map<int, glm::quat> PoseAtKey(const tinygltf::Model& m, const tinygltf::Animation& clip, std::size_t k) {
    std::map<int, glm::quat> pose;
    for (const auto& c : clip.channels) {
        // Each key holds four floats, so key 2 occupies elements 8 to 11 with w at 11. The
        // channels are taken to be rotations, and k must be below the key count of every channel
        // because these reads are not range checked.
        const auto q = Read(m, clip.samplers[static_cast<std::size_t>(c.sampler)].output);
        pose[c.target_node] = glm::quat(q[k * 4 + 3], q[k * 4], q[k * 4 + 1], q[k * 4 + 2]);
    }
    return pose;
}

TEST(GeneratedModels, ReadBackWithoutErrorAndTheirAccessorsAgreeWithTheirData) {
    const auto names = ModelNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        tinygltf::Model m;
        std::string problems;
        ASSERT_TRUE(Load(name, m, problems)) << problems;
        // Load can succeed with warnings, so the text is checked separately from its result.
        EXPECT_EQ(problems, "");
        EXPECT_EQ(m.asset.version, "2.0");
        ASSERT_EQ(m.scenes.size(), 1u);
        EXPECT_EQ(m.nodes.at(0).name, name);
        for (const auto& n : m.nodes) EXPECT_FALSE(n.name.empty());
        for (const auto& mat : m.materials) {
            EXPECT_FALSE(mat.name.empty());
            EXPECT_EQ(mat.pbrMetallicRoughness.baseColorFactor.size(), 4u);
        }
        for (const auto& mesh : m.meshes)
            for (const auto& p : mesh.primitives) {
                SCOPED_TRACE(mesh.name);
                EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
                // tinygltf marks a primitive without a material with -1.
                EXPECT_GE(p.material, 0);
                const int positions = p.attributes.at("POSITION");
                const std::size_t count = m.accessors[static_cast<std::size_t>(positions)].count;
                // All vertex attributes share one index, so each must have exactly one entry per
                // position. A missing attribute makes at() throw.
                for (const char* attr : {"NORMAL", "TEXCOORD_0"})
                    EXPECT_EQ(m.accessors.at(static_cast<std::size_t>(p.attributes.at(attr))).count, count) << attr;
                const auto xyz = Read(m, positions);
                const auto& a = m.accessors[static_cast<std::size_t>(positions)];
                ASSERT_EQ(a.minValues.size(), 3u);
                for (std::size_t c = 0; c < 3; ++c) {
                    // The bounds are recomputed one axis at a time; for y the loop reads elements
                    // 1, 4, 7 and so on.
                    float lo = 1e9f, hi = -1e9f;
                    for (std::size_t i = c; i < xyz.size(); i += 3) lo = std::min(lo, xyz[i]), hi = std::max(hi, xyz[i]);
                    // Exact equality works because widening a float to double loses nothing. The
                    // declared bounds must therefore match the stored floats, not a more precise
                    // value from before rounding.
                    EXPECT_EQ(a.minValues[c], static_cast<double>(lo));
                    EXPECT_EQ(a.maxValues[c], static_cast<double>(hi));
                }
                const auto normals = Read(m, p.attributes.at("NORMAL"));
                // An assertion is used here so that one bad normal ends the test instead of
                // reporting thousands of vertices.
                for (std::size_t i = 0; i < normals.size(); i += 3)
                    ASSERT_NEAR(glm::length(glm::vec3(normals[i], normals[i + 1], normals[i + 2])), 1.0f, 1e-3f);
                const auto indices = Read(m, p.indices);
                ASSERT_FALSE(indices.empty());
                EXPECT_EQ(indices.size() % 3, 0u);
                // The largest index must stay below the vertex count: with 24 vertices, 23 is the
                // highest allowed.
                EXPECT_LT(*std::max_element(indices.begin(), indices.end()), static_cast<float>(count));
            }
    }
}

// A model takes the place of a template's primitives: it must fill the same
// box about the same origin (in the game's frame, where X is glTF's mirrored),
// so colliders and placements stay as they are.
TEST(GeneratedModels, FillTheBoxOfTheTemplateTheyReplace) {
    // The corners are given in the game's frame, and slack is how far each of the six faces may
    // stray from them.
    struct Case {
        const char* model;
        glm::vec3 lo, hi;
        float slack;
    };
    // The boxes also fix where the origin sits. The plate's is at its centre, the chair's is on
    // the floor beneath it, and the door's lies beside its edge, with x running from 0.01 to 0.99.
    const Case kCases[] = {
        {"plate", {-0.13f, -0.012f, -0.13f}, {0.13f, 0.012f, 0.13f}, 0.003f},
        {"bowl", {-0.11f, -0.05f, -0.11f}, {0.11f, 0.05f, 0.11f}, 0.003f},
        {"vase", {-0.065f, -0.15f, -0.065f}, {0.065f, 0.15f, 0.065f}, 0.003f},
        {"flower_pot", {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}, 0.003f},
        {"teapot", {-0.1f, -0.085f, -0.1f}, {0.1f, 0.085f, 0.1f}, 0.02f},
        {"chair", {-0.225f, 0, -0.225f}, {0.225f, 0.99f, 0.225f}, 0.01f},
        {"dining_table", {-0.8f, 0, -0.5f}, {0.8f, 0.75f, 0.5f}, 0.01f},
        {"sofa", {-1.1f, 0, -0.46f}, {1.1f, 0.98f, 0.45f}, 0.02f},
        {"bookshelf", {-0.6f, 0, -0.175f}, {0.6f, 1.8f, 0.175f}, 0.01f},
        {"wardrobe", {-0.73f, 0, -0.31f}, {0.73f, 1.855f, 0.33f}, 0.01f},
        {"fridge", {-0.375f, 0, -0.35f}, {0.375f, 1.8f, 0.385f}, 0.01f},
        {"door", {0.01f, 0.01f, -0.09f}, {0.99f, 2.39f, 0.09f}, 0.035f},
        {"ceiling_lamp", {-0.16f, -0.56f, -0.16f}, {0.16f, 0, 0.16f}, 0.01f},
        {"granny", {-0.365f, 0, -0.25f}, {0.365f, 1.735f, 0.25f}, 0.06f},
        {"townsperson_ben", {-0.38f, 0, -0.19f}, {0.38f, 1.95f, 0.2f}, 0.05f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.model);
        tinygltf::Model m;
        std::string problems;
        ASSERT_TRUE(Load(c.model, m, problems)) << problems;
        const auto globals = Globals(m);
        // The box starts inside out, so the first vertex sets both corners. A model without any
        // vertices would keep these values and fail the comparison.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < m.nodes.size(); ++i) {
            if (m.nodes[i].mesh < 0) continue;
            // A skinned mesh stands where its skeleton puts it, which at bind is the model's space.
            const glm::mat4 place = m.nodes[i].skin >= 0 ? glm::mat4(1.0f) : globals[i];
            for (const auto& p : m.meshes[static_cast<std::size_t>(m.nodes[i].mesh)].primitives) {
                const auto xyz = Read(m, p.attributes.at("POSITION"));
                for (std::size_t v = 0; v < xyz.size(); v += 3) {
                    glm::vec3 at(place * glm::vec4(xyz[v], xyz[v + 1], xyz[v + 2], 1));
                    // The door shows why this matters, as its box is not symmetric in x:
                    // unmirrored, it would run from -0.99 to -0.01. The flip comes after the node
                    // transform, because the nodes are in glTF's frame.
                    at.x = -at.x;
                    lo = glm::min(lo, at);
                    hi = glm::max(hi, at);
                }
            }
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.lo[k], c.slack) << "axis " << k;
            EXPECT_NEAR(hi[k], c.hi[k], c.slack) << "axis " << k;
        }
    }
}

// Each joint's inverse bind matrix undoes where the node tree puts the joint;
// every vertex hangs on joints of its skin with weights that add up to one.
TEST(GeneratedModels, SkinsAreConsistentWithTheirSkeletons) {
    // Counted over all models, so the check at the end fails if the loops below found hardly any
    // skins to examine.
    int skins = 0;
    for (const auto& name : ModelNames()) {
        SCOPED_TRACE(name);
        tinygltf::Model m;
        std::string problems;
        ASSERT_TRUE(Load(name, m, problems)) << problems;
        const auto globals = Globals(m);
        for (std::size_t s = 0; s < m.skins.size(); ++s) {
            ++skins;
            const auto& skin = m.skins[s];
            ASSERT_FALSE(skin.joints.empty());
            const auto ibm = Read(m, skin.inverseBindMatrices);
            ASSERT_EQ(ibm.size(), skin.joints.size() * 16);
            for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                glm::mat4 inverse;
                // Both glTF and glm store matrices column by column, so the sixteen floats can be
                // copied without transposing.
                std::memcpy(&inverse[0][0], &ibm[j * 16], sizeof(glm::mat4));
                // For an unrotated joint at height 1.2, the inverse must move points by -1.2 for
                // the product to be the identity.
                const glm::mat4 product = globals[static_cast<std::size_t>(skin.joints[j])] * inverse;
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r)
                        ASSERT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-4f) << m.nodes[static_cast<std::size_t>(skin.joints[j])].name;
            }
            for (const auto& node : m.nodes) {
                // Joint numbers on vertices are positions in this skin's joint list, not node
                // numbers, so only meshes bound to this skin can be checked against it.
                if (node.skin != static_cast<int>(s)) continue;
                for (const auto& p : m.meshes.at(static_cast<std::size_t>(node.mesh)).primitives) {
                    const auto joints = Read(m, p.attributes.at("JOINTS_0"));
                    const auto weights = Read(m, p.attributes.at("WEIGHTS_0"));
                    ASSERT_EQ(joints.size(), weights.size());
                    // Each vertex has four joint slots, and its weights must total one over all
                    // four, for instance 0.7, 0.3, 0 and 0.
                    for (std::size_t v = 0; v < joints.size(); v += 4) {
                        float sum = 0;
                        for (std::size_t k = v; k < v + 4; ++k) {
                            sum += weights[k];
                            // A slot with zero weight has no effect on the vertex, so its joint
                            // number is not checked.
                            if (weights[k] > 0) {
                                ASSERT_LT(joints[k], static_cast<float>(skin.joints.size()));
                            }
                        }
                        ASSERT_NEAR(sum, 1.0f, 1e-5f);
                    }
                }
            }
        }
    }
    EXPECT_GE(skins, 2);  // the figures and the cat
}

// The kind of recipe decides which clips must exist, and the comparison covers their order as well
// as their names. A model that is neither a figure nor a cat must have none.
TEST(GeneratedModels, ClipsTargetTheirNodesWithKeysInOrder) {
    const auto recipes = ReadRecipes("models.json");
    for (const auto& recipe : recipes["models"]) {
        const std::string name = recipe["name"];
        SCOPED_TRACE(name);
        tinygltf::Model m;
        std::string problems;
        ASSERT_TRUE(Load(name, m, problems)) << problems;
        std::vector<std::string> clips;
        for (const auto& a : m.animations) clips.push_back(a.name);
        if (recipe.contains("figure"))
            EXPECT_EQ(clips, (std::vector<std::string>{"idle", "walk", "run", "talk", "strike"}));
        else if (recipe.contains("cat"))
            EXPECT_EQ(clips, (std::vector<std::string>{"idle", "walk", "run", "swat"}));
        else
            EXPECT_TRUE(clips.empty());
        for (const auto& a : m.animations) {
            SCOPED_TRACE(a.name);
            ASSERT_FALSE(a.channels.empty());
            // The loop flag travels in the clip's extras. Only strike and swat are expected to
            // play once.
            const bool loop = a.extras.Get("loop").Get<bool>();
            EXPECT_EQ(loop, a.name != "strike" && a.name != "swat");
            for (const auto& c : a.channels) {
                ASSERT_GE(c.target_node, 0);
                ASSERT_LT(c.target_node, static_cast<int>(m.nodes.size()));
                EXPECT_EQ(c.target_path, "rotation");
                const auto& sampler = a.samplers.at(static_cast<std::size_t>(c.sampler));
                const auto times = Read(m, sampler.input);
                const auto keys = Read(m, sampler.output);
                ASSERT_GE(times.size(), 2u);
                EXPECT_EQ(times.front(), 0.0f);
                // Times must rise strictly, since two equal times would leave an interval of zero
                // length to interpolate across.
                for (std::size_t i = 1; i < times.size(); ++i) ASSERT_GT(times[i], times[i - 1]);
                ASSERT_EQ(keys.size(), times.size() * 4);
                // A loop ends where it began, so it plays on without a jump.
                if (loop) {
                    // With nine keys there are 36 floats, so elements 0 to 3 are compared with 32
                    // to 35. The match is exact and includes signs, so a negated quaternion fails
                    // even though it describes the same rotation.
                    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(keys[k], keys[keys.size() - 4 + k]);
                }
            }
        }
    }
}

// The shaded normal of a mesh's topmost surface straight above (x, z): the
// vertex normals blended across the triangle found there.
bool TopNormal(const std::vector<float>& xyz, const std::vector<float>& normals,
               const std::vector<float>& indices, float x, float z, glm::vec3& normal) {
    // This start value doubles as the mark for nothing found. The function then returns false and
    // leaves normal untouched.
    float top = -1e9f;
    // Read returns indices as floats, so they are cast back before use; each vertex takes three
    // consecutive elements.
    auto at = [&](float i) { return glm::vec3(xyz[static_cast<std::size_t>(i) * 3], xyz[static_cast<std::size_t>(i) * 3 + 1], xyz[static_cast<std::size_t>(i) * 3 + 2]); };
    auto nor = [&](float i) { return glm::vec3(normals[static_cast<std::size_t>(i) * 3], normals[static_cast<std::size_t>(i) * 3 + 1], normals[static_cast<std::size_t>(i) * 3 + 2]); };
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3 a = at(indices[t]), b = at(indices[t + 1]), c = at(indices[t + 2]);
        // This is twice the signed area of the triangle seen from above. It is near zero for a
        // vertical or collapsed triangle, which must be skipped to avoid dividing by it.
        const float den = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::abs(den) < 1e-12f) continue;
        // The weights say how much each corner counts at the point. With corners at (0, 0), (1, 0)
        // and (0, 1) in x and z and the point at (0.25, 0.25), den is 1, u is 0.5, and v and w are
        // 0.25 each.
        const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / den;
        const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / den;
        const float w = 1 - u - v;
        // A negative weight puts the point outside the triangle. Points exactly on an edge have a
        // zero weight and still count.
        if (u < 0 || v < 0 || w < 0) continue;
        const float y = u * a.y + v * b.y + w * c.y;
        // Keeping only a higher hit lets the upper face win over the underside, whatever order the
        // triangles come in.
        if (y <= top) continue;
        top = y;
        // A blend of differing unit normals is shorter than one, so it is brought back to unit
        // length for the angle measurements made on it.
        normal = glm::normalize(u * nor(indices[t]) + v * nor(indices[t + 1]) + w * nor(indices[t + 2]));
    }
    return top > -1e9f;
}

// A plate reads as a plate when light falls differently on its tilted rim
// than on its flat well.
TEST(GeneratedModels, APlatesRimIsTiltedAndItsWellFacesUp) {
    tinygltf::Model m;
    std::string problems;
    ASSERT_TRUE(Load("plate", m, problems)) << problems;
    const auto& p = m.meshes.at(0).primitives.at(0);
    const auto xyz = Read(m, p.attributes.at("POSITION"));
    const auto normals = Read(m, p.attributes.at("NORMAL"));
    const auto indices = Read(m, p.indices);
    // Eight directions 0.8 radians apart run from 0 to 5.6, covering most of the circle, so a flaw
    // on one side of the plate is likely to be met.
    for (int i = 0; i < 8; ++i) {
        const glm::vec2 dir(std::cos(0.8f * static_cast<float>(i)), std::sin(0.8f * static_cast<float>(i)));
        SCOPED_TRACE(i);
        glm::vec3 well, rim;
        // The samples lie 0.04 and 0.11 from the centre, both inside the plate's outer radius of
        // about 0.13.
        ASSERT_TRUE(TopNormal(xyz, normals, indices, 0.04f * dir.x, 0.04f * dir.y, well));
        ASSERT_TRUE(TopNormal(xyz, normals, indices, 0.11f * dir.x, 0.11f * dir.y, rim));
        // A y of 0.999 allows a tilt of about 2.6 degrees from straight up.
        EXPECT_GT(well.y, 0.999f);
        // Rounding can push a unit normal's y slightly above 1, where acos would give a NaN, so it
        // is capped first.
        const float tilt = glm::degrees(std::acos(std::min(1.0f, rim.y)));
        EXPECT_GT(tilt, 8.0f);
        EXPECT_LT(tilt, 45.0f);
        // A negative product means the normal's horizontal part points back to the centre, as it
        // does on a surface that rises outwards.
        EXPECT_LT(glm::dot(glm::vec2(rim.x, rim.z), dir), 0.0f) << "the rim leans to the middle";
    }
}

// The walk starts at the passing pose and is at mid-stride a quarter of the
// way through (and again three quarters through, the other foot ahead).
TEST(GeneratedModels, AWalkingFiguresFeetAreApartAtMidStrideAndTogetherWhenPassing) {
    const auto recipes = ReadRecipes("models.json");
    for (const auto& recipe : recipes["models"]) {
        if (!recipe.contains("figure")) continue;
        const std::string name = recipe["name"];
        SCOPED_TRACE(name);
        const float height = recipe["figure"]["height"];
        tinygltf::Model m;
        std::string problems;
        ASSERT_TRUE(Load(name, m, problems)) << problems;
        const auto walk = std::find_if(m.animations.begin(), m.animations.end(), [](const auto& a) { return a.name == "walk"; });
        ASSERT_NE(walk, m.animations.end());
        // The key count comes from the first sampler and is then used for the whole clip, so every
        // channel must have at least that many keys.
        const std::size_t keys = Read(m, walk->samplers.at(0).input).size();
        // The intervals must divide by four for the quarter points to land on keys. Nine keys give
        // eight intervals, so keys 0, 2, 4 and 6 are examined.
        ASSERT_EQ((keys - 1) % 4, 0u);
        const int left = NodeNamed(m, "foot_l"), right = NodeNamed(m, "foot_r");
        ASSERT_GE(left, 0);
        ASSERT_GE(right, 0);
        // Column 3 of a node's matrix is its position. The result is left foot minus right foot,
        // so a positive z means that the left foot is ahead.
        auto stride = [&](std::size_t k) {
            const auto g = Globals(m, PoseAtKey(m, *walk, k));
            return glm::vec3(g[static_cast<std::size_t>(left)][3]) - glm::vec3(g[static_cast<std::size_t>(right)][3]);
        };
        const std::size_t quarter = (keys - 1) / 4;
        // Limits scale with the figure's height: at 1.7 the feet must be within 0.102 of each
        // other along z when passing and more than 0.425 apart at mid-stride.
        EXPECT_LT(std::abs(stride(0).z), 0.06f * height) << "passing";
        EXPECT_LT(std::abs(stride(2 * quarter).z), 0.06f * height) << "passing";
        EXPECT_GT(stride(quarter).z, 0.25f * height) << "left foot ahead";
        EXPECT_LT(stride(3 * quarter).z, -0.25f * height) << "right foot ahead";
    }
}

using ModelGenRun = ScratchTest;

// Runs the generator afresh on the same recipes and compares each named model with the built one,
// so output that depends on time, addresses or unordered iteration would show up as a difference.
TEST_F(ModelGenRun, MakesTheSameBytesEveryTime) {
    const auto out = dir / "models";
    const auto result = Run(HW_MODELGEN, fs::path(HW_ASSETGEN_DIR) / "models.json", out);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    for (const auto& name : ModelNames()) {
        const std::string file = name + ".glb";
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(hwtools::ReadText(out / file) == hwtools::ReadText(kModels / file)) << file << " differs";
    }
}

TEST_F(ModelGenRun, RefusesBadRecipesWithOneLineNamingTheModelAndField) {
    // Clay is the only material defined, which is what makes glass an unknown one in the rows
    // below.
    const std::string materials = R"("materials": [{"name": "clay", "color": "#c08040"}])";
    // Each row pairs one model with the complaint expected for it. The nested part named p shows
    // that names must be unique through the whole tree, not just among siblings. The model named A
    // is reported by its position, as model 1, and the figure of height 9 is refused for its
    // height although its materials are empty too.
    const std::pair<std::string, const char*> kBad[] = {
        {R"({"name": "a", "parts": [{"name": "p", "material": "clay", "box": [1, 1]}]})",
         "model 'a' part 'p': box must list 3 numbers"},
        {R"({"name": "a", "parts": [{"name": "p", "material": "glass", "box": [1, 1, 1]}]})",
         "model 'a' part 'p': material 'glass' is not in the materials"},
        {R"({"name": "a", "parts": [{"name": "p", "material": "clay", "turned": [[-0.1, 0], [0.1, 0.2]]}]})",
         "model 'a' part 'p': turned radii must not be negative"},
        {R"({"name": "a", "parts": [{"name": "p", "material": "clay", "tube": 0.01}]})",
         "model 'a' part 'p': path is missing"},
        {R"({"name": "a", "parts": [{"name": "p", "material": "clay", "box": [1, 1, 1], "turned": [[0, 0], [1, 1]]}]})",
         "model 'a' part 'p': needs at most one of box, turned, extruded, tube"},
        {R"({"name": "a", "parts": [{"name": "p", "material": "clay", "box": [1, 1, 1], "colour": "red"}]})",
         "model 'a' part 'p': unknown field 'colour'"},
        {R"({"name": "a", "parts": [{"name": "p", "parts": [{"name": "p", "material": "clay", "box": [1, 1, 1]}]}]})",
         "model 'a' part 'p': name is used twice in the model"},
        {R"({"name": "a", "figure": {"height": 9, "materials": {}}})",
         "model 'a' figure: height must be at least 0.5 and at most 3, got 9"},
        {R"({"name": "a", "figure": {"height": 1.7, "materials": {"skin": "clay"}}})",
         "model 'a' figure materials: hair must be a string"},
        {R"({"name": "a", "cat": {"materials": {"fur": "clay", "belly": "clay", "pads": "clay", "eyes": "clay"}}})",
         "model 'a' cat materials: nose must be a string"},
        {R"({"name": "A", "parts": []})", "model 1: name must be lower-case letters"},
        {R"({"name": "a", "parts": [], "cat": {}})", "model 'a': needs exactly one of parts, figure, cat"},
    };
    for (const auto& [model, message] : kBad) {
        SCOPED_TRACE(model);
        // The row's model is wrapped into a complete recipe file with the shared materials, so the
        // intended mistake is met in an otherwise well-formed document. The last argument is the
        // file name a model called a would produce.
        ExpectRefused(HW_MODELGEN, "{" + materials + R"(, "models": [)" + model + "]}", message, "a.glb");
    }
}

}  // namespace
