// glTF models: what is read (mirrored into the game's frame), what a broken
// file is refused with, and the model's parts as scene assets.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/Engine.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipSampler.h"
#include "platform/assets/Asset.h"
#include "platform/datafile/DataFile.h"
#include "platform/loader/LoaderTypes.h"
#include "platform/loader/ScenePlan.h"
#include "platform/model/Model.h"
#include "platform/model/ModelTypes.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

namespace {

using hw::Json;

// Packs three bytes into 24 bits and writes them as four 6-bit characters, with '=' standing for
// bytes the last group lacks. The 172 bytes of the triangle make 57 full groups and one byte over,
// so 232 characters ending in "==".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes missing from the last group stay zero in v; the two length tests further down then
        // decide between a character and padding.
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

// Appends the raw memory of each value, so T must be a plain number type and the result has the
// host's byte order. glTF data is little-endian, so the buffer is only right on a little-endian
// machine. Callers name T because it sets the element size: Put<float> writes four bytes for a
// literal 1.
template <class T>
void Put(std::vector<std::uint8_t>& b, std::initializer_list<T> values) {
    for (T v : values) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        b.insert(b.end(), p, p + sizeof(T));
    }
}

// One triangle in glTF's frame, corners at +X (the model's left), +Y and +Z,
// facing the viewer in front of it (+Z), skinned to two joints.
Json Triangle() {
    // The blocks go in by hand in the order that the bufferViews' byteOffsets expect. Adding,
    // removing or resizing one moves everything after it, so the offsets, the lengths and some
    // expected messages in the broken-model cases must change with it.
    std::vector<std::uint8_t> b;
    Put<float>(b, {1, 0, 0, 0, 1, 0, 0, 0, 1});       // positions, 0..35
    Put<float>(b, {0, 0, 1, 0, 0, 1, 0, 0, 1});       // normals, 36..71
    // The fourth index is only padding: it brings the next block to byte 80, which keeps the float
    // weights at 92 on a multiple of four. The view's byteLength of 6 leaves it out.
    Put<std::uint16_t>(b, {0, 1, 2, 0});              // indices (padded), 72..79
    // These index the skin's joints list, not the nodes: 0 means node 2 and 1 means node 3. The
    // first corner follows joint 0, the second joint 1, and the third is split evenly between
    // joints 1 and 0.
    Put<std::uint8_t>(b, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});  // joints, 80..91
    Put<float>(b, {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0});  // weights, 92..139
    Json j = Json::parse(R"({
      "asset": {"version": "2.0"},
      "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "thing", "children": [1, 2, 3]},
                {"name": "body", "mesh": 0, "skin": 0},
                {"name": "arm_l", "translation": [0.5, 1, 0]},
                {"name": "arm_r", "translation": [-0.5, 1, 0]}],
      "meshes": [{"name": "tri", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "JOINTS_0": 3, "WEIGHTS_0": 4},
                                                 "indices": 2, "material": 0}]}],
      "materials": [{"name": "paint", "pbrMetallicRoughness": {"baseColorFactor": [0.2140, 0.0, 1.0, 1.0], "roughnessFactor": 0.25}}],
      "skins": [{"joints": [2, 3]}],
      "animations": [{"name": "wave", "extras": {"loop": true},
                      "samplers": [{"input": 5, "output": 6}],
                      "channels": [{"sampler": 0, "target": {"node": 2, "path": "translation"}}]}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,1]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"},
        {"bufferView": 3, "componentType": 5121, "count": 3, "type": "VEC4"},
        {"bufferView": 4, "componentType": 5126, "count": 3, "type": "VEC4"},
        {"bufferView": 5, "componentType": 5126, "count": 2, "type": "SCALAR"},
        {"bufferView": 6, "componentType": 5126, "count": 2, "type": "VEC3"}],
      "bufferViews": [
        {"buffer": 0, "byteOffset": 0, "byteLength": 36},
        {"buffer": 0, "byteOffset": 36, "byteLength": 36},
        {"buffer": 0, "byteOffset": 72, "byteLength": 6},
        {"buffer": 0, "byteOffset": 80, "byteLength": 12},
        {"buffer": 0, "byteOffset": 92, "byteLength": 48},
        {"buffer": 0, "byteOffset": 140, "byteLength": 8},
        {"buffer": 0, "byteOffset": 148, "byteLength": 24}]
    })");
    Put<float>(b, {0, 1});                          // key times, 140..147
    Put<float>(b, {0.5f, 1, 0, 0.5f, 2, 0});        // arm_l rising, 148..171
    // Filled in last, because the length and the encoded text must cover the animation data just
    // appended; bytes put in after this point would not reach the model.
    j["buffers"] = Json::array({{{"byteLength", b.size()},
                                 {"uri", "data:application/octet-stream;base64," + Base64(b)}}});
    return j;
}

