/*
 * Builds sprites from textures and derives their world size and texture coordinates. The
 * constructor fits the pixel rect to the texture, and the measurements are computed from that
 * stored rect on request.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace hw {

// Without a texture the rect is stored as given. A zero, negative or NaN pixelsPerUnit becomes
// 100, so size() never divides by zero.
Sprite::Sprite(std::shared_ptr<const Texture2D> texture, Rect rect, Vector2 pivot,
               float pixelsPerUnit)
    : texture_(std::move(texture)), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
    if (texture_) {
        const float w = static_cast<float>(texture_->width());
        const float h = static_cast<float>(texture_->height());
        rect.x = std::clamp(rect.x, 0.0f, w);
        rect.y = std::clamp(rect.y, 0.0f, h);
        // Needs x already clamped: on a 64-pixel-wide texture, x 50 and width 32 give width 14.
        rect.width = std::clamp(rect.width, 0.0f, w - rect.x);
        rect.height = std::clamp(rect.height, 0.0f, h - rect.y);
    }
    rect_ = rect;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture) {
    if (!texture) return nullptr;
    Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return std::make_shared<Sprite>(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& fullPath, std::string& error) {
    auto tex = Texture2D::LoadFile(fullPath, error);
    if (!tex) return nullptr;
    return Create(std::move(tex));
}

Vector2 Sprite::size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

// A 128-pixel-wide texture with rect x 32, width 64 gives u 0.25, width 0.5.
Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() < 1 || texture_->height() < 1) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace hw
