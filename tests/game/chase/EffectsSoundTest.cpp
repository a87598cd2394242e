// One-shot effects: particle copies that remove themselves, the shared source that never
// interrupts itself, the kept sound manager taking each scene's clips, the balloon and the spinning obstacle.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "tests/game/chase/ChaseRig.h"

#include "game/chase/Puganay.h"
#include "game/chase/moveObstacle.h"

namespace {

using hw::Vector3;

// Checks short-lived effects and sounds by stepping the rig and counting what exists or what has
// played. Effect() makes a stopped particle template, the effects manager spawns copies of it, and
// Copies() finds them by the start of their names, so templates in one test need names that do not
// begin alike. The sound tests drive the rig's sound manager and read the audio log through
// Played(). The balloon's trigger handler is called directly, so no physics contact is needed, and
// the obstacle is simply left to turn.
class EffectsSoundTest : public chasetest::ChaseRig {
protected:
    EffectsSoundTest() { Frames(1); }

    hw::ParticleSystem* Effect(const std::string& name, hw::MinMaxCurve lifetime) {
        auto* ps = world.CreateObject(name)->AddComponent<hw::ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 1;
        ps->startLifetime = lifetime;
        // Twice the size expected of a copy, so a copy that merely kept the template's scale would
        // be caught.
        ps->transform()->SetLocalScale({2, 2, 2});
        ps->Stop(true, true);  // it played on being added
        return ps;
    }
    // Searching with rfind from position 0 can match only at the start of a name. Call this only
    // while the template exists: its own match is the one taken off, and an unsigned 0 less 1
    // would wrap.
    size_t Copies(const std::string& name) {
        size_t n = 0;
        for (auto* ps : world.FindObjectsOfType<hw::ParticleSystem>())
            if (ps->gameObject()->name().rfind(name, 0) == 0) ++n;
        return n - 1;  // less the template
    }
};

TEST_F(EffectsSoundTest, SpawnedEffectsLastDurationPlusTheLongestLifetime) {
    struct Case {
        hw::MinMaxCurve lifetime;
        // The duration of 1 plus the longest lifetime: 1 + 0.5 = 1.5, and 1 + 2 = 3 for the range
        // from 0.25 to 2.
        double lives;
    } cases[] = {{hw::MinMaxCurve(0.5f), 1.5}, {hw::MinMaxCurve(0.25f, 2.0f), 3.0}};
    int i = 0;
    for (const Case& c : cases) {
        // A name for each case, so that the counts of Puff0 and Puff1 do not mix.
        const std::string name = "Puff" + std::to_string(i++);
        hw::ParticleSystem* ps = Effect(name, c.lifetime);
        effects->PlayParticle(ps, {1, 2, 3});
        ASSERT_EQ(Copies(name), 1u);
        hw::ParticleSystem* copy = nullptr;
        for (auto* p : world.FindObjectsOfType<hw::ParticleSystem>())
            if (p != ps && p->gameObject()->name().rfind(name, 0) == 0) copy = p;
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->isPlaying());
        EXPECT_NEAR(copy->transform()->localScale().x, 1, 1e-5f) << "scaled by particleScale";
        EXPECT_NEAR(copy->transform()->position().y, 2, 1e-5f);
        // The two waits bracket the end by a tenth of a second. For the first case the copy is
        // still there at 1.4 s and gone at 1.6 s.
        Seconds(c.lives - 0.1);
        EXPECT_EQ(Copies(name), 1u) << name;
        Seconds(0.2);
        EXPECT_EQ(Copies(name), 0u) << name;
    }
    effects->PlayParticle(nullptr, {});  // unset: nothing
}

TEST_F(EffectsSoundTest, RandomHitPuffsRiseBySpawnOffset) {
    effects->PlayRandomParticle({0, 0, 0});  // no effects: nothing
    hw::ParticleSystem* ps = Effect("Hit", hw::MinMaxCurve(1));
    // With a single entry the random choice is certain.
    effects->HitEffects = {ps};
    // Added to the height of the hit: 1 + 1.5 gives the 2.5 checked below.
    effects->spawnOffsetY = 1.5f;
    effects->PlayRandomParticle({0, 1, 0});
    ASSERT_EQ(Copies("Hit"), 1u);
    for (auto* p : world.FindObjectsOfType<hw::ParticleSystem>()) {
        if (p != ps) {
            EXPECT_NEAR(p->transform()->position().y, 2.5f, 1e-5f);
        }
    }
}

