// The audio model heard through OpenAL: a loopback device renders the mix
// into memory, so volume, pause, position and the listener can be checked on
// the samples themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/al/SoundOutput.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/device/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/audio/WavFile.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {
namespace {

// A mono 440 Hz sine at 0.8 of full scale, 44100 samples for the default two seconds. That length
// holds 880 whole cycles, so looping it makes no click at the seam that would disturb the levels.
std::shared_ptr<hw::AudioClip> Tone(float seconds = 2) {
    const int rate = 22050;
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i) / rate);
    return hw::AudioClip::Create("tone", 1, rate, std::move(s));
}

// Root mean square per channel. The sum in both() is a plain loudness figure for comparing one
// measurement with another, so it suits ratios rather than absolute power.
struct Levels {
    double left = 0, right = 0;
    double both() const { return left + right; }
};

class SoundOutputTest : public WorldTest {
protected:
    void SetUp() override {
        hw::RegisterAudioTypes();
        hw::RegisterRenderTypes();
        // Listener volume and pause are static, so they are reset before the test as well as after
        // it, in case something else left them changed.
        hw::AudioListener::Reset();
        world.AddSystem<hw::AudioSystem>();
        out = &world.AddSystem<hw::SoundOutput>(hw::SoundDevice::Loopback);
        // Skipping here leaves the pointers below null. The test body does not run then, while
        // TearDown still does, which is why it touches static state and none of those pointers.
        if (!out->isOpen()) GTEST_SKIP() << "no OpenAL loopback device";
        hw::SceneObject* ear = world.CreateObject("Ear");
        // The ear carries a camera and the main camera tag but no listener component: the output
        // takes the listening position from the camera.
        ear->SetTag("MainCamera");
        ear->AddComponent<hw::Camera>();
        listener = ear;
        speaker = world.CreateObject("Speaker");
        source = speaker->AddComponent<hw::AudioSource>();
        source->playOnAwake = false;
        // Keeps the two-second tone sounding however often a test listens, so silence comes from
        // the setting under test and not from the clip running out.
        source->loop = true;
        source->SetClip(std::shared_ptr<const hw::AudioClip>(Tone()));
    }
    void TearDown() override { hw::AudioListener::Reset(); }
    // Root mean square of each channel over a tenth of a second, once a
    // change has settled (the mixer eases gains over what it renders next).
    Levels Listen() {
        // A world frame comes first so that changes made to the components reach the output before
        // any sound is rendered.
        Frames(1);
        std::vector<float> mix;
        // Rendering is what moves the mixer forward in loopback, so a twentieth of a second is
        // spent on the gain change before the tenth that is meant for measuring.
        EXPECT_TRUE(out->RenderSamples(hw::SoundOutput::kLoopbackRate / 20, mix));
        EXPECT_TRUE(out->RenderSamples(hw::SoundOutput::kLoopbackRate / 10, mix));
        Levels l;
        // The mix is interleaved stereo, with left at even and right at odd indices. Testing i + 1
        // keeps the right-hand read inside the vector.
        for (size_t i = 0; i + 1 < mix.size(); i += 2) {
            l.left += mix[i] * mix[i];
            l.right += mix[i + 1] * mix[i + 1];
        }
        // Two samples make one frame, so each channel is averaged over half the vector's size.
        const double n = static_cast<double>(mix.size() / 2);
        l.left = std::sqrt(l.left / n);
        l.right = std::sqrt(l.right / n);
        return l;
    }
    hw::SoundOutput* out = nullptr;
    // These objects belong to the world and are only borrowed here.
    hw::SceneObject* listener = nullptr;
    hw::SceneObject* speaker = nullptr;
    hw::AudioSource* source = nullptr;
};

