// Light as the renderer draws it, on small rigs in a hidden window: linear light
// with sRGB colours and textures, the highlight roll-off, anisotropic floors, the
// night sky and the moon, the placement glow and cut-out leaves. Checked for
// properties a person would see, with the sRGB values a painter would measure.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/detail/Lighting.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "tests/platform/gl/ReferenceRun.h"

namespace hwtest {
namespace {

class LightLooks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run_ = new ReferenceRun;
        if (!run_->Open(skip_)) skip_ = "no OpenGL window here: " + skip_;
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override {
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        hw::RenderSettings::Reset();
        hw::RenderSettings::SetSkybox(nullptr);
        hw::RenderSettings::SetAmbientIntensity(0);
        hw::RenderSettings::SetFog(false);
    }
    void TearDown() override {
        for (hw::SceneObject* o : made_) run_->world->Destroy(o);
        made_.clear();
        run_->Frames(1);
        hw::RenderSettings::Reset();
        hw::QualitySettings::Reset();
    }

    hw::SceneObject* Make(const std::string& name) {
        hw::SceneObject* o = run_->world->CreateObject(name);
        made_.push_back(o);
        return o;
    }
    hw::Camera* Eye(hw::Vector3 at, hw::Vector3 euler, hw::CameraClearFlags clear = hw::CameraClearFlags::SolidColor) {
        hw::SceneObject* o = Make("Eye");
        o->transform()->SetPosition(at);
        o->transform()->SetEulerAngles(euler);
        auto* cam = o->AddComponent<hw::Camera>();
        cam->clearFlags = clear;
        cam->backgroundColor = {0, 0, 0, 1};
        cam->farClipPlane = 500;
        return cam;
    }
    hw::Light* Sun(hw::Vector3 euler, float intensity) {
        hw::SceneObject* o = Make("Sun");
        o->transform()->SetEulerAngles(euler);
        auto* l = o->AddComponent<hw::Light>();
        l->type = hw::LightType::Directional;
        l->intensity = intensity;
        return l;
    }
    hw::MeshRenderer* Shape(hw::PrimitiveType type, hw::Vector3 at, hw::Vector3 scale,
                            std::shared_ptr<hw::Material> m) {
        hw::SceneObject* o = Make("Shape");
        o->transform()->SetPosition(at);
        o->transform()->SetLocalScale(scale);
        o->AddComponent<hw::MeshFilter>()->SetMesh(hw::Mesh::CreatePrimitive(type));
        auto* r = o->AddComponent<hw::MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    static std::shared_ptr<hw::Material> Matte(hw::Color c) {
        auto m = hw::Material::Create("Standard");
        m->SetColor(c);
        m->SetFloat("_Glossiness", 0);
        return m;
    }
    static Picture Frame(const std::string& name) {
        run_->Frames(1);
        return run_->Shot(name);
    }

    static inline ReferenceRun* run_ = nullptr;
    static inline std::string skip_;
    std::vector<hw::SceneObject*> made_;
};

// A wall square to the camera, the sun straight behind the camera: every pixel of the
// wall gets albedo x the light it delivers, in linear light.
TEST_F(LightLooks, MidGreyUnderAKnownLightLandsAtItsSrgbValue) {
    Eye({0, 0, -5}, {0, 0, 0});
    hw::Light* sun = Sun({0, 0, 0}, 1);
    auto greyTexture = std::make_shared<hw::Texture2D>(4, 4, hw::Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    struct Case {
        const char* name;
        hw::Color color;
        bool textured;  // the grey in a texture, on a white material
        float light;  // delivered, in linear units: the sun's intensity times its gain
        int expected, tolerance;
    } cases[] = {
        // sRGB 128 is 0.216 linear: lit at 1 it reads back as it was painted.
        {"grey-at-1", {0.5f, 0.5f, 0.5f, 1}, false, 1, 128, 3},
        {"grey-texture-at-1", {1, 1, 1, 1}, true, 1, 128, 3},
        // Half the light is half the photons, not half the value: 0.108 linear is sRGB 92.
        {"grey-at-half", {0.5f, 0.5f, 0.5f, 1}, false, 0.5f, 92, 3},
        // Four times over, 0.86 linear: rolled off below white, not clipped flat.
        {"grey-at-4", {0.5f, 0.5f, 0.5f, 1}, false, 4, 238, 5},
    };
    for (const Case& c : cases) {
        auto m = Matte(c.color);
        if (c.textured) m->SetTexture("_MainTex", greyTexture);
        hw::MeshRenderer* wall = Shape(hw::PrimitiveType::Quad, {0, 0, 0}, {6, 6, 1}, m);
        sun->intensity = c.light / hw::gl::ShadowMap::kSunGain;
        Picture p = Frame(std::string("linear-") + c.name);
        Picture::Px px = p.Mean(640, 360, 4);
        EXPECT_NEAR(px.r, c.expected, c.tolerance) << c.name;
        EXPECT_EQ(px.r, px.g) << c.name;
        EXPECT_EQ(px.g, px.b) << c.name;
        wall->gameObject()->SetActive(false);
    }
    // Far past white the picture approaches white and never wraps or darkens.
    Shape(hw::PrimitiveType::Quad, {0, 0, 0}, {6, 6, 1}, Matte(hw::Color::white()));
    sun->intensity = 2;
    int bright = Frame("linear-white-at-2").Mean(640, 360, 4).r;
    sun->intensity = 50;
    int blinding = Frame("linear-white-at-50").Mean(640, 360, 4).r;
    EXPECT_GT(bright, 240);
    EXPECT_GE(blinding, bright);
    EXPECT_GE(blinding, 254);
}

// How much a band of the picture changes along its rows: the squares of a checker floor
// as a player sees them, against the horizontal streaks they blur into seen edge-on.
double AlongRows(const Picture& p, int y0, int y1, int x0, int x1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x + 2 < x1; ++x, ++n) sum += std::abs(p.At(x, y).g - p.At(x + 2, y).g);
    return n ? sum / n : 0;
}

TEST_F(LightLooks, AGrazingCheckerFloorKeepsItsSquaresWithAnisotropy) {
    // A floor of small squares seen from knee height toward the horizon.
    constexpr int kSize = 512, kSquare = 16;
    auto checker = std::make_shared<hw::Texture2D>(kSize, kSize, hw::Color::white());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (((x / kSquare) + (y / kSquare)) % 2) checker->SetPixel(x, y, hw::Color::black());
    auto floor = hw::Material::Create("Unlit/Texture");
    floor->SetTexture("_MainTex", checker);
    floor->SetFloat("_Anisotropic", 1);  // as the game's floors and grass are
    Shape(hw::PrimitiveType::Plane, {0, 0, 20}, {4, 1, 4}, floor);
    const hw::Camera* eye = Eye({0, 0.5f, 0}, {4, 0, 0});
    const int horizon = static_cast<int>(eye->WorldToScreenPoint({0, 0.5f, 1000}).y);

    auto contrastAt = [&](int anisotropy) {
        std::vector<hw::QualityLevel> levels = hw::QualitySettings::levels();
        for (hw::QualityLevel& level : levels) level.anisotropy = anisotropy;
        hw::QualitySettings::SetLevels(levels, hw::QualitySettings::GetQualityLevel());
        Picture p = Frame("checker-floor-aniso-" + std::to_string(anisotropy));
        // The far floor, seen at a degree or two.
        return AlongRows(p, horizon - 20, horizon - 2, 400, 880);
    };
    const double plain = contrastAt(1);
    const double filtered = contrastAt(16);
    if (run_->loop->renderer() && filtered == plain)
        GTEST_SKIP() << "the driver offers no anisotropic filtering";
    // Seen edge-on the plain floor streaks into rows of grey (about 2.4 here); the
    // filtered one keeps its squares (about 5.7).
    EXPECT_GT(filtered, plain * 1.8) << "plain " << plain << ", anisotropic " << filtered;
}

// A leaf cut out of its texture shows the wall through its clear texels; the same
// texture on a plain material beside it, drawn in the same frame, keeps them.
TEST_F(LightLooks, ACutOutLeafShowsTheWallThroughItsClearHalf) {
    const hw::Camera* eye = Eye({0, 0, -5}, {0, 0, 0});
    Sun({0, 0, 0}, 1);
    Shape(hw::PrimitiveType::Quad, {0, 0, 2}, {12, 8, 1}, Matte({0.8f, 0.05f, 0.05f, 1}));
    auto half = std::make_shared<hw::Texture2D>(8, 8, hw::Color::white());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) half->SetPixel(x, y, hw::Color(0, 0, 0, 0));
    half->filterMode = hw::FilterMode::Point;
    auto leaf = Matte(hw::Color::white());
    leaf->SetTexture("_MainTex", half);
    leaf->EnableKeyword("_ALPHATEST_ON");
    auto card = Matte(hw::Color::white());
    card->SetTexture("_MainTex", half);
    for (auto [x, m] : {std::pair{-1.5f, leaf}, std::pair{1.5f, card}})
        Shape(hw::PrimitiveType::Quad, {x, 0, 0}, {2.5f, 2.5f, 1}, m)->castShadows = false;
    Picture p = Frame("cutout-leaf");
    auto at = [&](float x) {
        const hw::Vector3 s = eye->WorldToScreenPoint({x, 0, 0});
        return p.Mean(s.x, s.y, 2);
    };
    auto red = [](Picture::Px px) { return px.r > px.g + 80; };
    const Picture::Px leafA = at(-2.1f), leafB = at(-0.9f), cardA = at(0.9f), cardB = at(2.1f);
    EXPECT_NE(red(leafA), red(leafB)) << "one half of the leaf is clear, the other not";
    EXPECT_GT(std::max(leafA.g, leafB.g), 150) << "its solid half is lit white";
    EXPECT_FALSE(red(cardA) || red(cardB)) << "the plain card hides the wall behind all of it";
    EXPECT_GT(std::max(cardA.g, cardB.g), 150);
}

// A texture seen from far off is drawn from its smaller levels: black and white texels
// side by side must shrink to the grey that is half their light (sRGB 188), not to the
// mean of their bytes (128), or every distant floor and wall turns darker.
TEST_F(LightLooks, AFineCheckerSeenFromFarOffIsHalfItsLight) {
    constexpr int kSize = 64;
    auto checker = std::make_shared<hw::Texture2D>(kSize, kSize, hw::Color::white());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x + y) % 2) checker->SetPixel(x, y, hw::Color::black());
    auto wall = hw::Material::Create("Unlit/Texture");
    wall->SetTexture("_MainTex", checker);
    // About 40 pixels across: drawn from the 64-texel texture's fourth or fifth level.
    Shape(hw::PrimitiveType::Quad, {0, 0, 40}, {1.2f, 1.2f, 1}, wall);
    Eye({0, 0, 0}, {0, 0, 0});
    Picture::Px px = Frame("fine-checker-far").Mean(640, 360, 4);
    EXPECT_NEAR(px.g, 188, 8) << "a fine checker far off reads " << px.g;
}

