// Assets a scene is built from are read while the scene is checked: a broken
// material, clip or controller refuses the scene with a message naming the asset,
// where in it the fault is, and the scene file and pointer that name it; a broken
// sound is left out with such a message, and nothing is said of it twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"
#include "tests/platform/loader/LoaderFixture.h"

namespace lt {
namespace {

class AssetFaults : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        hw::RegisterRenderTypes();
        hw::RegisterAnimationTypes();
        hw::RegisterAudioTypes();
        Write("good/clip.json", R"({"length": 1, "curves": []})");
        Write("bad/clip.json", "{\n  \"length\": 1,\n}\n");
        Write("bad/mat.json", R"({ "shader": "Standard", "colors": { "_Color": [1, 0, 0, 1] }, })");
        Write("bad/door.controller.json", "{\n  \"states\": [\n    {\"name\": \"Open\",},\n  ]\n}\n");
        Write("bad/opens.controller.json",
              R"({"states": [{"name": "Open", "clip": "bad/clip.json"}], "defaultState": "Open"})");
        Write("bad/noise.wav", "RIFF? not a sound at all");
    }
    // A scene of one object with one component, its fields as given.
    std::string Scene(const std::string& component) {
        return R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}";
    }
};

struct Refusal {
    const char* component;
    std::vector<std::string> messages;
};

TEST_F(AssetFaults, ABrokenMaterialClipOrControllerRefusesTheSceneNamingWhere) {
    const Refusal cases[] = {
        {R"({"type": "MeshRenderer", "sharedMaterials": ["bad/mat.json"]})",
         {"scenes/s.json:/objects/0/components/0/sharedMaterials/0: Material 'bad/mat.json' does not load",
          "line 1, column 63"}},
        {R"({"type": "Animation", "clip": "bad/clip.json"})",
         {"scenes/s.json:/objects/0/components/0/clip: AnimationClip 'bad/clip.json' does not load",
          "line 3, column 1"}},
        {R"({"type": "Animator", "controller": "bad/door.controller.json"})",
         {"scenes/s.json:/objects/0/components/0/controller: AnimatorController 'bad/door.controller.json' "
          "does not load",
          "line 3, column 21"}},
        {R"({"type": "Animator", "controller": "bad/opens.controller.json"})",
         {"scenes/s.json:/objects/0/components/0/controller", "/states/0/clip",
          "AnimationClip 'bad/clip.json'", "line 3, column 1"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.component);
        Write("scenes/s.json", Scene(c.component));
        hw::LoadReport report;
        EXPECT_FALSE(Load("scenes/s.json", report));
        for (const std::string& m : c.messages) EXPECT_TRUE(report.Contains(m)) << m << "\n" << report.Text();
        EXPECT_EQ(ObjectCount(), 0u);
    }
}

TEST_F(AssetFaults, ABrokenSoundIsLeftOutNamedOnceWithTheSceneThatNamesIt) {
    Write("scenes/s.json", Scene(R"({"type": "AudioSource", "clip": "bad/noise.wav"})"));
    hw::LoadReport report;
    hw::LogCapture log;
    auto plan = Load("scenes/s.json", report);
    ASSERT_TRUE(plan) << report.Text();
    EXPECT_EQ(ObjectCount(), 1u);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning,
                             "scenes/s.json:/objects/0/components/0/clip: AudioClip 'bad/noise.wav' does not load"));
    EXPECT_EQ(log.Count(hw::LogLevel::Warning) + log.Count(hw::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace lt