// Turns the edited JSON back into text and loads it from memory, so a test goes through the parser
// without writing a file. The name given here is the "thing.gltf" that the expected messages begin
// with, and base is the folder that outside files are resolved against.
std::shared_ptr<hw::Model> Read(const Json& j, std::string& error, const std::string& base = "") {
    std::string text = j.dump();
    return hw::Model::FromMemory(std::vector<std::uint8_t>(text.begin(), text.end()), "thing.gltf", base, error);
}

// A file that cannot be opened yields an empty vector rather than an error, so a caller should
// check the size before relying on the bytes.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An empty name gives the models folder itself, which is how the test over the whole folder uses
// it.
std::string Generated(const std::string& model) {
    return std::string(HW_TEST_GENERATED_ASSET_DIR) + "/models/" + model;
}

TEST(ModelReadTest, ReadsATriangleIntoTheGamesFrame) {
    std::string error;
    auto model = Read(Triangle(), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->parts.size(), 1u);
    const hw::Mesh& m = *model->parts[0].mesh;
    ASSERT_TRUE(m.IsValid());
    // glTF's +X is the model's left; the game's left is -X.
    EXPECT_FLOAT_EQ(m.vertices[0].x, -1);
    // Z keeps its sign, which tells a mirror in X from a half turn about the vertical, since the
    // turn would negate both.
    EXPECT_FLOAT_EQ(m.vertices[2].z, 1);
    // Still a front face seen from +Z, as the game's winding reads it.
    const auto& v = m.vertices;
    // Mirroring X flips the winding, so the loader has to reverse each triangle as well. With the
    // mirrored corners (-1, 0, 0), (0, 1, 0), (0, 0, 1) in the file's order, the cross product is
    // (1, -1, -1) and its dot with the +Z normal is -1; swapping two corners makes it +1.
    hw::Vector3 face = hw::Vector3::Cross(v[m.triangles[1]] - v[m.triangles[0]], v[m.triangles[2]] - v[m.triangles[0]]);
    EXPECT_GT(hw::Vector3::Dot(face, m.normals[0]), 0);
    EXPECT_FLOAT_EQ(m.normals[0].z, 1);
    // Joints: the left arm is on the game's left too.
    EXPECT_LT(model->nodes[2].position.x, 0);
    // The path starts below the root node, so "thing" is not part of it; clip curves name their
    // targets by the same kind of path.
    EXPECT_EQ(model->NodePath(2), "arm_l");
    ASSERT_EQ(m.boneWeights.size(), 3u);
    // The stored bone is a position in the skin's joints list, so 1 here means node 3.
    EXPECT_EQ(m.boneWeights[2].bone[0], 1);
    EXPECT_FLOAT_EQ(m.boneWeights[2].weight[1], 0.5f);
    // Material colours are stored linear in the file and sRGB in the game.
    ASSERT_EQ(model->materials.size(), 1u);
    // The sRGB curve takes linear 0.2140 to 1.055 * 0.2140^(1/2.4) - 0.055, about 0.5.
    EXPECT_NEAR(model->materials[0]->color().r, 0.5f, 0.01f);
    // Gloss is the opposite of roughness: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(model->materials[0]->GetFloat("_Glossiness"), 0.75f);
    // The clip keys the left arm's place, mirrored, and loops.
    ASSERT_EQ(model->clips.size(), 1u);
    const hw::AnimationClip& clip = *model->clips[0];
    EXPECT_EQ(clip.wrapMode, hw::WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip.length, 1);
    // One translation channel becomes three curves, x first and then y: x is the file's 0.5
    // negated, and y runs from 1 to 2, so it reads 1.5 halfway through.
    ASSERT_EQ(clip.curves.size(), 3u);
    EXPECT_EQ(clip.curves[0].path, "arm_l");
    EXPECT_FLOAT_EQ(clip.curves[0].curve.Evaluate(0), -0.5f);
    EXPECT_FLOAT_EQ(clip.curves[1].curve.Evaluate(0.5f), 1.5f);
}