TEST_F(LightLooks, TheNightSkyHasStarsAboveAGradient) {
    auto sky = hw::Material::Create("Skybox/Procedural");
    sky->SetFloat("_Exposure", 0);  // the day's sky faded out, as the clock leaves it at night
    hw::RenderSettings::SetSkybox(sky);
    const hw::Camera* eye = Eye({0, 1, 0}, {-20, 0, 0}, hw::CameraClearFlags::Skybox);  // looking a little up

    auto stars = [](const Picture& p, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 3; x < p.width - 3; ++x) {
                const int c = p.At(x, y).sum();
                if (c > p.At(x - 3, y).sum() + 90 && c > p.At(x + 3, y).sum() + 90 && c > p.At(x, y - 3).sum() + 90 &&
                    c > p.At(x, y + 3).sum() + 90)
                    ++n;
            }
        return n;
    };
    sky->SetFloat("_Night", 0);
    Picture day = Frame("sky-no-night");
    EXPECT_LT(day.Mean(640, 700).sum(), 6) << "without the night sky a faded sky is black";
    EXPECT_EQ(stars(day, 0, 720), 0);

    sky->SetFloat("_Night", 1);
    Picture night = Frame("sky-night");
    const int horizon = static_cast<int>(eye->WorldToScreenPoint({0, 1, 1000}).y);
    ASSERT_GT(horizon, 20);
    ASSERT_LT(horizon, 300);
    const int high = stars(night, 400, 720), low = stars(night, horizon, horizon + 25);
    EXPECT_GT(high, 40) << "stars overhead";
    // Per row, under half as many by the horizon as overhead.
    EXPECT_LT(low * 320 * 2, high * 25) << "fewer by the horizon: " << low << " low, " << high << " high";
    // Dark blue overhead, lighter toward the horizon, no colour from the faded day.
    Picture::Px top = night.Mean(640, 715, 3), nearHorizon = night.Mean(640, horizon + 6, 3);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(nearHorizon.sum(), top.sum() + 30) << "a gradient up the sky";
    EXPECT_LT(nearHorizon.sum(), 200) << "still night";

    // Stars are fixed to the sky: turning it moves them.
    sky->SetFloat("_Rotation", 10);
    Picture turned = Frame("sky-night-turned");
    int moved = 0;
    for (int y = 400; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) moved += std::abs(turned.At(x, y).sum() - night.At(x, y).sum()) > 90;
    EXPECT_GT(moved, 20);
}

