#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipSampler.h"
#include "platform/assets/Asset.h"
#include "platform/log/Debug.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

namespace {

// Stands in for UI components: a colour and a number that clips key by name.
class Fader : public hw::Component {
public:
    // The names registered here are the ones the clip files use: a curve on "Fader.color.a"
    // reaches the field and an event "Knock" calls the method. Renaming one means changing the
    // JSON as well.
    static void Bind(hw::TypeBuilder<Fader>& b) {
        b.Field("color", &Fader::color);
        b.Field("alpha", &Fader::alpha);
        b.Method("Knock", &Fader::Knock);
    }
    void Knock() { ++knocks; }
    hw::Color color = hw::Color::white();
    float alpha = 1;
    // Counts event calls, so an event that is skipped or fired twice shows as a wrong number.
    int knocks = 0;
};

class AnimationTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        hw::RegisterAnimationTypes();
        // Must be set before an object refers to a clip, since names such as "door.json" are
        // looked up under this root.
        hw::AssetDatabase::SetRoot(dir.Path());
        world.AddSystem<hw::AnimationSystem>();
        // Keys are pairs of time and value. The smooth curve on y makes its mid-way values differ
        // from a straight line, and the event sits at half the one-second length.
        hw::testing::WriteFile(dir.File("door.json"), R"({
            "name": "Custom_Animation_DoorLeft_Open", "length": 1,
            "curves": [
              { "path": "Hinge", "property": "localEulerAngles.y", "interpolation": "smooth",
                "keys": [[0, 0], [1, 90]] },
              { "path": "Hinge", "property": "localPosition.x", "keys": [[0, 0], [1, 0.5]] } ],
            "events": [ { "time": 0.5, "function": "Knock" } ] })");
        // Curves without a path act on the object that plays the clip. The one for "Missing" names
        // a component the object lacks, on purpose, to provoke the warning.
        hw::testing::WriteFile(dir.File("fade.json"), R"({
            "name": "BloodEffect", "wrapMode": "Loop",
            "curves": [
              { "property": "Fader.color.a", "keys": [[0, 1], [1, 0]] },
              { "property": "Fader.alpha", "keys": [[0, 0], [1, 1]] },
              { "property": "Missing.alpha", "keys": [[0, 0], [1, 1]] } ] })");
    }
    // The root is static and the temporary folder goes away with the fixture, so the usual root is
    // put back.
    void TearDown() override { hw::AssetDatabase::SetRoot("assets"); }

    // A door whose hinge starts tilted on x, which the clip does not key.
    hw::Animation* Door() {
        // Construction stays open until the clip and playAutomatically are set, so the component
        // starts with its final settings and does not begin playing by itself.
        world.BeginConstruction();
        auto* door = world.CreateObject("Door");
        hinge = world.CreateObject("Hinge", door->transform())->transform();
        // The tilt shows up a sampler that writes the whole rotation: x would drop from 10 to 0
        // when y is animated.
        hinge->SetLocalEulerAngles({10, 0, 0});
        fader = door->AddComponent<Fader>();
        auto* anim = door->AddComponent<hw::Animation>();
        anim->clip = hw::AssetRef<hw::AnimationClip>("door.json");
        anim->playAutomatically = false;
        world.EndConstruction();
        return anim;
    }
    hw::testing::TempDir dir;
    hw::Transform* hinge = nullptr;
    Fader* fader = nullptr;
};

