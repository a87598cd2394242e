// Fog changed from code (a day-night clock thickening it at dusk) reaches the next
// frame's lighting as it was set.

#include <gtest/gtest.h>

#include "platform/gl/detail/Lighting.h"
#include "platform/render/RenderSettings.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {
namespace {

// Sets fog through the static RenderSettings and reads it back from the FogState that GatherLights
// puts into a fresh view, so no picture is needed. The settings outlive a test, so TearDown resets
// them, or the next test would start with this fog.
class FogTest : public WorldTest {
protected:
    void TearDown() override { hw::RenderSettings::Reset(); }
    hw::gl::FogState Gather() {
        hw::gl::ViewContext view;
        hw::gl::ShadowMap::GatherLights(view);
        return view.fog;
    }
};

TEST_F(FogTest, SettingsFromCodeReachTheFrame) {
    hw::RenderSettings::SetFog(true);
    hw::RenderSettings::SetFogColor({0.2f, 0.3f, 0.4f, 1});
    hw::RenderSettings::SetFogStartDistance(5);
    hw::RenderSettings::SetFogEndDistance(40);
    struct Case {
        hw::FogMode mode;
        // What the gathered fog must carry for this mode. It starts at 1 because 0 means fog
        // switched off, as the last check shows.
        int drawn;
    } cases[] = {
        {hw::FogMode::Linear, 1},
        {hw::FogMode::Exponential, 2},
        {hw::FogMode::ExponentialSquared, 3},
    };
    for (const Case& c : cases) {
        hw::RenderSettings::SetFogMode(c.mode);
        hw::RenderSettings::SetFogDensity(0.05f);
        const hw::gl::FogState fog = Gather();
        EXPECT_EQ(fog.mode, c.drawn);
        EXPECT_FLOAT_EQ(fog.color.g, 0.3f);
        // Density, start and end travel together in x, y and z whatever the mode.
        EXPECT_FLOAT_EQ(fog.params.x, 0.05f);
        EXPECT_FLOAT_EQ(fog.params.y, 5);
        EXPECT_FLOAT_EQ(fog.params.z, 40);
    }
    hw::RenderSettings::SetFogDensity(-1);
    EXPECT_FLOAT_EQ(Gather().params.x, 0) << "a negative density is none";
    hw::RenderSettings::SetFog(false);
    EXPECT_EQ(Gather().mode, 0);
}

}  // namespace
}  // namespace hwtest
