#include "platform/gl/detail/GlTextureCache.h"

#include "platform/gl/GlApi.h"
#include "platform/gl/detail/ColorSpace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Texture2D.h"

namespace hw::gl {

namespace {

unsigned MakeTexture(int w, int h, const std::uint8_t* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 exists, so the minifying filter must be one that reads no mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// sRGB bytes to 16-bit linear light and back through a 12-bit table: a mean of
// sRGB bytes taken as they are comes out darker than the texels it stands for.
struct SrgbTables {
    std::uint16_t toLinear[256];
    std::uint8_t fromLinear[4096];
    SrgbTables() {
        for (int i = 0; i < 256; ++i)
            toLinear[i] = static_cast<std::uint16_t>(std::lround(LinearFromSrgb(static_cast<float>(i) / 255.0f) * 65535.0f));
        for (int i = 0; i < 4096; ++i)
            fromLinear[i] = static_cast<std::uint8_t>(
                std::lround(std::clamp(SrgbFromLinear(static_cast<float>(i) / 4095.0f), 0.0f, 1.0f) * 255.0f));
    }
};

// Built on the first call and shared from then on, so the conversions run once and not per
// texture.
const SrgbTables& Srgb() {
    static const SrgbTables tables;
    return tables;
}

// Every level of the chain, each the mean of 2x2 texels of the one above (an odd
// edge's last texel counting twice; colour averaged as light for sRGB textures).
// Made here rather than by the driver, whose own generation draws with programs
// it first has to build.
void UploadMipChain(int w, int h, const std::uint8_t* rgba, GLint format) {
    // A null table means the bytes are averaged as they stand.
    const SrgbTables* srgb = format == GL_SRGB8_ALPHA8 ? &Srgb() : nullptr;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    std::vector<std::uint8_t> above, below;
    const std::uint8_t* src = rgba;
    // Runs down to 1x1, since a mipmapped filter needs the full chain: 8x2 gives 4x1, 2x1 and 1x1.
    for (int level = 1; w > 1 || h > 1; ++level) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        below.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
        for (int y = 0; y < nh; ++y) {
            // The clamps matter once a side is down to one texel: at height 1 both rows are row 0,
            // so each texel counts twice and the divisor stays 4.
            const size_t r0 = static_cast<size_t>(std::min(2 * y, h - 1)) * static_cast<size_t>(w);
            const size_t r1 = static_cast<size_t>(std::min(2 * y + 1, h - 1)) * static_cast<size_t>(w);
            for (int x = 0; x < nw; ++x) {
                const size_t c0 = static_cast<size_t>(std::min(2 * x, w - 1));
                const size_t c1 = static_cast<size_t>(std::min(2 * x + 1, w - 1));
                std::uint8_t* out = &below[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4];
                for (size_t k = 0; k < 4; ++k) {
                    const std::uint8_t a = src[(r0 + c0) * 4 + k], b = src[(r0 + c1) * 4 + k],
                                       c = src[(r1 + c0) * 4 + k], d = src[(r1 + c1) * 4 + k];
                    // Alpha is stored linear even in an sRGB texture, so only the first three
                    // channels go through the tables.
                    if (srgb && k < 3) {
                        const long sum = long{srgb->toLinear[a]} + srgb->toLinear[b] + srgb->toLinear[c] +
                                         srgb->toLinear[d];
                        // Adding 2 rounds the mean, and the shift brings 16 bits down to the
                        // table's 12: four whites sum to 262140, mean 65535, index 4095. Two
                        // blacks and two whites give index 2048, about 188 as sRGB, where a plain
                        // mean would give 128.
                        out[k] = srgb->fromLinear[((sum + 2) / 4) >> 4];
                    } else {
                        out[k] = static_cast<std::uint8_t>((a + b + c + d + 2) / 4);
                    }
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, format, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
        // The level just made becomes the source of the next, and the older buffer is reused for
        // output; src must be pointed at it again after the swap.
        above.swap(below);
        src = above.data();
        w = nw;
        h = nh;
    }
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
    constexpr int n = 64;
    // Filled with 255, so the colour stays white throughout and only alpha is written below.
    std::vector<std::uint8_t> spot(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured at texel centres, from -1 to 1 across the picture: x = 0 gives -0.984 and x
            // = 31 gives -0.016.
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Zero from the inscribed circle outwards, so the corners are clear. Squaring softens
            // the rim: halfway out, alpha is 0.25, stored as 63.
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            spot[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<std::uint8_t>(a * a * 255.0f);
        }
    particle_ = MakeTexture(n, n, spot.data(), true);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [k, e] : entries_) {
        if (e.srgb.tex) glDeleteTextures(1, &e.srgb.tex);
        if (e.raw.tex) glDeleteTextures(1, &e.raw.tex);
    }
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &particle_);
}

unsigned GlTextureCache::Refresh(const Texture2D& t, Upload& u, bool srgb) {
    int filter = t.filterMode == FilterMode::Point ? 0 : 1;
    int wrap = t.wrapMode == TextureWrapMode::Clamp ? 0 : 1;
    // The usual way out, with no GL call. A zero name here is a texture already found unusable at
    // this version, shown white without reading its pixels again.
    if (u.version == t.version() && u.filter == filter && u.wrap == wrap) return u.tex ? u.tex : white_;
    if (u.version != t.version()) {
        // Read before anything is made: the pixels of a damaged file are only known now.
        const std::vector<std::uint8_t>& pixels = t.pixels();
        if (t.width() <= 0 || t.height() <= 0 ||
            pixels.size() != static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4) {
            // The old upload goes too, and the version is still recorded, so the pixels are not
            // tried again until they change.
            if (u.tex) glDeleteTextures(1, &u.tex);
            u.tex = 0;
            u.version = t.version();
            u.filter = filter;
            u.wrap = wrap;
            return white_;
        }
        if (!u.tex) glGenTextures(1, &u.tex);
        glBindTexture(GL_TEXTURE_2D, u.tex);
        UploadMipChain(t.width(), t.height(), pixels.data(), srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8);
        // The driver holds its own copy now (read again should the other space want them).
        t.ReleasePixels();
    }
    if (!u.tex) return white_;
    // Reached after an upload or when only the sampling changed; the second case has bound nothing
    // yet.
    glBindTexture(GL_TEXTURE_2D, u.tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    u.version = t.version();
    u.filter = filter;
    u.wrap = wrap;
    return u.tex;
}

unsigned GlTextureCache::Fetch(const std::shared_ptr<const Texture2D>& texture, bool srgb) {
    if (!texture) return white_;
    auto s = standIns_.find(texture.get());
    if (s != standIns_.end()) return s->second;
    Entry& e = entries_[texture.get()];
    // A new entry has a null keep and comes through here as well, with no names to delete yet.
    if (e.keep != texture) {
        // Another texture at the address of one gone.
        for (unsigned tex : {e.srgb.tex, e.raw.tex})
            if (tex) glDeleteTextures(1, &tex);
        e = Entry{};
        e.keep = texture;
    }
    return Refresh(*texture, srgb ? e.srgb : e.raw, srgb);
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture2D>& texture) { return Fetch(texture, true); }

unsigned GlTextureCache::GetRaw(const std::shared_ptr<const Texture2D>& texture) { return Fetch(texture, false); }

void GlTextureCache::SetAnisotropy(float amount) {
    // NaN would pass through the clamp, so anything not finite becomes 1 first; 0.5 gives 1 and 40
    // gives 16.
    anisotropy_ = std::clamp(std::isfinite(amount) ? amount : 1.0f, 1.0f, kMaxAnisotropy);
}

// The GL texture stays the caller's: neither Collect nor the destructor deletes it. The key is a
// bare address that keeps nothing alive, and the pairing lasts until replaced or ClearStandIns.
void GlTextureCache::SetStandIn(const Texture2D* texture, unsigned glTexture) {
    if (texture) standIns_[texture] = glTexture;
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A count of 1 is the entry's own hold, so nobody else can ask for this texture any more.
        if (it->second.keep.use_count() <= 1) {
            for (unsigned tex : {it->second.srgb.tex, it->second.raw.tex})
                if (tex) glDeleteTextures(1, &tex);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hw::gl