TEST_F(LightLooks, TheMoonShowsTheSideFacingTheSunWhateverItsIntensity) {
    const hw::Camera* eye = Eye({0, 0, -6}, {0, 0, 0});
    // The sun below the horizon (no light) but to the right of the moon.
    hw::Light* sun = Sun({0, -90, 0}, -0.2f);
    auto moon = hw::Material::Create("Standard");
    moon->SetColor({0.95f, 0.95f, 0.85f, 1});
    moon->SetFloat("_SunFacing", 1);
    Shape(hw::PrimitiveType::Sphere, {0, 0, 0}, {3, 3, 3}, moon);
    auto ball = Matte({0.95f, 0.95f, 0.85f, 1});  // an ordinary ball beside it, lit by nothing
    Shape(hw::PrimitiveType::Sphere, {0, -3, 2}, {1, 1, 1}, ball);
    Picture p = Frame("moon");
    hw::Vector3 right = eye->WorldToScreenPoint({1.1f, 0, -0.6f}), left = eye->WorldToScreenPoint({-1.1f, 0, -0.6f});
    hw::Vector3 other = eye->WorldToScreenPoint({0.3f, -3, 1.6f});
    EXPECT_GT(p.Mean(right.x, right.y).sum(), 450) << "the lit side";
    EXPECT_LT(p.Mean(left.x, left.y).sum(), 60) << "the dark side";
    EXPECT_LT(p.Mean(other.x, other.y).sum(), 20) << "the sun gives nothing else any light";
    sun->intensity = -1;  // deeper below the horizon: the same phase
    EXPECT_NEAR(Frame("moon-deeper").Mean(right.x, right.y).sum(), p.Mean(right.x, right.y).sum(), 6);
}

