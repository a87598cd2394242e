#include "platform/gl/detail/GlTextureCache.h"

#include <epoxy/gl.h>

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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
    constexpr int n = 64;
    std::vector<std::uint8_t> spot(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            spot[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<std::uint8_t>(a * a * 255.0f);
        }
    particle_ = MakeTexture(n, n, spot.data(), true);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        maxAnisotropy_ = std::max(1.0f, most);
    }
}

GlTextureCache::~GlTextureCache() {
    for (auto& [k, e] : entries_) {
        if (e.srgb.tex) glDeleteTextures(1, &e.srgb.tex);
        if (e.raw.tex) glDeleteTextures(1, &e.raw.tex);
    }
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &particle_);
}

unsigned GlTextureCache::Refresh(const Texture2D& t, Upload& u, bool srgb, bool anisotropic) {
    if (t.width() <= 0 || t.height() <= 0 ||
        t.pixels().size() != static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4)
        return white_;
    int filter = t.filterMode == FilterMode::Point ? 0 : 1;
    int wrap = t.wrapMode == TextureWrapMode::Clamp ? 0 : 1;
    const float anisotropy = filter && anisotropic ? anisotropy_ : 1.0f;
    if (u.tex && u.version == t.version() && u.filter == filter && u.wrap == wrap && u.anisotropy == anisotropy)
        return u.tex;
    if (!u.tex) glGenTextures(1, &u.tex);
    glBindTexture(GL_TEXTURE_2D, u.tex);
    if (u.version != t.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t.pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (maxAnisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    u.version = t.version();
    u.filter = filter;
    u.wrap = wrap;
    u.anisotropy = anisotropy;
    return u.tex;
}

unsigned GlTextureCache::Fetch(const std::shared_ptr<const Texture2D>& texture, bool srgb, bool anisotropic) {
    if (!texture) return white_;
    auto s = standIns_.find(texture.get());
    if (s != standIns_.end()) return s->second;
    Entry& e = entries_[texture.get()];
    if (e.keep != texture) {
        // Another texture at the address of one gone.
        for (unsigned tex : {e.srgb.tex, e.raw.tex})
            if (tex) glDeleteTextures(1, &tex);
        e = Entry{};
        e.keep = texture;
    }
    return Refresh(*texture, srgb ? e.srgb : e.raw, srgb, anisotropic);
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture2D>& texture, bool anisotropic) {
    return Fetch(texture, true, anisotropic);
}

unsigned GlTextureCache::GetRaw(const std::shared_ptr<const Texture2D>& texture) { return Fetch(texture, false, false); }

void GlTextureCache::SetAnisotropy(float amount) {
    anisotropy_ = std::clamp(std::isfinite(amount) ? amount : 1.0f, 1.0f, maxAnisotropy_);
}

void GlTextureCache::SetStandIn(const Texture2D* texture, unsigned glTexture) {
    if (texture) standIns_[texture] = glTexture;
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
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