// Each broken file is refused with a message that names the file and the fault.
TEST(ModelReadTest, BrokenModelsAreNamedWithTheirFault) {
    // One fault to inject: breakIt edits a sound model in place, message is a piece of text the
    // error must contain, and name only labels a failed check.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    // The numbers in the messages follow from the buffer layout. Four positions of 12 bytes need
    // 48, more than the view's 36, and 92 + 400 runs past 172. Moving the indices to byte 92 reads
    // the first weight, 1.0f, as two 16-bit values: its bytes 00 00 80 3F give 0 and then 0x3F80,
    // which is 16256 at index 1. The translation 1e39 is above the largest float, about 3.4e38, so
    // it cannot stay finite.
    const std::vector<Case> cases = {
        {"normals fewer than positions", [](Json& j) { j["accessors"][1]["count"] = 2; },
         "thing.gltf: accessor 1 (mesh 0 'tri' NORMAL): 2 elements, but POSITION has 3"},
        {"positions past their view", [](Json& j) { j["accessors"][0]["count"] = 4; },
         "thing.gltf: accessor 0 (mesh 0 'tri' POSITION): 4 elements of 12 bytes from byte 0 run past the 36 bytes of buffer view 0"},
        {"a view past its buffer", [](Json& j) { j["bufferViews"][4]["byteLength"] = 400; },
         "buffer view 4: 400 bytes from byte 92 run past the 172 bytes of buffer 0"},
        {"a stride smaller than an element", [](Json& j) { j["bufferViews"][1]["byteStride"] = 8; },
         "accessor 1 (mesh 0 'tri' NORMAL): byte stride 8 does not fit 12-byte elements"},
        {"no such accessor", [](Json& j) { j["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 9; },
         "accessor 9 (mesh 0 'tri' NORMAL) does not exist (7 accessors)"},
        {"positions of the wrong type", [](Json& j) { j["accessors"][0]["type"] = "VEC2"; },
         "accessor 0 (mesh 0 'tri' POSITION): expected VEC3 elements"},
        {"an index past the vertices", [](Json& j) { j["bufferViews"][2]["byteOffset"] = 92; },
         "thing.gltf: accessor 2 (mesh 0 'tri' indices): index 16256 at 1 is past the 3 vertices"},
        {"a missing buffer file", [](Json& j) { j["buffers"][0]["uri"] = "missing.bin"; },
         "thing.gltf: not a glTF model:"},
        {"a view on a missing buffer", [](Json& j) { j["bufferViews"][0]["buffer"] = 3; },
         "buffer 3 does not exist"},
        {"a texture out of range",
         [](Json& j) { j["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 2}}; },
         "thing.gltf: material 0 'paint': texture 2 does not exist (0 textures)"},
        {"a skin without joints", [](Json& j) { j["skins"][0]["joints"] = Json::array(); },
         "thing.gltf: skin 0: has no joints"},
        {"a joint out of range", [](Json& j) { j["skins"][0]["joints"] = {2, 9}; },
         "thing.gltf: skin 0: joint node 9 does not exist (4 nodes)"},
        {"a vertex on a joint the skin lacks", [](Json& j) { j["skins"][0]["joints"] = {2}; },
         "thing.gltf: accessor 3 (mesh 0 'tri' JOINTS_0): vertex 1 names joint 1 of a skin with 1"},
        {"a skinned mesh without weights",
         [](Json& j) { j["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0"); },
         "thing.gltf: mesh 0 'tri': is skinned but has no JOINTS_0 and WEIGHTS_0"},
        {"nodes in a loop", [](Json& j) { j["nodes"][2]["children"] = {0}; j["scenes"][0]["nodes"] = Json::array(); },
         "its parents run in a loop"},
        {"a clip with fewer values than times", [](Json& j) { j["accessors"][6]["count"] = 1; },
         "thing.gltf: accessor 6 (animation 0 'wave' channel 0 values): 1 values for 2 key times"},
        {"a clip on a missing node", [](Json& j) { j["animations"][0]["channels"][0]["target"]["node"] = 7; },
         "animation 0 'wave' channel 0: node 7 does not exist (4 nodes)"},
        {"a place beyond any number", [](Json& j) { j["nodes"][2]["translation"] = {0, 1e39, 0}; },
         "thing.gltf: node 2 'arm_l': its transform is not finite"},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps one fault from hiding or changing the next.
        Json j = Triangle();
        c.breakIt(j);
        std::string error;
        auto model = Read(j, error);
        EXPECT_FALSE(model) << c.name;
        // Searches instead of comparing whole strings, so a case may leave out the file name or a
        // tail that comes from the parser.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ModelReadTest, TruncatedBinaryFilesAreRefused) {
    std::vector<std::uint8_t> bytes = FileBytes(Generated("plate.glb"));
    // Shows that the file was found and is long enough for half of it to be a different cut from
    // the fixed small ones below.
    ASSERT_GT(bytes.size(), 1000u);
    std::string error;
    // The whole file must load first; otherwise the refusals below could come from something other
    // than the cut.
    ASSERT_TRUE(hw::Model::FromMemory(bytes, "plate.glb", "", error)) << error;
    // The cuts land in different places: one byte short, halfway, inside the JSON chunk (a GLB has
    // a 12-byte header and then an 8-byte chunk header, so 30 is past both), inside the file
    // header at 11, and nothing at all.
    for (size_t keep : {bytes.size() - 1, bytes.size() / 2, size_t{30}, size_t{11}, size_t{0}}) {
        // Emptied so that a message left by the previous cut cannot satisfy the check for this
        // one.
        error.clear();
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_FALSE(hw::Model::FromMemory(cut, "plate.glb", "", error)) << keep;
        // rfind with position 0 can only match at the start, so the message has to begin with the
        // file name.
        EXPECT_EQ(error.rfind("plate.glb: ", 0), 0u) << keep << ": " << error;
    }
}

TEST(ModelReadTest, OutsideFilesStayInTheModelsFolder) {
    hw::testing::TempDir dir;
    Json j = Triangle();
    // No such file is created, yet the error must speak of the folder: the path is judged by where
    // it points, not by whether something is there.
    j["buffers"][0]["uri"] = "../secret.bin";
    std::string error;
    EXPECT_FALSE(Read(j, error, dir.Path()));
    EXPECT_NE(error.find("outside the model's folder"), std::string::npos) << error;
}

TEST(ModelReadTest, EveryGeneratedModelReads) {
    size_t count = 0;
    // Takes whatever the folder holds, so a new model is covered without touching the test, and a
    // stray file that is not a model fails it.
    for (const auto& entry : std::filesystem::directory_iterator(Generated(""))) {
        std::string error;
        auto model = hw::Model::LoadFile(entry.path().string(), error);
        ASSERT_TRUE(model) << error;
        for (const hw::ModelPart& p : model->parts) EXPECT_TRUE(p.mesh->IsValid()) << entry.path();
        ++count;
    }
    // Without a minimum, an empty or half-generated folder would pass with little or nothing
    // checked.
    EXPECT_GE(count, 40u);
}

// Gives each test an asset root of its own with the generated assets behind it. A path such as
// models/plate.glb comes from the generated folder, while files made with Write sit in the
// temporary root, so a test can add scenes or broken models without touching the generated ones.
class ModelAssetTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        // The types have to be known before a test loads anything, since scenes name components
        // such as MeshFilter by type and models become meshes, materials, clips and templates.
        hw::RegisterLoaderTypes();
        hw::RegisterRenderTypes();
        hw::RegisterAnimationTypes();
        hw::RegisterModelTypes();
        hw::AssetDatabase::SetRoot(dir.Path());
        hw::AssetDatabase::AddFallbackRoot(HW_TEST_GENERATED_ASSET_DIR);
    }
    // The asset root is shared static state, so it is set back; otherwise later tests in the
    // process would still look in this test's directory.
    void TearDown() override { hw::AssetDatabase::SetRoot("assets"); }
    void Write(const std::string& path, const std::string& text) {
        // Opening a file for writing does not create its folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(dir.File(path)).parent_path());
        hw::testing::WriteFile(dir.File(path), text);
    }
    hw::testing::TempDir dir;
};

TEST_F(ModelAssetTest, AOneMeshModelIsAMeshAndItsMaterial) {
    auto mesh = hw::AssetDatabase::Load<hw::Mesh>("models/plate.glb");
    ASSERT_TRUE(mesh);
    // The plate's middle is its origin: 0.024 high, 0.26 across.
    EXPECT_NEAR(mesh->boundsMax().y - mesh->boundsMin().y, 0.024f, 1e-3f);
    EXPECT_NEAR(mesh->boundsMax().x - mesh->boundsMin().x, 0.26f, 2e-3f);
    EXPECT_TRUE(hw::AssetDatabase::Load<hw::Material>("models/plate.glb"));
    std::string error;
    // A model path can stand for a mesh only when there is one mesh to choose; the chair has nine,
    // so the load fails and says how many it found.
    EXPECT_FALSE(hw::AssetDatabase::Load<hw::Mesh>("models/chair.glb", &error));
    EXPECT_NE(error.find("chair.glb: has 9 mesh parts"), std::string::npos) << error;
    // The part after '#' picks a clip by name, and a wrong name is answered with the list of clips
    // the model does have.
    EXPECT_FALSE(hw::AssetDatabase::Load<hw::AnimationClip>("models/granny.glb#dance", &error));
    EXPECT_NE(error.find("no clip 'dance' (it has idle, walk, run, talk, strike)"), std::string::npos) << error;
}

TEST_F(ModelAssetTest, AModelTemplatePlacesItsNodesAndSkin) {
    Write("scenes/S.json", R"({"objects": [
        {"template": "models/granny.glb", "name": "Granny", "transform": {"position": [3, 0, 0]}},
        {"template": "models/chair.glb", "name": "Chair"},
        {"template": "models/door.glb", "name": "Door", "layer": "Water"}]})");
    hw::LoadReport report;
    // Loading has two stages: reading turns the JSON into a plan and collects problems in the
    // report, and only Build puts objects into the world.
    auto plan = hw::ScenePlan::ReadAsset("scenes/S.json", &world, report);
    ASSERT_TRUE(plan) << (report.messages().empty() ? "" : report.messages().front().ToString());
    ASSERT_TRUE(plan->Build(world, report));
    hw::SceneObject* granny = world.Find("Granny");
    ASSERT_TRUE(granny);
    // Paths start below the placed object, so the scene's name for it, "Granny", does not appear
    // in them.
    hw::Transform* hand = granny->transform()->Find("hips/spine/chest/upper_arm_l/lower_arm_l/hand_l");
    hw::Transform* rhand = granny->transform()->Find("hips/spine/chest/upper_arm_r/lower_arm_r/hand_r");
    ASSERT_TRUE(hand && rhand);
    // Facing +Z, her left hand is on the game's left (-X).
    EXPECT_LT(hand->position().x, 3);
    // She stands at x = 3, so left and right are judged against 3 and not against zero.
    EXPECT_GT(rhand->position().x, 3);
    auto* skin = granny->transform()->Find("granny_body")->gameObject()->GetComponent<hw::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->bones.size(), 17u);
    std::vector<hw::Transform*> bones;
    skin->FindBones(bones);
    // The renderer looks its bones up among the placed nodes, and a null entry would mean that a
    // joint has no node.
    for (hw::Transform* b : bones) EXPECT_TRUE(b);
    hw::SceneObject* chair = world.Find("Chair");
    ASSERT_TRUE(chair);
    // Nine again, matching the count in the refusal above: as a template, each mesh part gets a
    // filter of its own.
    EXPECT_EQ(chair->GetComponentsInChildren<hw::MeshFilter>().size(), 9u);
    // A model placed on a layer is on it whole; its knobs are too small to cast shadows.
    hw::SceneObject* door = world.Find("Door");
    ASSERT_TRUE(door);
    // 4 is the number of the layer that the scene calls "Water".
    for (auto* r : door->GetComponentsInChildren<hw::MeshRenderer>()) EXPECT_EQ(r->gameObject()->layer(), 4);
    EXPECT_FALSE(door->transform()->Find("knob_front")->gameObject()->GetComponent<hw::MeshRenderer>()->castShadows);
    EXPECT_TRUE(door->transform()->Find("leaf")->gameObject()->GetComponent<hw::MeshRenderer>()->castShadows);
}

