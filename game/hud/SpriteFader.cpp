/*
 * Plays the sprites in a loop on one renderer: Start shows the current sprite and launches a
 * routine that fades it out, swaps in the next and fades that in. The routine writes its position
 * back into currentIndex through a pointer.
 */
#include "game/hud/SpriteFader.h"

#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/tween/Tween.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

void SpriteFader::Bind(hw::TypeBuilder<SpriteFader>& b) {
    b.Field("sprites", &SpriteFader::sprites);
    b.Field("spriteRenderer", &SpriteFader::spriteRenderer);
    b.Field("currentIndex", &SpriteFader::currentIndex);
}

namespace {

// Each further sprite takes 1 s to fade in, 5 s of hold and 1 s to fade out; the first begins
// fading out at once.
hw::Routine Slides(hw::Ref<SpriteFader> self, hw::Ref<hw::SpriteRenderer> renderer,
                   const std::vector<hw::AssetRef<hw::Sprite>>* sprites, int* index) {
    while (self && renderer) {
        auto fadeOut = hw::Tween::Fade(renderer.Get(), 0, 1)->WaitForCompletion();
        co_await fadeOut;
        // The list may have been emptied during the fade, and the remainder below needs a size
        // above zero. With 3 sprites, index 2 wraps to 0.
        if (!self || !renderer || sprites->empty()) co_return;
        *index = (*index + 1) % static_cast<int>(sprites->size());
        renderer->SetSprite((*sprites)[static_cast<std::size_t>(*index)]);
        auto fadeIn = hw::Tween::Fade(renderer.Get(), 1, 1)->WaitForCompletion();
        co_await fadeIn;
        co_await hw::WaitForSeconds{5.0f};
    }
}

}  // namespace

void SpriteFader::Start() {
    spriteRenderer = gameObject()->GetComponent<hw::SpriteRenderer>();
    if (sprites.empty() || !spriteRenderer) return;
    if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= sprites.size()) currentIndex = 0;
    spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(currentIndex)]);
    // The routine ends with this component's object, so the pointers into it stay valid.
    StartRoutine(Slides(this, spriteRenderer, &sprites, &currentIndex));
}