TEST_F(SoundOutputTest, PlaysAtTheVoicesVolumeAndObeysPause) {
    EXPECT_LT(Listen().both(), 1e-4) << "nothing plays yet";
    source->Play();
    // The reference for every ratio below. Comparing against a measured level keeps the device's
    // own scaling and panning out of the expectations.
    Levels full = Listen();
    EXPECT_GT(full.both(), 0.2);
    EXPECT_EQ(out->sourceCount(), 1);

    // Each case makes one change and then takes it back, so the next starts from full level again
    // and the order of the cases does not matter.
    struct Case {
        const char* what;
        std::function<void()> set, undo;
        double expected;  // of the full level
    } cases[] = {
        {"half volume", [&] { source->volume = 0.5f; }, [&] { source->volume = 1; }, 0.5},
        {"muted source", [&] { source->mute = true; }, [&] { source->mute = false; }, 0},
        {"listener volume 0", [] { hw::AudioListener::SetVolume(0); }, [] { hw::AudioListener::SetVolume(1); }, 0},
        {"player's volume at a quarter", [&] { out->SetMasterVolume(0.25f); }, [&] { out->SetMasterVolume(1); }, 0.25},
        {"listener paused", [] { hw::AudioListener::SetPause(true); }, [] { hw::AudioListener::SetPause(false); }, 0},
        {"source paused", [&] { source->Pause(); }, [&] { source->UnPause(); }, 0},
    };
    for (const Case& c : cases) {
        c.set();
        Levels l = Listen();
        // The tolerance is on the ratio: half volume passes between 0.42 and 0.58, a quarter
        // between 0.17 and 0.33, so neighbouring levels cannot be confused.
        EXPECT_NEAR(l.both() / full.both(), c.expected, 0.08) << c.what;
        c.undo();
        EXPECT_NEAR(Listen().both() / full.both(), 1, 0.08) << "after " << c.what;
    }
    source->Stop();
    // Called for the frame it runs, which gives the output the chance to notice the stopped voice;
    // the returned levels are not needed.
    Listen();
    EXPECT_EQ(out->sourceCount(), 0) << "a stopped voice frees its source";
}

TEST_F(SoundOutputTest, AFilesSixteenBitValuesPlayAsTheirFloats) {
    // The same tone from a 16-bit file (handed to OpenAL as it is) and as floats made in code.
    std::vector<float> tone = Tone()->samples();
    hw::testing::TempDir dir;
    hw::testing::WriteFile(dir.File("tone.wav"), WavBytes(1, 22050, tone));
    std::string error;
    std::shared_ptr<hw::AudioClip> file = hw::AudioClip::LoadFile(dir.File("tone.wav"), error);
    ASSERT_TRUE(file) << error;
    // Without 16-bit data in the clip the comparison would play floats twice and prove nothing.
    ASSERT_FALSE(file->pcm16().empty());
    source->SetClip(std::shared_ptr<const hw::AudioClip>(file));
    source->Play();
    const Levels fromFile = Listen();
    source->Stop();
    // Built from the file's own samples instead of the original tone, so rounding to 16 bits is
    // the same on both sides and the format handed over is all that differs.
    source->SetClip(std::shared_ptr<const hw::AudioClip>(hw::AudioClip::Create("floats", 1, 22050, file->samples())));
    source->Play();
    const Levels fromFloats = Listen();
    EXPECT_GT(fromFile.both(), 0.2);
    EXPECT_NEAR(fromFile.left, fromFloats.left, 0.01);
    EXPECT_NEAR(fromFile.right, fromFloats.right, 0.01);
}

TEST_F(SoundOutputTest, PositionedSoundsComeFromTheirSideOfTheListener) {
    // Fully spatial, since a sound with no spatial blend would not depend on where the speaker
    // stands.
    source->spatialBlend = 1;
    speaker->transform()->SetPosition({4, 0, 0});  // to the right of a listener facing +Z
    source->Play();
    Levels right = Listen();
    EXPECT_GT(right.right, right.left * 1.5) << right.left << " / " << right.right;

    // The listener follows the camera: turned round, the speaker is on its left.
    listener->transform()->SetEulerAngles({0, 180, 0});
    // Half a turn about y makes the speaker's +X side the listener's left, so the same 1.5 ratio
    // must now hold the other way round.
    Levels turned = Listen();
    EXPECT_GT(turned.left, turned.right * 1.5) << turned.left << " / " << turned.right;

    // Further away is quieter.
    listener->transform()->SetEulerAngles({0, 0, 0});
    // Ten times the first distance, with the listener facing forward again so that distance is the
    // one thing changed from the first measurement.
    speaker->transform()->SetPosition({40, 0, 0});
    EXPECT_LT(Listen().both(), right.both() * 0.5);
}

TEST(SoundOutputDevices, HeadlessRunsGetTheSilentOutput) {
    // The headless flag is static. It matters while the output is being created, so it can be put
    // back right after AddSystem and before the checks.
    const bool wasHeadless = hw::Application::isHeadless();
    hw::Application::SetHeadless(true);
    hw::World world;
    world.AddSystem<hw::AudioSystem>();
    auto& out = world.AddSystem<hw::SoundOutput>();
    hw::Application::SetHeadless(wasHeadless);
    EXPECT_TRUE(out.isOpen()) << "a silent device, never none";
    EXPECT_EQ(out.deviceName(), "null");
    // RenderSamples fills a vector it is given by reference, so a temporary one is made that lives
    // until the expression ends. False is expected because a silent device has no mix to hand out.
    EXPECT_FALSE(out.RenderSamples(100, *std::make_unique<std::vector<float>>()));
    world.Step(1.0 / 60);  // and a frame with it is harmless
}

}  // namespace
}  // namespace hwtest
