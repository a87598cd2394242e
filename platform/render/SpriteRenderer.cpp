/*
 * Binds the sprite, tint and flips by name; the inherited renderer fields are bound in
 * Renderer::Bind.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/objects/TypeBuilder.h"

namespace hw {

void SpriteRenderer::Bind(TypeBuilder<SpriteRenderer>& b) {
    b.Field("sprite", &SpriteRenderer::sprite_);
    b.Field("color", &SpriteRenderer::color);
    b.Field("flipX", &SpriteRenderer::flipX);
    b.Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace hw
