// With more lights than a frame can take, the ones kept are the sun and those
// whose reach comes nearest the camera: a lit street never takes a room's lamps.

#include <gtest/gtest.h>

#include "platform/gl/detail/Lighting.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Light.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {
namespace {

class LightChoiceTest : public WorldTest {};

TEST_F(LightChoiceTest, KeepsTheSunAndTheLightsNearestTheCamera) {
    auto add = [&](const char* name, hw::LightType type, hw::Vector3 at, float range) {
        hw::SceneObject* o = world.CreateObject(name);
        o->transform()->SetPosition(at);
        auto* l = o->AddComponent<hw::Light>();
        l->type = type;
        l->range = range;
        l->intensity = 1;
        return l;
    };
    // The street's lamps come first in the scene, the room's lamp and the sun last.
    for (int i = 0; i < 10; ++i) add("Street Lamp", hw::LightType::Point, {40.0f + 5 * i, 4, -20}, 10);
    add("Room Lamp", hw::LightType::Point, {1, 2.5f, 0}, 5);
    add("Sun", hw::LightType::Directional, {0, 50, 0}, 0);
    Frames(1);

    hw::gl::ViewContext view;
    view.position = {0, 1.6f, 0};
    hw::gl::ShadowMap::GatherLights(view);
    ASSERT_EQ(view.lights.count, hw::gl::kMaxLights);
    EXPECT_EQ(view.lights.pos[0].w, 0.0f) << "the sun first";
    EXPECT_FLOAT_EQ(view.lights.pos[1].x, 1.0f) << "then the room's lamp, nearest the eye";
    EXPECT_FLOAT_EQ(view.lights.pos[2].x, 40.0f) << "then the street's nearest lamps";
}

}  // namespace
}  // namespace hwtest

namespace hwtest {
namespace {

// A mesh is shaded only with the lights that reach it; one dropped wrongly goes dark.
TEST(LightsReaching, EveryLightThatReachesTheSphereAndNoOther) {
    hw::gl::LightSet set;
    set.count = 3;
    set.pos[0] = {0, -1, 0, 0};  // a sun: everywhere
    set.pos[1] = {0, 0, 0, 1};   // a point light of range 5 at the origin
    set.color[1] = {1, 1, 1, 5};
    set.pos[2] = {20, 0, 0, 2};  // a spot light of range 3
    set.color[2] = {1, 1, 1, 3};
    struct Case {
        glm::vec3 center;
        float radius;
        std::uint32_t lights;
    } cases[] = {
        {{1, 0, 0}, 0.5f, 0b011},     // inside the lamp's reach
        {{6, 0, 0}, 0.5f, 0b001},     // beyond it
        {{6, 0, 0}, 1.5f, 0b011},     // beyond, but its sphere reaches in
        {{10, 0, 0}, 10.0f, 0b111},   // a wall across both
        {{100, 0, 0}, 1.0f, 0b001},   // only the sun
        {{1e30f, 0, 0}, 1e30f, 0b111},  // doubt keeps every light
    };
    for (const Case& c : cases)
        EXPECT_EQ(hw::gl::LightsReaching(set, c.center, c.radius), c.lights)
            << "at " << c.center.x << " with radius " << c.radius;
}

}  // namespace
}  // namespace hwtest
