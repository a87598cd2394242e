#pragma once
// Draws a sprite in the world, tinted by `color` and mirrored by the flips.
// The sprite's size in world units is its pixel size / pixels per unit,
// scaled by the transform; it faces -Z (toward a camera looking along +Z).

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace hw {

class SpriteRenderer : public Renderer {
public:
    using Super = Renderer;
    static void Bind(TypeBuilder<SpriteRenderer>& b);

    const Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(AssetRef<Sprite> s) { sprite_ = std::move(s); }
    // A sprite made in code (it has no asset path).
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = AssetRef<Sprite>({}, std::move(s)); }

    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

private:
    AssetRef<Sprite> sprite_;
};

}  // namespace hw
