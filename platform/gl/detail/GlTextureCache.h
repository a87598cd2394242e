#pragma once
// Inside the renderer only: textures uploaded on first use and again when
// their pixels change, kept while something still holds the texture. A
// texture may be stood in for by one the renderer draws into (a camera's
// target), so whatever shows that texture shows the live picture.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace hw {
class Texture2D;
}

namespace hw::gl {

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `texture`; a white one when it is null.
    unsigned Get(const std::shared_ptr<const Texture2D>& texture);
    unsigned white() const { return white_; }
    // A soft round spot, for particles without a texture of their own.
    unsigned particle() const { return particle_; }

    void SetStandIn(const Texture2D* texture, unsigned glTexture);
    void ClearStandIns() { standIns_.clear(); }
    void Collect();

private:
    struct Entry {
        std::shared_ptr<const Texture2D> keep;
        unsigned tex = 0;
        std::uint64_t version = ~0ull;
        int filter = -1, wrap = -1;
    };
    unsigned Upload(const Texture2D& t, Entry& e);

    std::unordered_map<const Texture2D*, Entry> entries_;
    std::unordered_map<const Texture2D*, unsigned> standIns_;
    unsigned white_ = 0;
    unsigned particle_ = 0;
};

}  // namespace hw::gl
