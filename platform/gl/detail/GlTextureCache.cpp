#include "platform/gl/detail/GlTextureCache.h"

#include "platform/gl/GlApi.h"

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
}

GlTextureCache::~GlTextureCache() {
    for (auto& [k, e] : entries_) glDeleteTextures(1, &e.tex);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &particle_);
}

unsigned GlTextureCache::Upload(const Texture2D& t, Entry& e) {
    if (t.width() <= 0 || t.height() <= 0 ||
        t.pixels().size() != static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4)
        return white_;
    int filter = t.filterMode == FilterMode::Point ? 0 : 1;
    int wrap = t.wrapMode == TextureWrapMode::Clamp ? 0 : 1;
    if (e.tex && e.version == t.version() && e.filter == filter && e.wrap == wrap) return e.tex;
    if (!e.tex) glGenTextures(1, &e.tex);
    glBindTexture(GL_TEXTURE_2D, e.tex);
    if (e.version != t.version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    e.version = t.version();
    e.filter = filter;
    e.wrap = wrap;
    return e.tex;
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Texture2D>& texture) {
    if (!texture) return white_;
    auto s = standIns_.find(texture.get());
    if (s != standIns_.end()) return s->second;
    Entry& e = entries_[texture.get()];
    if (e.keep != texture) {
        if (e.tex) glDeleteTextures(1, &e.tex);
        e = Entry{};
        e.keep = texture;
    }
    return Upload(*texture, e);
}

void GlTextureCache::SetStandIn(const Texture2D* texture, unsigned glTexture) {
    if (texture) standIns_[texture] = glTexture;
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.keep.use_count() <= 1) {
            glDeleteTextures(1, &it->second.tex);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hw::gl
