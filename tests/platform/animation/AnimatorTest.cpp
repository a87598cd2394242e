/*
 * Runs one small state machine through an Animator and checks which state it is in after each
 * change of parameters, how two clips blend, what enabling resets and which controller files are
 * refused. The fixture writes the controller and its two clips to a temporary folder and attaches
 * the controller while construction is open. Tests then set parameters, let the world step so that
 * the animation system evaluates transitions, and read back the state name or the object's x
 * position. Parameters and current state carry over from step to step inside a test, so the order
 * of the calls matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Asset.h"
#include "platform/log/Debug.h"
#include "tests/helpers/TempDir.h"
#include "tests/platform/TestWorld.h"

namespace {

// Idle leads to Walk, Waving and Angry, and Walk to Run, each with a way back. Idle to Walk is the
// one transition with a fade, of half a second; the others switch at once. Run, Waving and Angry
// have no clip, and Waving and Open leave by exit time and not by a condition.
constexpr const char* kController = R"({
  "parameters": [
    { "name": "Walking", "type": "Bool" },
    { "name": "Speed", "type": "Float", "default": 0 },
    { "name": "Open", "type": "Trigger" },
    { "name": "Wave", "type": "Trigger" },
    { "name": "Mood", "type": "Int" }
  ],
  "states": [
    { "name": "Idle", "clip": "x0.json" },
    { "name": "Walk", "clip": "x1.json" },
    { "name": "Run" },
    { "name": "Waving" },
    { "name": "Open", "clip": "x1.json" },
    { "name": "Angry" }
  ],
  "defaultState": "Idle",
  "transitions": [
    { "from": "Idle", "to": "Walk", "duration": 0.5,
      "conditions": [ { "parameter": "Walking", "mode": "If" } ] },
    { "from": "Walk", "to": "Idle", "duration": 0,
      "conditions": [ { "parameter": "Walking", "mode": "IfNot" } ] },
    { "from": "Walk", "to": "Run", "duration": 0,
      "conditions": [ { "parameter": "Speed", "mode": "Greater", "threshold": 2 } ] },
    { "from": "Run", "to": "Walk", "duration": 0,
      "conditions": [ { "parameter": "Speed", "mode": "Less", "threshold": 2 } ] },
    { "from": "Idle", "to": "Waving", "duration": 0,
      "conditions": [ { "parameter": "Wave", "mode": "If" } ] },
    { "from": "Waving", "to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1 },
    { "from": "Any State", "to": "Open", "duration": 0, "canTransitionToSelf": false,
      "conditions": [ { "parameter": "Open", "mode": "If" } ] },
    { "from": "Open", "to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1 },
    { "from": "Idle", "to": "Angry", "duration": 0,
      "conditions": [ { "parameter": "Mood", "mode": "Equals", "threshold": 3 } ] },
    { "from": "Angry", "to": "Idle", "duration": 0,
      "conditions": [ { "parameter": "Mood", "mode": "NotEqual", "threshold": 3 } ] }
  ] })";

// Every test begins with a "Civilian" whose animator sits in the default state of this controller.
// The two clips hold x still at 0 and at 1, so the object's x directly reads as the weight of the
// second clip.
class AnimatorTest : public hwtest::WorldTest {
protected:
    void SetUp() override {
        hw::RegisterAnimationTypes();
        // Comes before the controller is referenced, because both the controller and the clips it
        // names are looked up under this root.
        hw::AssetDatabase::SetRoot(dir.Path());
        world.AddSystem<hw::AnimationSystem>();
        // Two one-second poses: x held at 0, and at 1.
        hw::testing::WriteFile(dir.File("x0.json"),
                               R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]})");
        hw::testing::WriteFile(dir.File("x1.json"),
                               R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 1], [1, 1]]}]})");
        hw::testing::WriteFile(dir.File("machine.json"), kController);
        // The controller is assigned while construction is open, so the animator has it by the
        // time it starts.
        world.BeginConstruction();
        body = world.CreateObject("Civilian");
        animator = body->AddComponent<hw::Animator>();
        animator->controller = hw::AssetRef<hw::AnimatorController>("machine.json");
        world.EndConstruction();
    }
    // Puts the static root back so that later tests do not look in a folder that is gone.
    void TearDown() override { hw::AssetDatabase::SetRoot("assets"); }
    // Gives the current state; the target of a fade in progress is reported separately, by
    // GetNextAnimatorStateInfo.
    std::string State() { return animator->GetCurrentAnimatorStateInfo().name; }

    hw::testing::TempDir dir;
    hw::SceneObject* body = nullptr;
    hw::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowBoolIntFloatAndTriggerParameters) {
    ASSERT_TRUE(animator->runtimeController());
    // One row acts on the animator, lets the given seconds pass and names the state expected then.
    // Rows share a single animator, so each relies on where the one before it ended.
    struct Step {
        const char* what;
        std::function<void(hw::Animator&)> act;
        // Long enough for the change under test: 0.6 covers the half-second fade into Walk, 0.05
        // is plenty for switches without a fade, and 1.0 carries Waving and Open past their exit
        // time.
        double seconds;
        const char* state;
    };
    // At a Speed of 2 the animator stays in Run because Greater and Less are both strict: neither
    // 2 > 2 nor 2 < 2 holds. The Wave trigger is tested from Idle alone, so it survives in Walk
    // and fires as soon as Walking turns false and Idle is reached.
    const Step steps[] = {
        {"starts in the default state", [](hw::Animator&) {}, 0.1, "Idle"},
        {"bool on: walk (after its cross-fade)", [](hw::Animator& a) { a.SetBool("Walking", true); }, 0.6, "Walk"},
        {"float above the threshold: run", [](hw::Animator& a) { a.SetFloat("Speed", 3); }, 0.05, "Run"},
        {"exactly at the threshold: stays", [](hw::Animator& a) { a.SetFloat("Speed", 2); }, 0.05, "Run"},
        {"below it: back to walk", [](hw::Animator& a) { a.SetFloat("Speed", 1); }, 0.05, "Walk"},
        // A trigger no transition of this state tests stays set for later.
        {"a trigger for another state waits", [](hw::Animator& a) { a.SetTrigger("Wave"); }, 0.05, "Walk"},
        {"bool off: idle, and the waiting trigger fires", [](hw::Animator& a) { a.SetBool("Walking", false); },
         0.05, "Waving"},
        {"exit time: back to idle after one length", [](hw::Animator&) {}, 1.0, "Idle"},
        {"any state on a trigger", [](hw::Animator& a) { a.SetTrigger("Open"); }, 0.05, "Open"},
        {"back to idle at the exit time", [](hw::Animator&) {}, 1.0, "Idle"},
        {"a trigger reset before the frame does nothing", [](hw::Animator& a) {
             a.SetTrigger("Open");
             // Both calls happen before a frame runs, so no transition gets to test the trigger in
             // between.
             a.ResetTrigger("Open");
         }, 0.05, "Idle"},
        {"an int equal to the threshold: angry", [](hw::Animator& a) { a.SetInteger("Mood", 3); }, 0.05,
         "Angry"},
        {"another int: back to idle", [](hw::Animator& a) { a.SetInteger("Mood", 4); }, 0.05, "Idle"},
    };
    for (const Step& s : steps) {
        s.act(*animator);
        Seconds(s.seconds);
        EXPECT_EQ(State(), s.state) << s.what;
    }
    // Any State can still enter Open after this; the value 4 also keeps the machine out of Angry,
    // which asks for exactly 3.
    EXPECT_EQ(animator->GetInteger("Mood"), 4);
    // The trigger was used by the transition that took it.
    animator->SetTrigger("Open");
    // One frame is enough, since the transition into Open has no duration.
    Frames(1);
    EXPECT_EQ(State(), "Open");
    Frames(1);
    EXPECT_EQ(State(), "Open") << "used up: no second start";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoClips) {
    Frames(1);
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 0);
    animator->SetBool("Walking", true);
    // Half of the 0.5 s fade, so the clips at 0 and 1 are weighted evenly and x is near 0.5. The
    // tolerance leaves room for the fade starting on a frame boundary.
    Seconds(0.25);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Walk");
    EXPECT_NEAR(body->transform()->localPosition().x, 0.5f, 0.05f);
    // 0.55 s in total is past the end of the fade, so Walk is alone and x is exactly its value.
    Seconds(0.3);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 1);
    const auto info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.shortNameHash, hw::Animator::StringToHash("Walk"));
    // Walk has run since its fade began, about 0.55 of its one-second clip. Counting from the end
    // of the fade would give about 0.05 and fail.
    EXPECT_GT(info.normalizedTime, 0.2f);

    // Called from code, a cross-fade blends the same way into the state it names.
    animator->SetBool("Walking", false);
    // The way back from Walk has no duration, so one frame returns to Idle and gives the next fade
    // a clean start at x 0.
    Frames(1);
    ASSERT_EQ(State(), "Idle");
    // No trigger is set, so the fade comes from this call and not from the controller's
    // transitions. Open uses the same clip as Walk, which is why the same numbers are expected.
    animator->CrossFade("Open", 0.5f);
    Seconds(0.25);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Open");
    EXPECT_NEAR(body->transform()->localPosition().x, 0.5f, 0.05f);
    // The 0.55 s since the fade began also stays short of Open's exit time of one length, so the
    // machine has not yet gone back to Idle.
    Seconds(0.3);
    EXPECT_EQ(State(), "Open");
    EXPECT_FLOAT_EQ(body->transform()->localPosition().x, 1);
    hw::LogCapture log;
    animator->CrossFade("Nowhere", 0.5f);
    EXPECT_EQ(log.Count(hw::LogLevel::Warning), 1u) << "an unknown state is named and nothing starts";
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnceAndEnablingStartsOver) {
    hw::LogCapture log;
    animator->SetTrigger("Talk0");
    animator->SetTrigger("Talk0");
    animator->SetFloat("Walking", 1);  // wrong type
    // Setting Talk0 twice accounts for one warning and the wrong type for the other.
    EXPECT_EQ(log.Count(hw::LogLevel::Warning), 2u);
    // The rejected SetFloat must leave the bool as it was, not turn 1 into true.
    EXPECT_FALSE(animator->GetBool("Walking"));

    animator->Play("Run");
    // Needed to stay in Run: with the default Speed of 0 the Less than 2 condition would send the
    // machine to Walk on the next frame.
    animator->SetFloat("Speed", 5);
    Frames(1);
    EXPECT_EQ(State(), "Run");
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // Checked without stepping a frame, so the reset has to happen while the animator is being
    // enabled. Parameters return to the defaults in the file, here 0 for Speed.
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, ControllerFilesAreCheckedWithThePlace) {
    struct Case {
        const char* text;
        // The path of the offending value inside the JSON, counted from zero, so "/states/0/clip"
        // is the clip of the first state.
        const char* where;
    } cases[] = {
        {R"({"states": []})", "/states"},
        {R"({"parameters": [{"name": "A", "type": "Vector"}], "states": [{"name": "S"}]})", "/parameters/0/type"},
        {R"({"states": [{"name": "S"}], "defaultState": "T"})", "/defaultState"},
        {R"({"states": [{"name": "S", "clip": "none.json"}]})", "/states/0/clip"},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "Q", "hasExitTime": true}]})",
         "/transitions/0/to"},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]})", "/transitions/0"},
        {R"({"parameters": [{"name": "B", "type": "Bool"}], "states": [{"name": "S"}],
             "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "B", "mode": "Greater"}]}]})",
         "/transitions/0/conditions/0/mode"},
        {R"({"states": [{"name": "S"}],
             "transitions": [{"from": "S", "to": "S", "conditions": [{"parameter": "Z", "mode": "If"}]}]})",
         "/transitions/0/conditions/0/parameter"},
    };
    // Each text is meant to fail for one reason: the unknown target "Q", for instance, comes with
    // an exit time, because a transition with neither condition nor exit time is itself refused,
    // as another row checks.
    for (const Case& c : cases) {
        // Made anew for each text, so a message from an earlier failure cannot satisfy this
        // search.
        std::string error;
        EXPECT_FALSE(hw::AnimatorController::FromJson(c.text, error)) << c.text;
        // Looks for the path anywhere in the message, which leaves the wording around it free to
        // change.
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
