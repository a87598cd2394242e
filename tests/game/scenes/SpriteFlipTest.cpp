// G and F flip the sprite and tell its shared material through "_Flip"; without a
// sprite renderer every attempt says so and nothing breaks.

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/PlatformTypes.h"
#include "platform/input/ConsoleInput.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/TestWorld.h"

#include "game/GameTypes.h"
#include "game/scenes/SpriteFlip.h"

namespace {

// Drives SpriteFlip by key presses and by direct calls to flip, and checks that the sprite, the
// component's own flag and the shared material agree. Each key press runs through the input system
// and needs frames to be noticed, while flip acts at once. The second test starts without a
// renderer, counts one logged error per attempt, then adds a renderer and expects the count to
// stand still.
constexpr const char* kNoRenderer = "Cannot find 'SpriteRenderer' component.";

class SpriteFlipTest : public hwtest::WorldTest {
protected:
    SpriteFlipTest() {
        hw::RegisterPlatformTypes();
        game::RegisterGameTypes();
        world.AddSystem<hw::InputSystem>();
    }
    // The key is held for one frame and released for another, so pressing G twice gives two
    // separate presses.
    void Press(const char* key) {
        hw::GetConsoleInputSink()->KeyDown(key);
        Frames(1);
        hw::GetConsoleInputSink()->KeyUp(key);
        Frames(1);
    }
};

TEST_F(SpriteFlipTest, GFlipsAndFUnflipsThroughTheSharedMaterial) {
    hw::SceneObject* o = world.CreateObject("Sign");
    auto* sprite = o->AddComponent<hw::SpriteRenderer>();
    auto shared = hw::Material::Create("Sprites/Default");
    sprite->SetSharedMaterial(shared);
    auto* flipper = o->AddComponent<SpriteFlip>();
    Frames(1);

    struct Step {
        const char* key;
        bool flipped;
        int flipProperty;
    };
    // G comes twice because it sets the flip and does not toggle it: the second press has to leave
    // flipX true and the property at -1.
    for (const Step& s : {Step{"G", true, -1}, Step{"G", true, -1}, Step{"F", false, 1}}) {
        SCOPED_TRACE(s.key);
        Press(s.key);
        EXPECT_EQ(sprite->flipX, s.flipped);
        EXPECT_EQ(flipper->flippedX, s.flipped);
        EXPECT_EQ(shared->GetInt("_Flip"), s.flipProperty);
        EXPECT_FALSE(sprite->HasOwnMaterial(0)) << "the asset itself is told, not a copy";
    }
}

TEST_F(SpriteFlipTest, WithoutASpriteRendererEachAttemptLogsTheError) {
    hw::LogCapture log;
    auto* flipper = world.CreateObject("Bare")->AddComponent<SpriteFlip>();
    // The first error comes from this frame alone, before any key or call.
    Frames(1);
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, kNoRenderer));
    Press("G");
    flipper->flip(false);
    // One error from the start, one from G and one from the direct call make three.
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 3u);
    EXPECT_FALSE(flipper->flippedX);

    // A renderer added later is found by the next flip.
    auto* sprite = flipper->gameObject()->AddComponent<hw::SpriteRenderer>();
    sprite->SetSharedMaterial(hw::Material::Create());
    flipper->flip(true);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 3u);
}

}  // namespace
