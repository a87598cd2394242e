#pragma once
// Inside the renderer only: sprites, line ribbons and particles, built as
// world-space triangles each frame and drawn after the opaque meshes, back
// to front, blended, depth-tested without writing depth.

#include <string>
#include <vector>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/GlProgram.h"

namespace hw::gl {

class BillboardPass {
public:
    BillboardPass() = default;
    ~BillboardPass();
    BillboardPass(const BillboardPass&) = delete;
    BillboardPass& operator=(const BillboardPass&) = delete;

    bool Build(std::string& error);
    // Builds the triangles of everything the camera draws.
    void Collect(const ViewContext& view, GlResources& res);
    void Draw(const ViewContext& view);
    size_t itemCount() const { return items_.size(); }
    // The box round every triangle built; false when there is none.
    bool Bounds(glm::vec3& lo, glm::vec3& hi) const;

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Item {
        unsigned texture = 0;
        bool encoded = false;  // a camera's picture: display values, not colour
        bool additive = false;
        int sortingOrder = 0;
        float depth = 0;
        size_t first = 0, count = 0;
    };
    void Quad(const glm::vec3 corners[4], float u0, float v0, float u1, float v1, glm::vec4 color);
    void Begin(unsigned texture, bool additive, int sortingOrder, float depth, bool encoded);
    void End();

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Item> items_;
};

}  // namespace hw::gl