// The glow of a piece being placed is over its own lit colours: the middle of a face
// keeps the piece's colour, the outline carries the verdict.
TEST_F(LightLooks, ThePlacementGlowKeepsThePiecesOwnColour) {
    const hw::Camera* eye = Eye({0, 0, -5}, {0, 0, 0});
    Sun({30, 20, 0}, 1);
    hw::RenderSettings::SetAmbientIntensity(1);
    hw::RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.4f, 1});
    auto wood = Matte({0.55f, 0.3f, 0.15f, 1});
    Shape(hw::PrimitiveType::Sphere, {0, 0, 0}, {3, 3, 3}, wood);
    hw::Vector3 centre = eye->WorldToScreenPoint({0, 0, -1.5f});

    Picture plain = Frame("glow-none");
    // Four pixels in from the ball's right edge along the middle row.
    int edgeX = 1279;
    while (edgeX > 640 && plain.At(edgeX, static_cast<int>(centre.y)).sum() < 10) --edgeX;
    ASSERT_GT(edgeX, 700);
    const hw::Vector3 edge{static_cast<float>(edgeX - 4), centre.y, 0};
    wood->SetColor("_RimColor", {0.2f, 1, 0.35f, 1});
    Picture valid = Frame("glow-green");
    wood->SetColor("_RimColor", {1, 0.15f, 0.1f, 1});
    Picture invalid = Frame("glow-red");

    Picture::Px before = plain.Mean(centre.x, centre.y), green = valid.Mean(centre.x, centre.y);
    EXPECT_GT(green.r, green.g) << "the middle of the face is still the wood's brown";
    EXPECT_GT(green.r, green.b);
    EXPECT_LT(std::abs(green.r - before.r), 30);
    EXPECT_GT(green.g, before.g) << "but lit a little green";

    Picture::Px g = valid.Mean(edge.x, edge.y, 1), r = invalid.Mean(edge.x, edge.y, 1);
    EXPECT_GT(g.g, g.r + 40) << "a green outline where it may go";
    EXPECT_GT(r.r, r.g + 80) << "a red one where it may not";
}

}  // namespace
}  // namespace hwtest
