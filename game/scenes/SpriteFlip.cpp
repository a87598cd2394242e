/*
 * Mirrors a sprite left or right on a key press and passes the same state to the shader. Update
 * turns G into flip(true) and F into flip(false), and flip writes the field, the renderer and the
 * material together so that the three agree.
 */
#include "game/scenes/SpriteFlip.h"

#include "platform/input/Keyboard.h"
#include "platform/log/Debug.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

void SpriteFlip::Bind(hw::TypeBuilder<SpriteFlip>& b) {
    b.Field("flippedX", &SpriteFlip::flippedX);
    b.Field("m_Sprite", &SpriteFlip::m_Sprite);
    b.Field("m_Initialized", &SpriteFlip::m_Initialized);
    b.Method("flip", &SpriteFlip::flip);
}

namespace {
constexpr const char* kNoRenderer = "Cannot find 'SpriteRenderer' component.";
}

void SpriteFlip::Start() {
    m_Sprite = GetComponent<hw::SpriteRenderer>();
    if (!m_Sprite) hw::Debug::LogError(kNoRenderer);
    m_Initialized = true;
}

void SpriteFlip::Update() {
    if (hw::Keyboard::GetKeyDown(hw::KeyCode::G)) flip(true);
    if (hw::Keyboard::GetKeyDown(hw::KeyCode::F)) flip(false);
}

void SpriteFlip::flip(bool flipX) {
    // Looks the renderer up again when the reference is empty, so flip also works when called
    // before Start.
    if (!m_Sprite) m_Sprite = GetComponent<hw::SpriteRenderer>();
    hw::SpriteRenderer* sprite = m_Sprite.Get();
    if (!sprite) {
        hw::Debug::LogError(kNoRenderer);
        return;
    }
    flippedX = flipX;
    sprite->flipX = flipX;
    // The shader mirrors its own lighting by this; the material is shared on purpose.
    if (auto material = sprite->sharedMaterial())
        material->SetInt("_Flip", flipX ? -1 : 1);
    else
        hw::Debug::LogWarning("SpriteFlip on '" + name() + "': the sprite has no material to tell");
}
