#pragma once
// Inside the renderer only: the picture of a camera that draws into a texture
// of its own (the minimap), kept between frames. Each frame it says what to
// draw again: nothing while nothing it shows changed; the squares of the
// meshes that moved, came, went or changed (their old and new squares, drawn
// again with every mesh that reaches them, under a scissor); or all of it when
// the camera, its picture, the fog or the lights changed, or when something it
// cannot follow is in view (outlines, a sky, a picture shown on a surface).
// Sprites, lines and particles are built anew each frame: the square round
// them, and the one round them last frame, are always drawn again.
//
// Lights, ambient and fog fade with the clock all day long: they count as
// changed once any of their values moved by more than kLightTolerance since
// the picture was drawn whole, so the parts drawn since differ from a whole
// picture by less than one step of a colour channel.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/Lighting.h"
#include "platform/gl/detail/MeshPass.h"
#include "platform/objects/Object.h"

namespace hw {
class Material;
}

namespace hw::gl {

class KeptPicture {
public:
    static constexpr float kLightTolerance = 1.0f / 4096;

    // The viewport of the picture in its target, in pixels.
    struct Area {
        int x = 0, y = 0, w = 1, h = 1;
        bool operator==(const Area&) const = default;
    };

    // A sphere in the world.
    struct Sphere {
        glm::vec3 center{0};
        float radius = -1;  // below 0: none
    };
    // Works out what this frame must draw of the picture `target` holds, from
    // the meshes in view and the sphere round the sprites, lines and particles.
    // `followable` false draws it whole.
    void Update(const ViewContext& view, unsigned target, Area area, glm::vec3 background, bool followable,
                const std::vector<const MeshItem*>& inView, Sphere billboards, GlResources& res);
    // All of it (then the rects are empty).
    bool whole() const { return whole_; }
    // The squares to draw again, when not whole; empty: nothing to draw.
    const std::vector<TexelRect>& rects() const { return dirty_; }
    // Whether the mesh leaves pixels in `rect` (a mesh not seen by the last Update reaches everywhere).
    bool Reaches(const MeshItem& item, const TexelRect& rect) const;

    // Off draws the whole picture every frame (the same picture but for the lights' fading).
    void SetEnabled(bool on) { enabled_ = on; }

private:
    struct Seen {
        const GlMesh* mesh = nullptr;
        glm::mat4 model{1.0f};
        const Material* material = nullptr;
        std::uint64_t version = 0;
        const void* texture = nullptr;  // its main texture, whose pixels may change in code
        std::uint64_t textureVersion = 0;
        glm::vec4 overlay{0};
        std::uint32_t lights = 0;
        int sortingOrder = 0;
        TexelRect rect;
        long frame = 0;
    };
    TexelRect RectOf(const glm::mat4& viewProj, glm::vec3 center, float radius) const;
    bool SameLook(const ViewContext& view, unsigned target, Area area, glm::vec3 background) const;

    bool enabled_ = true;
    bool valid_ = false, whole_ = true;
    long frame_ = 0;
    // What the picture was drawn whole with.
    glm::mat4 viewProj_{1.0f};
    unsigned target_ = 0;
    Area area_;
    glm::vec3 background_{0}, ambient_{0};
    LightSet lights_;
    FogState fog_;
    std::unordered_map<ObjectId, Seen> seen_;
    std::vector<TexelRect> dirty_;
    TexelRect billboards_;  // last frame's
};

}  // namespace hw::gl
