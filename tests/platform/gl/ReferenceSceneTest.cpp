// The reference room as the renderer draws it, checked for what a person
// would notice at once (sky, lighting, fog, text, the highlight through the
// wall, the UI), not for exact pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/gl/CameraTexture.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

// Draws one room in a hidden window and checks properties of the frames read back, such as colours
// at projected world points and counts of matching pixels in a rectangle. The window and scene are
// opened once for the suite, so the tests share one world and its clock keeps running from test to
// test. A test typically projects a point, changes a setting, steps a frame through Frame and
// samples the picture. Sky, fog, sun, outline and quality outlive a test, so whoever changes them
// must put them back.
class ReferenceScene : public ::testing::Test {
protected:
    // A failed open only stores its reason in skip_. SetUp reads that before it asserts loaded_,
    // so a machine without OpenGL skips the tests instead of failing them.
    static void SetUpTestSuite() {
        run_ = new ReferenceRun;
        std::string why;
        if (!run_->Open(why)) {
            skip_ = "no OpenGL window here: " + why;
            return;
        }
        loaded_ = run_->Load();
        // Thirty steps of 1/60 s are half a second of world time.
        run_->Frames(30);  // sparks in the air, layout settled
    }
    // Runs after a failed open too, because run_ is set before Open is tried.
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        ASSERT_TRUE(loaded_) << "the reference scene did not load";
    }
    static ReferenceRun& Run() { return *run_; }
    // Steps before reading, so a setting changed just before the call is already in the picture.
    // It also moves the world on by 1/60 s, so two calls never show the same moment.
    static Picture Frame(const std::string& name) {
        Run().Frames(1);
        return Run().Shot(name);
    }
    static hw::Vector3 At(hw::Vector3 world) { return Run().Project(world); }
    // The object must exist and carry a RectTransform. The tests use the result directly as
    // picture coordinates, y up.
    static hw::Rect ScreenRect(const std::string& path) {
        return Run().Find(path)->GetComponent<hw::RectTransform>()->ScreenRect();
    }

    static inline ReferenceRun* run_ = nullptr;
    static inline std::string skip_;
    static inline bool loaded_ = false;
};

// The upper bounds on the other two channels keep white and grey out: 255, 255, 255 passes on
// green but fails on red.
bool Greenish(Picture::Px p) { return p.g > 180 && p.r < 120 && p.b < 120; }
bool Reddish(Picture::Px p) { return p.r > 150 && p.g < 90 && p.b < 90; }

// Edges are truncated and the upper ones left out: x from 10.7 to 16.7 visits columns 10 to 15.
// Where the rectangle hangs over the frame, At clamps, so border pixels count more than once.
int Count(const Picture& pic, hw::Rect r, const std::function<bool(Picture::Px)>& pred) {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x)
            if (pred(pic.At(x, y))) ++n;
    return n;
}

TEST_F(ReferenceScene, SkyAtTheTopFollowsExposureAndRotation) {
    Picture p = Frame("reference");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // Rows run bottom-up, so 712 of 720 is near the top; the mean covers rows 710 to 714.
    Picture::Px top = p.Mean(640, 712);
    EXPECT_GT(top.b, 170);
    EXPECT_GT(top.b, top.r + 50) << "the top of the frame should be blue sky";

    auto sky = hw::RenderSettings::skybox();
    ASSERT_TRUE(sky);
    sky->SetFloat("_Exposure", 0.5f);
    Picture dim = Frame("sky-half-exposure");
    sky->SetFloat("_Exposure", 1);
    // Half the light, which reads as about 0.73 of the value once in sRGB.
    double ratio = static_cast<double>(dim.Mean(640, 712).sum()) / top.sum();
    // Halving the stored value instead of the light would give 0.5 and fail.
    EXPECT_NEAR(ratio, 0.73, 0.05);

    // A panorama red in front and blue behind: turning it half round swaps them.
    auto panorama = std::make_shared<hw::Texture2D>(64, 32, hw::Color::blue());
    // Columns 16 to 47 of 64 are the middle half of the turn. A rotation of 180 degrees shifts by
    // 32 columns, which puts blue where red was. Every row is alike, so the camera's pitch does
    // not matter.
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 48; ++x) panorama->SetPixel(x, y, hw::Color::red());
    auto turned = hw::Material::Create("Skybox/Panoramic");
    turned->SetTexture("_MainTex", panorama);
    hw::RenderSettings::SetSkybox(turned);
    Picture front = Frame("sky-panorama");
    turned->SetFloat("_Rotation", 180);
    Picture back = Frame("sky-panorama-turned");
    hw::RenderSettings::SetSkybox(sky);
    EXPECT_TRUE(Reddish(front.Mean(640, 700)));
    EXPECT_GT(back.Mean(640, 700).b, 150);
    EXPECT_LT(back.Mean(640, 700).r, 60);
}

