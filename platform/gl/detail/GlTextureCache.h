#pragma once
// Inside the renderer only: textures uploaded on first use and again when
// their pixels change, kept while something still holds the texture. A
// texture may be stood in for by one the renderer draws into (a camera's
// target), so whatever shows that texture shows the live picture.
//
// The scene's shaders add light up linear, so a colour texture is uploaded
// as sRGB and the sampler hands them linear values; the UI, drawn over the
// finished picture, and data textures (a normal map) read the bytes as they
// are. A texture used both ways is uploaded once for each. Textures drawn
// smooth are mipmapped. Anisotropic filtering (floors and grass seen edge-on)
// is the lit shader's, by the amount SetAnisotropy last gave: the sampler's
// own costs a software rasteriser about double for every pixel so drawn.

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

    // The GL texture for `texture` as colour, read linear; a white one when it is null.
    unsigned Get(const std::shared_ptr<const Texture2D>& texture);
    // The GL texture for `texture` with its bytes read as they are.
    unsigned GetRaw(const std::shared_ptr<const Texture2D>& texture);
    unsigned white() const { return white_; }
    // A soft round spot, for particles without a texture of their own.
    unsigned particle() const { return particle_; }

    void SetStandIn(const Texture2D* texture, unsigned glTexture);
    // Whether `texture` shows a camera's picture, which holds display values, not colour to light.
    bool HasStandIn(const Texture2D* texture) const { return texture && standIns_.count(texture) > 0; }
    void ClearStandIns() { standIns_.clear(); }
    void Collect();

    // Probes a grazing look averages at most, 1 for none; at most kMaxAnisotropy.
    void SetAnisotropy(float amount);
    float anisotropy() const { return anisotropy_; }
    static constexpr float kMaxAnisotropy = 16;

private:
    struct Upload {
        unsigned tex = 0;
        std::uint64_t version = ~0ull;
        int filter = -1, wrap = -1;
    };
    struct Entry {
        std::shared_ptr<const Texture2D> keep;
        Upload srgb, raw;
    };
    unsigned Fetch(const std::shared_ptr<const Texture2D>& texture, bool srgb);
    unsigned Refresh(const Texture2D& t, Upload& u, bool srgb);

    std::unordered_map<const Texture2D*, Entry> entries_;
    std::unordered_map<const Texture2D*, unsigned> standIns_;
    unsigned white_ = 0;
    unsigned particle_ = 0;
    float anisotropy_ = 1;
};

}  // namespace hw::gl
