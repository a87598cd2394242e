/*
 * Plays short generated clips through audio sources in a test world and checks what is heard, for
 * how long and what is logged. The fixture writes the WAV files and adds the audio system; the
 * tests then step frames and read the source's playing flag and cursor, the system's active voices
 * and the audio log. The log, the listener and the time scale are shared by the whole process, so
 * the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include "platform/assets/Asset.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/log/Debug.h"
#include "tests/platform/TestWorld.h"
#include "tests/platform/audio/WavFile.h"

namespace {

class AudioTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        hw::RegisterAudioTypes();
        // Clips are named relative to the asset root, so it must point at the temporary folder
        // before a test loads one.
        hw::AssetDatabase::SetRoot(dir.Path());
        hw::AudioLog::Clear();
        hw::AudioListener::Reset();
        hw::Time::SetTimeScale(1);
        hwtest::WriteWav(dir.File("one.wav"), 1.0f);
        hwtest::WriteWav(dir.File("half.wav"), 0.5f);
        hwtest::WriteWav(dir.File("stereo.wav"), 0.25f, 2, 22050);
        system = &world.AddSystem<hw::AudioSystem>();
    }
    void TearDown() override {
        hw::AssetDatabase::SetRoot("assets");
        hw::AudioListener::Reset();
        hw::Time::SetTimeScale(1);
    }
    // Builds a source that stays silent until the test starts it, because playOnAwake is off.
    // Passing null for the clip leaves the source without one of its own, for tests that only use
    // one-shots.
    hw::AudioSource* Source(const char* clip, bool loop = false) {
        auto* o = world.CreateObject("Speaker");
        o->transform()->SetPosition({1, 2, 3});
        auto* s = o->AddComponent<hw::AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        if (clip) s->SetClip(hw::AssetRef<hw::AudioClip>(clip));
        return s;
    }
    // Frames until the source stops playing, in seconds.
    double PlayingFor(hw::AudioSource* s, double limit = 10) {
        double t = 0;
        // The limit turns a source that never stops into a failed comparison instead of an endless
        // loop.
        while (s->isPlaying() && t < limit) {
            Frames(1);
            t += hwtest::kFrame;
        }
        return t;
    }
    hw::testing::TempDir dir;
    hw::AudioSystem* system = nullptr;
};

TEST_F(AudioTest, WavLoadsWithItsFormat) {
    hw::AssetRef<hw::AudioClip> clip("stereo.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
    ASSERT_GE(clip->samples().size(), 2u);
    // Samples of the two channels alternate, so index 0 is the first channel and index 1 the
    // second, which carries the opposite sign.
    EXPECT_NEAR(clip->samples()[0], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->samples()[1], -0.5f, 1e-3f);

    // A 16-bit file keeps its own values, and reads as the floats the sound-file library gives.
    const std::vector<float> wanted = {-1.0f, -0.5f, 0.0f, 0.25f, 1.0f, 0.0f};
    hw::testing::WriteFile(dir.File("values.wav"), hwtest::WavBytes(2, 8000, wanted));
    hw::AssetRef<hw::AudioClip> values("values.wav");
    ASSERT_TRUE(values);
    // Each value is scaled by 32767 and cut towards zero: -0.5 gives -16383.5, kept as -16383, and
    // 0.25 gives 8191.75, kept as 8191.
    const std::vector<std::int16_t> pcm = {-32767, -16383, 0, 8191, 32767, 0};
    EXPECT_EQ(values->pcm16(), pcm);
    EXPECT_EQ(values->sampleCount(), pcm.size());
    // Six samples over two channels make three sample frames, hence 3 / 8000 of a second.
    EXPECT_NEAR(values->length(), 3.0f / 8000.0f, 1e-7f);
    const std::vector<float> read = values->samples();
    ASSERT_EQ(read.size(), pcm.size());
    // Reading divides by 32768, not by the 32767 used for writing, so a full-scale sample comes
    // back slightly below 1.
    for (size_t i = 0; i < pcm.size(); ++i) EXPECT_EQ(read[i], static_cast<float>(pcm[i]) / 32768.0f) << i;
    // A clip made in code keeps its floats as given.
    auto made = hw::AudioClip::Create("made", 1, 8000, {0.1f, -0.3f});
    EXPECT_TRUE(made->pcm16().empty());
    EXPECT_EQ(made->samples(), (std::vector<float>{0.1f, -0.3f}));

    hw::testing::WriteFile(dir.File("junk.wav"), "RIFF but not really");
    hw::LogCapture log;
    // A broken file gives an empty reference and an error naming it, rather than a clip without
    // samples.
    EXPECT_FALSE(hw::AssetRef<hw::AudioClip>("junk.wav"));
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "junk.wav"));
}

TEST_F(AudioTest, PlayingFlagEndsWithTheClipInRealTime) {
    struct Case {
        const char* what;
        float pitch;
        float timeScale;
        double seconds;  // how long it plays
    } cases[] = {
        {"normal", 1, 1, 1.0},
        {"double pitch halves it", 2, 1, 0.5},
        {"negative pitch runs back from the end", -1, 1, 1.0},
        {"game time stopped: sound goes on", 1, 0, 1.0},
        {"slow motion: sound goes on", 1, 0.25f, 1.0},
    };
    for (const Case& c : cases) {
        hw::AudioSource* s = Source("one.wav");
        s->pitch = c.pitch;
        hw::Time::SetTimeScale(c.timeScale);
        s->Play();
        // Playing backwards starts with the cursor at the clip's end, so at 1 s here.
        if (c.pitch < 0) {
            EXPECT_NEAR(s->time(), 1.0f, 1e-4f) << c.what;
        }
        // The flag can change only when a frame is stepped, so the measured time may be off by
        // about a frame.
        EXPECT_NEAR(PlayingFor(s), c.seconds, 1.5 * hwtest::kFrame) << c.what;
        EXPECT_FLOAT_EQ(s->time(), 0) << c.what;
        hw::Time::SetTimeScale(1);
    }
}

TEST_F(AudioTest, LoopingPauseAndListenerPauseHoldTheCursor) {
    hw::AudioSource* looped = Source("half.wav", true);
    looped->Play();
    Seconds(1.2);
    EXPECT_TRUE(looped->isPlaying());
    // 1.2 s into a clip of 0.5 s is two full rounds and 0.2 s of the third.
    EXPECT_NEAR(looped->time(), 0.2f, 0.02f) << "wrapped round twice";

    hw::AudioSource* s = Source("one.wav");
    s->Play();
    Seconds(0.5);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Seconds(2);
    s->UnPause();
    // The source is released before the listener is paused, so each pause has to hold the cursor
    // on its own.
    hw::AudioListener::SetPause(true);
    Seconds(2);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f) << "neither pause moved it";
    hw::AudioListener::SetPause(false);
    // Half of the one-second clip was played before the pauses, so half a second is left.
    EXPECT_NEAR(PlayingFor(s), 0.5, 1.5 * hwtest::kFrame);
}

TEST_F(AudioTest, OneShotsOverlayWithoutTouchingTheSourcesOwnClip) {
    // Looping keeps the source's own clip alive past the end of both overlays, which the later
    // voice count relies on.
    hw::AudioSource* s = Source("one.wav", true);
    s->volume = 0.8f;
    s->Play();
    hw::AssetRef<hw::AudioClip> half("half.wav");
    s->PlayOneShot(half, 0.5f);
    Seconds(0.25);
    s->PlayOneShot(half);
    Frames(1);

    auto voices = system->ActiveVoices();
    ASSERT_EQ(voices.size(), 3u) << "own clip and two overlays at once";
    // The own clip comes first in the list, then the one-shots in the order they were started.
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_TRUE(voices[1].oneShot);
    // A one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(voices[1].volume, 0.4f, 1e-6f);
    EXPECT_NEAR(voices[1].cursor, voices[2].cursor + 0.25, 0.02) << "each runs on its own";
    EXPECT_EQ(voices[1].position, (hw::Vector3{1, 2, 3}));
    EXPECT_EQ(s->clip(), hw::AssetRef<hw::AudioClip>("one.wav").Get());

    // The second overlay began at 0.25 s and needs 0.5 s. By now 0.25 + 0.5 s and one frame have
    // passed, so both have run out.
    Seconds(0.5);
    voices = system->ActiveVoices();
    ASSERT_EQ(voices.size(), 1u) << "both overlays over, the own clip goes on";
    EXPECT_FALSE(voices[0].oneShot);

    const auto& log = hw::AudioLog::Entries();
    // The log records starts, so it still holds all three after two of the voices have ended.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, "one.wav");
    EXPECT_FALSE(log[0].oneShot);
    EXPECT_EQ(log[1].clip, "half.wav");
    EXPECT_TRUE(log[1].oneShot);
    EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
    EXPECT_EQ(log[2].source, "Speaker");
    EXPECT_GT(log[2].time, log[1].time);

    s->PlayOneShot(half);
    s->Stop();
    EXPECT_FALSE(s->isPlaying()) << "Stop silences the overlays too";
    EXPECT_TRUE(system->ActiveVoices().empty());
}

TEST_F(AudioTest, OneShotAloneCountsAsPlaying) {
    hw::AudioSource* s = Source(nullptr);
    s->PlayOneShot(hw::AssetRef<hw::AudioClip>("half.wav"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(PlayingFor(s), 0.5, 1.5 * hwtest::kFrame);
}

TEST_F(AudioTest, ClipAtPointPlaysFromATemporaryObjectThatGoesAway) {
    hw::AudioSource::PlayClipAtPoint(hw::AssetRef<hw::AudioClip>("half.wav"), {5, 0, -2}, 0.3f);
    ASSERT_EQ(hw::AudioLog::Entries().size(), 1u);
    const auto& e = hw::AudioLog::Entries()[0];
    EXPECT_TRUE(e.atPoint);
    EXPECT_TRUE(e.oneShot);
    EXPECT_EQ(e.position, (hw::Vector3{5, 0, -2}));
    EXPECT_FLOAT_EQ(e.volume, 0.3f);
    EXPECT_FLOAT_EQ(e.spatialBlend, 1);
    // The temporary object must outlive the call by at least a frame; after another 0.5 s the clip
    // is over and the object is gone.
    Frames(1);
    EXPECT_NE(world.Find("One shot audio"), nullptr);
    Seconds(0.5);
    EXPECT_EQ(world.Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, PlayOnAwakeAndDisabling) {
    // The clip is set while construction is still open, so it is in place when EndConstruction
    // lets the source start on its own.
    world.BeginConstruction();
    auto* o = world.CreateObject("Radio");
    auto* s = o->AddComponent<hw::AudioSource>();
    s->SetClip(hw::AssetRef<hw::AudioClip>("one.wav"));
    world.EndConstruction();
    EXPECT_TRUE(s->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    hw::LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "inactive"));
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "re-enabled: plays again";
    // One start on awake and one on re-enabling; the Play refused on the inactive object leaves no
    // entry.
    EXPECT_EQ(hw::AudioLog::Count("one.wav"), 2);
}

}  // namespace
