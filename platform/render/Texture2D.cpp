#include "platform/render/Texture2D.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/log/Debug.h"

namespace hw {
namespace {

std::uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // NaN reads as 0
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

std::shared_ptr<Texture2D> FromDecoded(unsigned char* data, int w, int h, std::string& error) {
    if (!data) {
        const char* why = stbi_failure_reason();
        error = std::string("cannot decode image: ") + (why ? why : "unknown format");
        return nullptr;
    }
    // Decoded rows run top-down; ours run bottom-up.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<size_t>(h - 1 - y) * row, row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    stbi_image_free(data);
    auto tex = std::make_shared<Texture2D>();
    tex->SetPixels(w, h, std::move(rgba));
    return tex;
}

}  // namespace

Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = px[i % 4];
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& fullPath, std::string& error) {
    int w = 0, h = 0, n = 0;
    if (!stbi_info(fullPath.c_str(), &w, &h, &n) || w < 1 || h < 1 ||
        static_cast<long long>(w) * h > INT_MAX / 4) {
        const char* why = stbi_failure_reason();
        error = why ? std::string("cannot decode image: ") + why : "cannot read " + fullPath;
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>();
    tex->width_ = w;
    tex->height_ = h;
    tex->pending_ = fullPath;
    tex->source_ = fullPath;
    return tex;
}

void Texture2D::Decode() const {
    if (pending_.empty()) return;
    const std::string path = std::move(pending_);
    pending_.clear();
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    std::string error;
    std::shared_ptr<Texture2D> decoded =
        w == width_ && h == height_ ? FromDecoded(data, w, h, error) : nullptr;
    if (decoded) {
        pixels_ = std::move(decoded->pixels_);
        return;
    }
    if (data && !decoded) stbi_image_free(data);
    Debug::LogError("Texture '" + path + "': " +
                    (error.empty() ? std::string("the file changed since it was read") : error) +
                    "; drawn white");
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
}

void Texture2D::ReleasePixels() const {
    if (source_.empty() || !pending_.empty()) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
    pending_ = source_;
}

Color Texture2D::GetPixel(int x, int y) const {
    Decode();
    if (pixels_.empty()) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                      static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Decode();
    source_.clear();
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

bool Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pending_.clear();
    source_.clear();
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

}  // namespace hw