TEST_F(ReferenceScene, SunLightsTheFacesTurnedToIt) {
    // The sun comes from behind the camera's left: the box's front face is lit,
    // its right face (away from the sun) has only ambient and lamp light.
    hw::Vector3 front = At({-1.5f, 0.5f, 0.5f}), side = At({-1.0f, 0.5f, 1.0f});
    Picture p = Frame("lit-box");
    int lit = p.Mean(front.x, front.y).sum(), shaded = p.Mean(side.x, side.y).sum();
    // At least 30 % brighter: shaded 200 needs lit above 260. Multiplying before dividing matters,
    // since 13 / 10 alone is 1 in integers.
    EXPECT_GT(lit, shaded * 13 / 10) << "lit " << lit << ", shaded " << shaded;

    // A sun below the horizon (negative intensity) gives no light, never darkness.
    hw::Light* sun = Run().Find("Sun")->GetComponent<hw::Light>();
    const float intensity = sun->intensity;
    sun->intensity = 0;
    int off = Frame("sun-off").Mean(front.x, front.y).sum();
    sun->intensity = -1;
    int negative = Frame("sun-negative").Mean(front.x, front.y).sum();
    sun->intensity = intensity;
    EXPECT_LT(off, lit * 8 / 10);
    // The tolerance is on the sum of three channels, so about 2 for each.
    EXPECT_NEAR(negative, off, 6);
    EXPECT_GT(negative, 40) << "ambient light still shows the box";
}

TEST_F(ReferenceScene, FogPullsFarWallsTowardTheFogColour) {
    hw::Vector3 wall = At({-3.5f, 0.8f, 5.0f});
    hw::Color fc = hw::RenderSettings::fogColor();
    // The fog colour is scaled from 0..1 to the picture's 0..255, then the three channel
    // differences are added up. The smaller the sum, the nearer to fog.
    auto distance = [&](Picture::Px p) {
        return std::abs(p.r - fc.r * 255) + std::abs(p.g - fc.g * 255) + std::abs(p.b - fc.b * 255);
    };
    // Without fog at the start both frames would be clear and the comparison would mean nothing.
    ASSERT_TRUE(hw::RenderSettings::fog());
    float fogged = distance(Frame("fog-on").Mean(wall.x, wall.y));
    hw::RenderSettings::SetFog(false);
    float clear = distance(Frame("fog-off").Mean(wall.x, wall.y));
    hw::RenderSettings::SetFog(true);
    // With a clear distance of 200, the fogged one must be below 170.
    EXPECT_LT(fogged, clear * 0.85f) << "fogged " << fogged << ", clear " << clear;
}

TEST_F(ReferenceScene, OutlineShowsThroughTheWallOnlyWhenOnTop) {
    auto* outline = Run().Find("Hidden Ball")->GetComponent<hw::OutlineHighlight>();
    hw::Vector3 c = At({3.2f, 1.0f, 0.8f});
    hw::Rect around{c.x - 110, c.y - 110, 220, 220};
    struct Case {
        const char* name;
        bool enabled, onTop;
        bool visible;
    } cases[] = {
        {"outline-on-top", true, true, true},
        {"outline-behind", true, false, false},
        {"outline-off", false, true, false},
    };
    for (const Case& k : cases) {
        outline->SetEnabled(k.enabled);
        outline->onTop = k.onTop;
        Picture p = Frame(k.name);
        // The wide gap between the limits, over 400 or under 10, lets a few stray green pixels
        // pass without blurring the two outcomes.
        int green = Count(p, around, Greenish);
        if (k.visible)
            EXPECT_GT(green, 400) << k.name;
        else
            EXPECT_LT(green, 10) << k.name;
        // The ball itself stays hidden behind the wall: its centre shows the wall.
        EXPECT_FALSE(Greenish(p.Mean(c.x, c.y))) << k.name;
    }
    // The last case leaves the outline disabled, and later tests draw the same ball.
    outline->SetEnabled(true);
    outline->onTop = true;
}