TEST_F(EffectsSoundTest, TheSharedSourceDropsSoundsWhileItPlays) {
    sounds->PlaySoundF(sounds->Pan);  // 0.5 s
    EXPECT_TRUE(soundSource->isPlaying());
    Seconds(0.25);
    sounds->PlaySoundF(sounds->Lose);
    EXPECT_EQ(soundSource->clip(), sounds->Pan.Get()) << "the running sound is not cut";
    // The clock now stands at 0.65 s, past the end of Pan at 0.5. Had Lose cut in at 0.25 or been
    // queued until 0.5, it would still be playing.
    Seconds(0.4);
    EXPECT_FALSE(soundSource->isPlaying());
    EXPECT_EQ(Played("Lose"), 0) << "dropped, not queued";
    sounds->PlaySoundF(hw::AssetRef<hw::AudioClip>());  // unset: nothing
    EXPECT_FALSE(soundSource->isPlaying());
    sounds->PlaySoundF(sounds->Lose);
    EXPECT_EQ(Played("Lose"), 1);

    // Positioned one-shots overlap freely.
    sounds->PlaySound(sounds->Pop, {1, 0, 0});
    // No time passes between the two calls, so a second Pop sent through the shared source would
    // have been dropped.
    sounds->PlaySound(sounds->Pop, {2, 0, 0});
    sounds->PlayRandomSound({}, {});
    EXPECT_EQ(Played("Pop"), 2);
}

// A later scene's manager leaves its clips to the kept one: the scene hears its own
// sounds, what it leaves unset included, through the kept shared source.
TEST_F(EffectsSoundTest, TheKeptSoundManagerTakesEachLaterScenesClips) {
    hw::SceneObject* laterObject = world.CreateObject("LaterSounds");
    // Kept inactive while its fields are filled, so that the manager wakes with its clips already
    // set.
    laterObject->SetActive(false);
    auto* later = laterObject->AddComponent<SoundManager>();
    // Given a source of its own, so the check below can tell that the kept manager did not take it
    // over.
    later->soundSource = laterObject->AddComponent<hw::AudioSource>();
    later->volume = 0.4f;
    later->Laugh = {chasetest::Clip("Cackle", 0.2f)};
    later->Pan = chasetest::Clip("Clang", 0.2f);
    laterObject->SetActive(true);  // wakes as a loaded scene's would

    EXPECT_EQ(SoundManager::Instance.Get(), sounds);
    EXPECT_EQ(sounds->soundSource.Get(), soundSource) << "the kept source goes on";
    EXPECT_FLOAT_EQ(sounds->volume, 0.4f);
    ASSERT_EQ(sounds->Laugh.size(), 1u);
    sounds->PlayRandomSound(sounds->Laugh, {});
    sounds->PlaySoundF(sounds->Pan);
    EXPECT_EQ(Played("Cackle"), 1);
    EXPECT_EQ(Played("Clang"), 1);
    EXPECT_TRUE(sounds->BreakSoundGlass.empty()) << "a scene without glass hears none";
    EXPECT_FALSE(sounds->Lose);
    // The later object is gone only after a frame has passed.
    Frames(1);
    EXPECT_EQ(world.Find("LaterSounds"), nullptr);
    EXPECT_EQ(sounds->gameObject()->sceneHandle(), -1) << "kept across scene loads";
}

TEST_F(EffectsSoundTest, TheBalloonPopsOnlyForThePlayerAndOnce) {
    hw::ParticleSystem* pop = Effect("BalloonPop", hw::MinMaxCurve(1));
    // This effect is played in place, not copied as PlayParticle does, so the test watches the
    // template itself.
    effects->ballonPop = pop;
    hw::SphereCollider* balloon = Sphere("Balloon", {0, 1, 0}, 0.3f, true);
    auto* puganay = balloon->gameObject()->AddComponent<Puganay>();
    hw::SphereCollider* box = Sphere("Box", {5, 1, 0}, 0.3f);
    hw::SphereCollider* player = Sphere("Player", {5, 1, 5}, 0.3f);
    player->gameObject()->SetTag("Player");
    Frames(1);

    puganay->OnTriggerEnter(box);
    puganay->OnTriggerEnter(nullptr);
    Frames(1);
    EXPECT_NE(world.Find("Balloon"), nullptr);
    EXPECT_FALSE(pop->isPlaying());

    puganay->OnTriggerEnter(player);
    // The balloon exists until the next frame, so this call reaches the same component again and
    // must not play a second pop.
    puganay->OnTriggerEnter(player);  // a second contact in the same step
    EXPECT_TRUE(pop->isPlaying());
    EXPECT_EQ(Played("Pop"), 1);
    Frames(1);
    EXPECT_EQ(world.Find("Balloon"), nullptr);
}

TEST_F(EffectsSoundTest, TheObstacleTurnsSpeedDegreesASecondAboutItsOwnUp) {
    hw::SceneObject* o = world.CreateObject("Spinner");
    // A tilt of 90 degrees about X lays the object's up along the world's +Z, which tells a turn
    // about its own axis from one about the world's vertical.
    o->transform()->SetRotation(hw::Quaternion::Euler(90, 0, 0));
    o->AddComponent<moveObstacle>()->speed = 30;
    Frames(60);
    // Tipped over, its own up is the world's +Z; the world's vertical would differ.
    const Vector3 up = o->transform()->up();
    EXPECT_NEAR(up.z, 1, 1e-4f) << "its own vertical axis stays put";
    const Vector3 right = o->transform()->right();
    // Sixty frames make one second, so the turn is 30 degrees. With up along +Z the right vector
    // sweeps the X-Y plane and ends near (0.87, 0.5), from which atan2 reads the angle.
    EXPECT_NEAR(std::atan2(right.y, right.x) * 180 / 3.14159265f, 30, 0.1f);
}

}  // namespace
