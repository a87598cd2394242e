#pragma once
// A model as the generator builds it, before it is written as glTF: meshes,
// materials, a node tree, skins and clips, all in the game's frame (+X right,
// +Y up, +Z forward, metres). The writer turns it into glTF's frame.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace hw::assetgen {

struct Material {
    std::string name;
    std::array<double, 4> color{1, 1, 1, 1};  // linear RGBA
    double metallic = 0.0;
    double roughness = 0.8;
    std::array<double, 3> glow{0, 0, 0};  // emitted, linear RGB
};

// Triangles with a normal and a texture coordinate at every vertex; skinned
// meshes also carry up to four joints and their weights per vertex.
struct Mesh {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<glm::u8vec4> joints;
    std::vector<glm::vec4> weights;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
    // Adds the triangle facing its vertices' normals, whatever order it was
    // given in; a degenerate one (at a pole) is dropped.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void Append(const Mesh& other);
    // Moves every vertex by `m` (normals by its inverse transpose).
    void Transform(const glm::mat4& m);
};

struct Primitive {
    Mesh mesh;
    int material = 0;
};

struct MeshGroup {
    std::string name;
    std::vector<Primitive> primitives;
};

struct Node {
    std::string name;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
    std::vector<int> children;
};

struct Skin {
    std::string name;
    std::vector<int> joints;               // node indices; the first is the root
    std::vector<glm::mat4> inverseBind;    // one per joint
};

// Rotation keys of one joint; the times are the clip's.
struct Channel {
    int node = 0;
    std::vector<glm::quat> rotations;
};

struct Clip {
    std::string name;
    bool loop = false;  // the last key equals the first
    std::vector<float> times;
    std::vector<Channel> channels;
};

struct Model {
    std::string name;
    std::vector<Material> materials;
    std::vector<Node> nodes;  // node 0 is the root
    std::vector<MeshGroup> meshes;
    std::vector<Skin> skins;
    std::vector<Clip> clips;

    // An empty model whose root node bears its name.
    static Model Named(const std::string& name);
    int AddNode(Node node, int parent);  // parent -1: the root itself
    int MaterialIndex(const Material& m);  // adds it the first time
};

// A rotation from Euler degrees in the game's order (yaw, then pitch, then roll).
glm::quat Euler(glm::vec3 degrees);

}  // namespace hw::assetgen