TEST_F(AnimationTest, DoorClipForwardsThenBackwardsEndsWhereItBegan) {
    hw::Animation* anim = Door();
    const std::string name = "Custom_Animation_DoorLeft_Open";
    ASSERT_EQ(anim->GetClipCount(), 1);

    // A reference to the animation's own state, so changes to time and speed act on the clip and
    // its progress can be read back here.
    hw::AnimationState& s = (*anim)[name];
    s.time = 0;
    s.speed = 1;
    anim->Play(name);
    // Coarse frames, so the end falls between two of them.
    Frames(2, 0.3);
    EXPECT_TRUE(anim->IsPlaying(name));
    // Two frames of 0.3 s reach 0.6, where the smooth curve 3t² - 2t³ gives 1.08 - 0.432 = 0.648,
    // or about 58.3 degrees.
    EXPECT_NEAR(hinge->localEulerAngles().y, 90 * 0.648f, 0.01f) << "smooth curve at 0.6 s";
    // The total of 1.2 s overshoots the one-second clip, so the final pose has to be taken at the
    // end and not at the last frame before it.
    Frames(2, 0.3);
    EXPECT_FALSE(anim->isPlaying()) << "a clip that does not loop ends";
    EXPECT_NEAR(hinge->localEulerAngles().y, 90, 1e-3f) << "its last pose is the end exactly";
    EXPECT_NEAR(hinge->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(hinge->localEulerAngles().x, 10, 1e-3f) << "unkeyed axes stay";
    EXPECT_FLOAT_EQ(s.time, 0) << "a finished clip rewinds";
    EXPECT_EQ(fader->knocks, 1);

    // Close: from the end, at speed -1.
    s.time = s.length();
    // Negative speed needs the time set to the end first, because the finished clip went back to 0
    // and would have nothing left to play backwards.
    s.speed = -1;
    anim->Play(name);
    Frames(1, 0.3);
    // From 1 back by 0.3 is 0.7, where the same curve gives 1.47 - 0.686 = 0.784, or about 70.6
    // degrees.
    EXPECT_NEAR(hinge->localEulerAngles().y, 90 * 0.784f, 0.01f) << "running back, at 0.7 s";
    // Three more frames would lead to -0.2, so the clip ends at its start pose; the event at 0.5
    // is crossed in the first of them, between 0.7 and 0.4.
    Frames(3, 0.3);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(hinge->localEulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(hinge->localPosition().x, 0, 1e-5f);
    EXPECT_NEAR(hinge->localEulerAngles().x, 10, 1e-3f);
    EXPECT_EQ(fader->knocks, 2) << "events fire running backwards too";
}

TEST_F(AnimationTest, ClipsKeyComponentFieldsByName) {
    world.BeginConstruction();
    auto* o = world.CreateObject("Blood");
    auto* f = o->AddComponent<Fader>();
    auto* anim = o->AddComponent<hw::Animation>();
    anim->clip = hw::AssetRef<hw::AnimationClip>("fade.json");
    // Capturing starts before construction ends, because the clip begins to play then and the
    // warning may come that early.
    hw::LogCapture log;
    world.EndConstruction();
    EXPECT_TRUE(anim->IsPlaying("BloodEffect")) << "plays automatically";
    Seconds(0.25);
    EXPECT_NEAR(f->color.a, 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(f->color.r, 1) << "other channels untouched";
    EXPECT_NEAR(f->alpha, 0.25f, 0.02f);
    // 1.25 s in total wraps to 0.25 in the one-second loop, so alpha is expected at the same value
    // as before.
    Seconds(1);
    EXPECT_TRUE(anim->isPlaying()) << "a looping clip goes on";
    EXPECT_NEAR(f->alpha, 0.25f, 0.02f) << "and wraps round";
    // The clip is sampled on every frame, so a warning per sample would give a count far above
    // one.
    EXPECT_EQ(log.Count(hw::LogLevel::Warning), 1u) << "a missing target is reported once";
    EXPECT_TRUE(log.Contains("Missing"));

    hw::LogCapture unknown;
    EXPECT_FALSE(anim->Play("Nope"));
    (*anim)["Nope"].speed = 3;  // harmless
    // One error comes from Play and one from the index operator, which still hands back a state
    // that can be written to.
    EXPECT_EQ(unknown.Count(hw::LogLevel::Error), 2u);
}

TEST_F(AnimationTest, ClampForeverHoldsTheEndAndKeepsPlaying) {
    hw::Animation* anim = Door();
    hw::AnimationState& s = (*anim)["Custom_Animation_DoorLeft_Open"];
    // Set on the state, not in the file, which names no wrap mode for this clip.
    s.wrapMode = hw::WrapMode::ClampForever;
    anim->Play("Custom_Animation_DoorLeft_Open");
    Seconds(2);
    EXPECT_TRUE(anim->isPlaying());
    // Two seconds have run, yet the time rests at the clip's length. Playing then ends through
    // Stop, not by itself.
    EXPECT_FLOAT_EQ(s.time, 1);
    EXPECT_NEAR(hinge->localEulerAngles().y, 90, 1e-3f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace

// A sampler keeps the objects its paths found: each edit below changes which object
// "Body/Arm" names, and the next sample must write that one and leave the other alone.
TEST_F(AnimationTest, ASampledPathFindsWhatItNamesAfterTheTreeChanges) {
    hw::AnimationClip clip;
    clip.name = "Wave";
    // The curve runs straight from 0 to 1 over one second, so the x written equals the time
    // sampled and shows which sample reached an object.
    ASSERT_TRUE(clip.AddCurve("Body/Arm", "localPosition.x", hw::AnimationCurve::Linear(0, 0, 1, 1)));
    struct Case {
        const char* edit;
        // Returns the object the path should name from now on.
        hw::Transform* (*apply)(hw::World&, hw::Transform* body, hw::Transform* arm);
        // False where the edit destroys the arm, whose pointer must not be read afterwards.
        bool armStays = true;
    };
    const Case cases[] = {
        {"renamed, and another takes the name",
         [](hw::World& w, hw::Transform* body, hw::Transform* arm) {
             arm->gameObject()->SetName("OldArm");
             return w.CreateObject("Arm", body)->transform();
         }},
        {"a namesake moved in front",
         [](hw::World& w, hw::Transform* body, hw::Transform*) {
             hw::Transform* other = w.CreateObject("Arm", body)->transform();
             // A new child starts behind the existing arm. Moving it to the front makes it the
             // first of two children with the same name, and the path is expected to mean the
             // first.
             other->SetSiblingIndex(0);
             return other;
         }},
        {"moved to another parent, a namesake left",
         [](hw::World& w, hw::Transform* body, hw::Transform* arm) {
             hw::Transform* other = w.CreateObject("Arm", body)->transform();
             // Detaching the arm makes it a root object, so it keeps its name but no longer lies
             // on the path.
             arm->SetParent(nullptr);
             return other;
         }},
        {"destroyed, a namesake left",
         [](hw::World& w, hw::Transform* body, hw::Transform* arm) {
             hw::Transform* other = w.CreateObject("Arm", body)->transform();
             w.Destroy(arm->gameObject());
             // A step lets the world carry out the destruction before the next sample looks for
             // the path.
             w.Step(hwtest::kFrame);
             return other;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        hw::World w;
        hw::SceneObject* root = w.CreateObject("Figure");
        hw::Transform* body = w.CreateObject("Body", root->transform())->transform();
        hw::Transform* arm = w.CreateObject("Arm", body)->transform();
        hw::ClipSampler sampler;
        // The first sample makes the sampler find and remember the arm; without it the edit would
        // have nothing stale to expose.
        sampler.Sample(clip, *root, 0.25f);
        ASSERT_FLOAT_EQ(arm->localPosition().x, 0.25f);
        // Taken after the 0.25 sample, so a later write through the remembered arm would show as
        // 0.75 here.
        const hw::Vector3 before = arm->localPosition();
        hw::Transform* named = c.apply(w, body, arm);
        sampler.Sample(clip, *root, 0.75f);
        EXPECT_FLOAT_EQ(named->localPosition().x, 0.75f);
        if (c.armStays) {
            EXPECT_EQ(arm->localPosition(), before);
        }
    }
}
