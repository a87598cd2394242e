#include "game/scenes/SpriteFlip.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"

void SpriteFlip::Bind(hw::TypeBuilder<SpriteFlip>& b) {
    b.Field("flippedX", &SpriteFlip::flippedX);
    b.Field("m_Sprite", &SpriteFlip::m_Sprite);
    b.Field("m_Initialized", &SpriteFlip::m_Initialized);
    b.Method("flip", &SpriteFlip::flip);
}
