#pragma once
// A sprite: a rectangle of a texture, with a pivot, drawn by sprite renderers
// and UI images. An image file named as a sprite asset becomes one sprite
// covering the whole texture, pivot at its centre, 100 pixels per unit.

#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture2D.h"

namespace hw {

class Sprite {
public:
    static constexpr const char* kAssetKind = "Sprite";

    Sprite() = default;
    // `rect` in pixels of the texture, clamped to it; `pivot` normalised within the rect.
    Sprite(std::shared_ptr<const Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture2D> texture);
    // The asset loader: an image file becomes a whole-texture sprite.
    static std::shared_ptr<Sprite> LoadFile(const std::string& fullPath, std::string& error);

    const Texture2D* texture() const { return texture_.get(); }
    const std::shared_ptr<const Texture2D>& sharedTexture() const { return texture_; }
    Rect rect() const { return rect_; }
    // Normalised pivot (0,0 lower-left, 1,1 upper-right).
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units (rect size / pixels per unit).
    Vector2 size() const;
    // The rect in texture coordinates (0..1), for drawing.
    Rect uvRect() const;
    // Nine-slice borders in pixels: left, bottom, right, top.
    Vector4 border{};

private:
    std::shared_ptr<const Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace hw