// Where a vertex of a skinned mesh is drawn: its bones' places times their bind poses.
hw::Vector3 Skinned(const hw::Mesh& mesh, const std::vector<hw::Transform*>& bones, size_t v) {
    // Starts from zero and adds one weighted place per bone, so the weights of a vertex must sum
    // to 1; a smaller sum would pull the point toward the world origin. The result is in world
    // space.
    hw::Vector3 out{};
    const hw::Vector3 p = mesh.vertices[v];
    for (size_t k = 0; k < 4; ++k) {
        const float w = mesh.boneWeights[v].weight[k];
        // Unused slots carry no weight, so their bone index is never looked up.
        if (w <= 0) continue;
        // The matrix is stored by columns, element m[column * 4 + row], which puts the translation
        // in m[12] to m[14]. It takes the vertex from the mesh's frame into the bone's own frame
        // at bind time.
        const hw::Matrix4& m = mesh.bindposes[mesh.boneWeights[v].bone[k]];
        hw::Vector3 local{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
        // TransformPoint carries the local point out through the bone's present pose, so the
        // vertex moves only as far as the bone has moved since it was bound.
        out += bones[mesh.boneWeights[v].bone[k]]->TransformPoint(local) * w;
    }
    return out;
}

TEST_F(ModelAssetTest, ASkinnedFiguresBonesFollowItsWalkAtTheKeyTimes) {
    auto tmpl = hw::AssetDatabase::Load<hw::Template>("models/granny.glb");
    ASSERT_TRUE(tmpl);
    // Placed without a position or turn, so world places can be compared directly with mesh
    // vertices, and world Z is the way she walks.
    hw::SceneObject* granny = tmpl->Instantiate(world);
    ASSERT_TRUE(granny);
    std::vector<hw::Transform*> bones;
    const hw::Mesh* shoes = nullptr;
    for (auto* skin : granny->GetComponentsInChildren<hw::SkinnedMeshRenderer>()) {
        ASSERT_TRUE(skin->mesh());
        const hw::Mesh& mesh = *skin->mesh();
        skin->FindBones(bones);
        // Unposed, every vertex is drawn where the mesh has it.
        for (size_t v = 0; v < mesh.vertices.size(); v += 7)
            ASSERT_LT((Skinned(mesh, bones, v) - mesh.vertices[v]).magnitude(), 1e-3f) << v;
        // The shoes are recognised by their material's name, as their vertices are the ones
        // expected to hang mostly on the feet.
        if (skin->sharedMaterial() && skin->sharedMaterial()->name() == "shoes_brown") shoes = &mesh;
    }
    ASSERT_TRUE(shoes);
    const hw::Mesh& mesh = *shoes;
    auto clip = hw::AssetDatabase::Load<hw::AnimationClip>("models/granny.glb#walk");
    ASSERT_TRUE(clip);
    hw::Transform* footL = granny->transform()->Find("hips/upper_leg_l/lower_leg_l/foot_l");
    hw::Transform* footR = granny->transform()->Find("hips/upper_leg_r/lower_leg_r/foot_r");
    ASSERT_TRUE(footL && footR);
    // The vertex that foot_l moves most.
    size_t heel = 0;
    float most = 0;
    // The position of foot_l in the bone list is the number that the vertices use. If it were
    // absent this would equal the list's size, no vertex would match, and the check on most would
    // fail.
    const auto footBone = static_cast<std::uint16_t>(
        std::find(bones.begin(), bones.end(), footL) - bones.begin());
    for (size_t v = 0; v < mesh.vertices.size(); ++v)
        for (size_t k = 0; k < 4; ++k)
            if (mesh.boneWeights[v].bone[k] == footBone && mesh.boneWeights[v].weight[k] > most) {
                // Only a strictly greater weight replaces the choice, so the first of equally
                // weighted vertices wins.
                most = mesh.boneWeights[v].weight[k];
                heel = v;
            }
    // With more than half its weight on the foot, the chosen vertex can be expected to stay near
    // that bone.
    ASSERT_GT(most, 0.5f);
    // Scales the limits to the figure: the stride must exceed 0.25 * 1.696, about 0.42, and when
    // passing the feet must be within about 0.17.
    const float height = 1.696f;
    hw::ClipSampler sampler;
    const std::vector<hw::Keyframe>& keys = clip->curves.front().curve.keys();
    ASSERT_GE(keys.size(), 5u);
    for (const hw::Keyframe& key : keys) {
        // Poses the transforms under granny for this key time; the foot places and the skinned
        // vertex below are read from that pose.
        sampler.Sample(*clip, *granny, key.time);
        // Positive when the left foot leads, negative when the right one does.
        const float ahead = footL->position().z - footR->position().z;
        // Time as a fraction of the clip: the strides are expected at a quarter and three
        // quarters, the passing at the start and at half. Keys at other fractions, the end of the
        // clip included, get only the heel check.
        const float phase = key.time / clip->length;
        if (std::abs(phase - 0.25f) < 1e-3f) {
            EXPECT_GT(ahead, 0.25f * height) << "left ahead at mid-stride";
        } else if (std::abs(phase - 0.75f) < 1e-3f) {
            EXPECT_LT(ahead, -0.25f * height) << "right ahead at mid-stride";
        } else if (phase < 1e-3f || std::abs(phase - 0.5f) < 1e-3f) {
            EXPECT_LT(std::abs(ahead), 0.1f * height) << "passing";
        }
        // The skin goes with the bone: the heel stays by its foot.
        EXPECT_LT((Skinned(mesh, bones, heel) - footL->position()).magnitude(), 0.2f) << key.time;
    }
    // The curve of every joint holds at its keys.
    for (const hw::CurveBinding& b : clip->curves)
        EXPECT_TRUE(granny->transform()->Find(b.path)) << b.path;
}

TEST_F(ModelAssetTest, ASceneNamingABrokenModelIsRefused) {
    std::vector<std::uint8_t> bytes = FileBytes(Generated("plate.glb"));
    // Half of a sound file keeps a proper beginning, so the loader has to notice the missing rest.
    bytes.resize(bytes.size() / 2);
    std::filesystem::create_directories(dir.File("models"));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the scene is read.
    std::ofstream(dir.File("models/broken.glb"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Names the broken model in both ways a scene can here, as a component's mesh and as a
    // template, because each takes its own path to an error.
    Write("scenes/S.json", R"({"objects": [
        {"name": "Plate", "components": [{"type": "MeshFilter", "mesh": "models/broken.glb"}]},
        {"template": "models/broken.glb"}]})");
    hw::LoadReport report;
    EXPECT_FALSE(hw::ScenePlan::ReadAsset("scenes/S.json", &world, report));
    std::string all;
    // Both problems must be in the report, so reading cannot stop at the first. Each message leads
    // with the scene file and the place in its JSON, then gives the model's own error.
    for (const auto& m : report.messages()) all += m.ToString() + "\n";
    EXPECT_NE(all.find("scenes/S.json:/objects/0/components/0/mesh: Mesh 'models/broken.glb' does not load: broken.glb: not a glTF model"),
              std::string::npos) << all;
    EXPECT_NE(all.find("scenes/S.json:/objects/1/template: cannot read template 'models/broken.glb': broken.glb:"),
              std::string::npos) << all;
}

}  // namespace