TEST_F(ReferenceScene, UiTextBarStickAndMinimapDraw) {
    Picture p = Frame("ui");
    hw::Rect title = ScreenRect("Canvas/Title Panel/Title");
    int ink = Count(p, title, [](Picture::Px px) { return px.sum() > 600; });
    EXPECT_GT(ink, 600) << "the title's box should hold white letters";
    // The lower limit catches missing text; this upper one catches a box painted solid.
    EXPECT_LT(ink, static_cast<int>(title.width * title.height) / 2) << "letters, not a filled box";

    hw::Rect fill = ScreenRect("Canvas/Energy Bar/Fill");
    float mid = fill.y + fill.height / 2;
    // The rectangle spans the whole bar, not just its filled part, so 0.3 of the width lies inside
    // the 65 % and 0.85 beyond it.
    EXPECT_TRUE(Reddish(p.Mean(fill.x + fill.width * 0.3f, mid))) << "the filled 65 %";
    EXPECT_FALSE(Reddish(p.Mean(fill.x + fill.width * 0.85f, mid))) << "the empty rest";

    hw::Rect stick = ScreenRect("Canvas/Stick");
    hw::Vector2 centre = stick.center();
    // Distances from the centre as shares of the radius: a stick 200 pixels wide has its ring
    // sampled at 88 and its gap at 60.
    float ring = stick.width * 0.5f * 0.88f, gap = stick.width * 0.5f * 0.6f;
    EXPECT_GT(p.Mean(centre.x, centre.y).sum(), 600) << "the stick's handle";
    // Radius 1 averages only 3 by 3 pixels, so a thin ring is not washed out by its surroundings.
    EXPECT_GT(p.Mean(centre.x + ring, centre.y, 1).sum(), p.Mean(centre.x + gap, centre.y, 1).sum() + 60)
        << "the stick's ring is round, with a gap inside";

    hw::Rect map = ScreenRect("Canvas/Minimap");
    EXPECT_GT(Count(p, map, Reddish), 30) << "the minimap shows the red box from above";
}

TEST_F(ReferenceScene, SpriteLineAndSparksDraw) {
    Picture p = Frame("world-things");
    hw::Vector3 sign = At({-2.6f, 2.1f, 4.95f});
    Picture::Px s = p.Mean(sign.x, sign.y);
    EXPECT_TRUE(s.r > 200 && s.g > 120 && s.g < 220 && s.b < 120) << "the orange sprite";
    hw::Vector3 rope = At({0, 2.2f, 4.9f});
    // The strip is 12 pixels high to allow for the line landing slightly off the projected point.
    int yellow = Count(p, {rope.x - 3, rope.y - 6, 6, 12}, [](Picture::Px px) {
        return px.r > 200 && px.g > 120 && px.b < 90;
    });
    EXPECT_GT(yellow, 4) << "the bunting line";
    hw::Vector3 sparks = At({2, 0.6f, 3.8f});
    // Sparks move, so bright pixels are counted over an area instead of sampled at one point.
    int bright = Count(p, {sparks.x - 40, sparks.y - 60, 80, 120}, [](Picture::Px px) { return px.sum() > 650; });
    EXPECT_GT(bright, 5) << "sparks above their emitter";
}

TEST_F(ReferenceScene, EveryQualityLevelDrawsTheWholeFrame) {
    const int saved = hw::QualitySettings::GetQualityLevel();
    hw::Vector3 front = At({-1.5f, 0.5f, 0.5f});
    for (int level = 0; level < static_cast<int>(hw::QualitySettings::levels().size()); ++level) {
        hw::QualitySettings::SetQualityLevel(level);
        Picture p = Frame("quality-" + std::to_string(level));
        // Names the quality level in any failure reported during this pass of the loop.
        SCOPED_TRACE(hw::QualitySettings::current().name);
        ASSERT_EQ(p.width, 1280);
        EXPECT_GT(p.Mean(640, 712).b, 170);
        EXPECT_TRUE(Reddish(p.Mean(front.x, front.y)));
        EXPECT_GT(Count(p, ScreenRect("Canvas/Title Panel/Title"), [](Picture::Px px) { return px.sum() > 600; }),
                  600);
    }
    hw::QualitySettings::SetQualityLevel(saved);
}

TEST_F(ReferenceScene, CaptureWritesThePictureAsPng) {
    Run().Frames(1);
    hw::testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(Run().loop->Capture(dir.File("shots/frame.png"), error)) << error;
    int w = 0, h = 0;
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(hw::ReadPng(dir.File("shots/frame.png"), w, h, png, error)) << error;
    Picture read{w, h, png};
    // Shot reads without stepping a frame, so this is still the frame Capture wrote; Frame would
    // move the sparks on.
    Picture live = Run().Shot("capture");
    ASSERT_EQ(w, live.width);
    ASSERT_EQ(h, live.height);
    // Same picture, same way up.
    for (auto [x, y] : {std::pair{640, 712}, std::pair{100, 50}, std::pair{1150, 620}})
        EXPECT_EQ(read.At(x, y).sum(), live.At(x, y).sum()) << x << "," << y;
    // Directories cannot be created under /proc, not even by root, so this write fails for any
    // user.
    EXPECT_FALSE(Run().loop->Capture("/proc/no/such/place.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace hwtest
