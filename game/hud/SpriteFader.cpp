#include "game/hud/SpriteFader.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

void SpriteFader::Bind(hw::TypeBuilder<SpriteFader>& b) {
    b.Field("sprites", &SpriteFader::sprites);
    b.Field("spriteRenderer", &SpriteFader::spriteRenderer);
    b.Field("currentIndex", &SpriteFader::currentIndex);
}
