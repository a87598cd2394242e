// The sound cues as the audio log hears them: one-shots that overlap on one source, the
// coin and experience cues at half volume, working sounds that never restart while the
// source sounds, the jump's pitch, and the paper crease drawn from its list.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/AudioLog.h"
#include "platform/random/Random.h"
#include "tests/game/hud/HudRig.h"
#include "tests/platform/TestWorld.h"

namespace {

// Plays the cues of the AudioManager that HudRig builds and checks what reaches the AudioLog and
// its single AudioSource. SetUp runs a frame so that start-up is over, then clears the static log,
// which makes entry 0 the first sound of the test. One-shots sound beside the source's own clip
// and may overlap, while working sounds become that clip and are refused as long as the source is
// sounding.
class AudioManagerTest : public hwtest::WorldTest {
protected:
    std::unique_ptr<hudtest::HudRig> hud;
    Hestrel::AudioManager* cues = nullptr;
    hw::AudioSource* source = nullptr;

    void SetUp() override {
        hud = std::make_unique<hudtest::HudRig>(world);
        Frames(1);
        cues = hud->audio;
        source = hud->source;
        hw::AudioLog::Clear();
    }
    // at() throws when the expected sound was never logged, instead of reading past the end.
    const hw::AudioLogEntry& Entry(size_t i) { return hw::AudioLog::Entries().at(i); }
};

TEST_F(AudioManagerTest, StartTakesTheSourceOnItsOwnObject) {
    EXPECT_EQ(cues->audioSource.Get(), source);
}

TEST_F(AudioManagerTest, OneShotsOverlapTheCoinAndManaAtHalfVolume) {
    struct Case {
        // A pointer to member lets the table name each cue, so one loop can play them all on the
        // same manager.
        void (Hestrel::AudioManager::*play)();
        const char* clip;
        float volume;
    };
    const Case cases[] = {
        {&Hestrel::AudioManager::Play_audioClip_Coin, "coin", 0.5f},
        {&Hestrel::AudioManager::Play_ObjectiveCompleted, "objective_completed", 1},
        {&Hestrel::AudioManager::Play_audioClip_Mana, "mana", 0.5f},
        {&Hestrel::AudioManager::Play_Note_Reading, "note_open", 1},
        {&Hestrel::AudioManager::Play_Item_Close, "note_close", 1},
    };
    // A source volume other than 1 shows that the two volumes multiply: the coin is logged at 0.8
    // * 0.5 = 0.4, the note at 0.8 * 1 = 0.8.
    source->volume = 0.8f;
    Hestrel::AudioManager& manager = *cues;
    for (const Case& c : cases) (manager.*c.play)();
    // Has to stop the test on a mismatch, since the loop below walks the table and the log by the
    // same index.
    ASSERT_EQ(hw::AudioLog::Entries().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].clip);
        EXPECT_EQ(Entry(i).clip, cases[i].clip);
        EXPECT_TRUE(Entry(i).oneShot);
        EXPECT_FLOAT_EQ(Entry(i).volume, 0.8f * cases[i].volume);
        EXPECT_EQ(Entry(i).source, "Sounds");
    }
    std::vector<hw::AudioVoice> voices;
    source->CollectVoices(voices);
    EXPECT_EQ(voices.size(), std::size(cases));  // all sounding together
    EXPECT_EQ(source->clip(), nullptr);          // the own clip is untouched
}

TEST_F(AudioManagerTest, WorkingSoundNeverRestartsWhileTheSourcePlays) {
    cues->Play_Audio_Cleaning();
    ASSERT_EQ(source->clipRef().path(), "cleaning");
    EXPECT_TRUE(source->isPlaying());
    // The position serves as a marker: a restarted clip would no longer stand at 0.25.
    source->SetTime(0.25f);

    cues->Play_Audio_Cleaning();
    // A different working sound is refused as well, because the check asks whether the source is
    // playing and not which clip it holds.
    cues->Play_Audio_Building();
    EXPECT_EQ(source->clipRef().path(), "cleaning");
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    EXPECT_EQ(hw::AudioLog::Count("cleaning"), 1);
    EXPECT_EQ(hw::AudioLog::Count("building"), 0);

    // Any stop stops the source, whichever sound it plays.
    cues->Stop_Audio_Reparing();
    EXPECT_FALSE(source->isPlaying());
    cues->Play_Audio_Building();
    EXPECT_EQ(source->clipRef().path(), "building");
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, AOneShotStillSoundingHoldsBackAWorkingSound) {
    // A one-shot makes the source count as playing although its own clip stays unset, so the same
    // check turns the repair sound away.
    cues->Play_audioClip_Coin();
    cues->Play_Audio_Reparing();
    EXPECT_EQ(hw::AudioLog::Count("repairing"), 0);
}

TEST_F(AudioManagerTest, JumpPlaysAtPitchOne) {
    // Stands for a pitch left on the source by something else; the jump sets the source's pitch
    // itself, so it is still 1 afterwards.
    source->pitch = 1.7f;
    cues->Play_Jump();
    ASSERT_EQ(hw::AudioLog::Entries().size(), 1u);
    EXPECT_EQ(Entry(0).clip, "jump");
    EXPECT_FLOAT_EQ(Entry(0).pitch, 1);
    EXPECT_FLOAT_EQ(source->pitch, 1);
}

TEST_F(AudioManagerTest, PaperCreaseDrawsEveryClipOfItsListAndNothingFromAnEmptyOne) {
    // The fixed seed makes the draws repeatable, and sixty even draws from three clips leave
    // practically no chance of missing one.
    hw::Random::InitState(7);
    std::set<std::string> heard;
    for (int n = 0; n < 60; ++n) cues->Play_audioClip_PaperCrease();
    for (const auto& e : hw::AudioLog::Entries()) heard.insert(e.clip);
    EXPECT_EQ(hw::AudioLog::Entries().size(), 60u);
    // The set folds repeats together, so the number of sounds is checked separately from which
    // clips were heard.
    EXPECT_EQ(heard, (std::set<std::string>{"crease_0", "crease_1", "crease_2"}));

    hw::AudioLog::Clear();
    cues->audioClip_PaperCrease.clear();
    hw::LogCapture log;
    cues->Play_audioClip_PaperCrease();
    EXPECT_TRUE(hw::AudioLog::Entries().empty());
    EXPECT_EQ(log.Count(hw::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(hw::LogLevel::Warning), 0u);
}

TEST_F(AudioManagerTest, WithoutASourceCuesAreSilentAndSaySoOnce) {
    // Opened before the start-up frame, so the single warning allowed below covers start-up and
    // all three calls.
    hw::LogCapture log;
    hw::SceneObject* bare = world.CreateObject("Bare");
    auto* lonely = bare->AddComponent<Hestrel::AudioManager>();
    // The clip is assigned so that the silence can come only from the missing source.
    lonely->audioClip_Coin = hudtest::Clip("coin");
    Frames(1);
    lonely->Play_audioClip_Coin();
    lonely->Play_Audio_Cleaning();
    lonely->Stop_Audio_Cleaning();
    EXPECT_TRUE(hw::AudioLog::Entries().empty());
    EXPECT_EQ(log.Count(hw::LogLevel::Warning), 1u);
}

}  // namespace
