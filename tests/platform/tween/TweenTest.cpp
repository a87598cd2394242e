/*
 * Tests tweens, sequences and the component that plays tweens set up in a scene, by running a
 * world frame by frame and comparing positions, scales and colours with values worked out from the
 * easing curves. The tween system added in SetUp advances whatever the tests start. Unless a step
 * is given, a frame lasts 1/60 s, so 30 frames make half a second. Most checks come right after a
 * count of frames that ends on or beside a change of state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/TestWorld.h"

namespace {

using hw::Ease;
using hw::Sequence;
using hw::Tween;
using hw::Vector3;

class TweenTest : public hwtest::WorldTest {
protected:
    hw::Transform* box = nullptr;
    void SetUp() override {
        hw::RegisterTweenTypes();
        world.AddSystem<hw::TweenSystem>();
        box = world.CreateObject("Box")->transform();
    }
};

TEST(EaseCurves, StartAtZeroEndAtOneAndKeepTheirShape) {
    // Runs up to Count, so a curve added before it is checked without changes here.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(hw::EaseValue(e, 0), 0, 1e-5) << i;
        EXPECT_NEAR(hw::EaseValue(e, 1), 1, 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(hw::EaseValue(Ease::Linear, 0.3f), 0.3f);
    // OutQuad is 1 - (1 - t)², which gives 0.75 at the middle, and InQuad is t², which gives 0.25.
    EXPECT_FLOAT_EQ(hw::EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(hw::EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_NEAR(hw::EaseValue(Ease::InOutSine, 0.25f), (1 - std::cos(0.25f * 3.14159265f)) / 2, 1e-6);
    EXPECT_FLOAT_EQ(hw::EaseValue(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_GT(hw::EaseValue(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
    EXPECT_EQ(hw::kDefaultEase, Ease::OutQuad);
}

// Move x to 10 over 1 s, joined by a scale to 3 over 0.5 s, then move y to 5
// over 0.5 s: every part ends on its frame, whatever the easing.
TEST_F(TweenTest, ASequenceWithAJoinReachesItsEndsOnTime) {
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        Ease e = static_cast<Ease>(i);
        // The run before left the box at (10, 5, 0) with a scale of 3, so each curve needs a fresh
        // start.
        box->SetPosition({});
        box->SetLocalScale({1, 1, 1});
        int done = 0;
        auto seq = Sequence::Create();
        // Join starts its tween together with the one appended last, so the scale lies inside the
        // first move and adds no time: 1 + 0.5 = 1.5 s.
        seq->Append(Tween::Move(box, {10, 0, 0}, 1)->SetEase(e))
            ->Join(Tween::Scale(box, 3, 0.5f)->SetEase(e))
            ->Append(Tween::Move(box, {10, 5, 0}, 0.5f)->SetEase(e))
            ->OnComplete([&] { ++done; });
        EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);

        // Frames of 1/64 s add up exactly, so each end falls on a frame.
        const double step = 1.0 / 64;
        Frames(32, step);  // 0.5 s
        EXPECT_NEAR(box->localScale().x, 3, 1e-5) << "ease " << i;
        EXPECT_NEAR(box->position().x, hw::EaseValue(e, 0.5f) * 10, 1e-4) << "ease " << i;
        Frames(32, step);  // 1 s
        EXPECT_NEAR(box->position().x, 10, 1e-5) << "ease " << i;
        EXPECT_NEAR(box->position().y, 0, 1e-5) << "the second move starts from here";
        // One frame short of the end: the second move has run 31 of its 32 frames, so its curve is
        // read at 31/32 and the sequence must not have completed.
        Frames(31, step);
        EXPECT_NEAR(box->position().y, hw::EaseValue(e, 31.0f / 32) * 5, 1e-4) << "ease " << i;
        EXPECT_EQ(done, 0);
        Frames(1, step);  // 1.5 s
        EXPECT_NEAR(box->position().y, 5, 1e-5) << "ease " << i;
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(seq->IsActive());
        Frames(5);
        EXPECT_EQ(done, 1) << "completes once";
    }
}

TEST_F(TweenTest, SequenceCallbacksIntervalsAndInserts) {
    std::vector<std::string> log;
    float value = 0;
    auto seq = Sequence::Create();
    // Before the last call the callbacks sit at 0 and 0.5 s and the inserted tween runs from 0.25
    // to 0.5 s. Prepending 0.5 s moves them all, so the callbacks come at 0.5 and 1 s and the
    // value reaches 1 at 1 s.
    seq->AppendCallback([&] { log.push_back("start"); })
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { log.push_back("half"); })
        ->Insert(0.25f, Tween::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.25f)
                            ->SetEase(Ease::Linear))
        ->PrependInterval(0.5f);
    // One frame would be enough to fire a callback still standing at 0.
    Frames(1);
    EXPECT_TRUE(log.empty()) << "the prepended interval comes first";
    Frames(59);  // 1 s
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half"}));
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
    auto* other = world.CreateObject("Other")->transform();
    bool gameCall = false, realCall = false;
    hw::Time::SetTimeScale(0);
    auto game = Tween::Move(box, {1, 0, 0}, 1);
    // SetUpdate(true) puts the tween on real time, as the last argument does for the second
    // delayed call.
    auto real = Tween::Move(other, {1, 0, 0}, 1)->SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { gameCall = true; });
    Tween::DelayedCall(0.5f, [&] { realCall = true; }, true);
    Seconds(1);
    EXPECT_EQ(box->position().x, 0.0f);
    EXPECT_FALSE(gameCall);
    EXPECT_EQ(other->position().x, 1.0f);
    EXPECT_TRUE(real->IsComplete());
    EXPECT_TRUE(realCall);
    // The tween and the call on game time now go on, and one more second is enough for both to
    // finish.
    hw::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(box->position().x, 1.0f);
    EXPECT_TRUE(gameCall);
    EXPECT_TRUE(game->IsDone());
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
    float a = 0, b = 0;
    // Two yoyo loops run 0 to 1 and back to 0, so the value is 0.5 at 1.5 s and 0 at 2 s.
    Tween::To([&] { return a; }, [&](float v) { a = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        ->SetLoops(2, hw::LoopType::Yoyo);
    // Three restarting loops jump back to 0 after each run, so the value is 0.5 at 1.5 s and ends
    // at 1 after 3 s.
    Tween::To([&] { return b; }, [&](float v) { b = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        ->SetLoops(3, hw::LoopType::Restart);
    Frames(90);  // 1.5 s
    EXPECT_NEAR(a, 0.5f, 1e-4) << "on its way back";
    EXPECT_NEAR(b, 0.5f, 1e-4) << "half way through the second run";
    Frames(30);
    EXPECT_NEAR(a, 0, 1e-4);
    Frames(60);
    EXPECT_NEAR(b, 1, 1e-4);
}

// Waits for a tween the way a pop-up message grows, then removes itself.
class Popup : public hw::Component {
public:
    float grownAt = -1;
    void Start() override { StartRoutine(Grow()); }
    hw::Routine Grow() {
        co_await Tween::Scale(transform(), 1, 0.4f)->WaitForCompletion();
        grownAt = hw::Time::time();
        co_await Tween::Scale(transform(), 0, 0.4f)
            ->OnComplete([this] { world()->Destroy(gameObject()); })
            ->WaitForCompletion();
    }
    hw::World* world() const { return gameObject()->world(); }
};

TEST_F(TweenTest, RoutinesWaitForTweens) {
    auto* o = world.CreateObject("Message");
    o->transform()->SetLocalScale({0, 0, 0});
    auto* popup = o->AddComponent<Popup>();
    // Turns false once the object is destroyed. The plain pointers are not used after that point.
    hw::Ref<hw::SceneObject> alive(o);
    // Made in Start (frame 1), the growth ends in frame 25 and the routine
    // goes on in the next; the shrink ends 24 frames later.
    Frames(30);
    EXPECT_GE(popup->grownAt, 0.4f);
    // Allows two and a half frames for the tween's start in Start and the routine's resumption in
    // a later frame.
    EXPECT_LE(popup->grownAt, 0.4f + 2.5f / 60);
    // The routine goes on in frame 26 and the shrink ends in frame 50, so after 30 + 19 = 49
    // frames the object must still be there, and one more removes it.
    Frames(19);
    EXPECT_TRUE(alive);
    EXPECT_GT(o->transform()->localScale().x, 0.0f);
    Frames(1);
    EXPECT_FALSE(alive) << "shrunk, then destroyed";
}

TEST_F(TweenTest, KillingAndLosingTheTarget) {
    // One way to end a tween early. The actions are plain function pointers, so their lambdas
    // can't capture and get what they need as arguments.
    struct Case {
        const char* what;
        void (*act)(hw::World&, hw::Transform*, const hw::TweenPtr&);
        bool completed;
        // -1 means there is no fixed end: the box must stay where it was, or is gone with its
        // object.
        float x;  // where the box ends up
    };
    const Case cases[] = {
        {"killed", [](hw::World&, hw::Transform*, const hw::TweenPtr& t) { t->Kill(); }, false, -1},
        {"killed to the end",
         [](hw::World&, hw::Transform*, const hw::TweenPtr& t) { t->Kill(true); }, true, 10},
        {"killed by its target",
         [](hw::World&, hw::Transform* target, const hw::TweenPtr&) { EXPECT_EQ(Tween::Kill(target), 1); },
         false, -1},
        {"completed", [](hw::World&, hw::Transform*, const hw::TweenPtr& t) { t->Complete(); }, true,
         10},
        {"its object destroyed",
         [](hw::World& w, hw::Transform* target, const hw::TweenPtr&) { w.Destroy(target->gameObject()); },
         false, -1},
    };
    for (const Case& c : cases) {
        auto* target = world.CreateObject("Target")->transform();
        bool completed = false, killed = false;
        auto t = Tween::Move(target, {10, 0, 0}, 1)
                     ->OnComplete([&] { completed = true; })
                     ->OnKill([&] { killed = true; });
        Frames(30);
        // Half way in time but not in distance: with the default OutQuad the box is at about 7.5
        // of 10.
        float half = target->position().x;
        c.act(world, target, t);
        // Long enough for a tween still running to reach 10, so an unchanged position shows that
        // it has stopped.
        Frames(60);
        EXPECT_FALSE(t->IsActive()) << c.what;
        EXPECT_TRUE(t->IsDone()) << c.what;
        EXPECT_EQ(completed, c.completed) << c.what;
        if (c.x >= 0) {
            EXPECT_EQ(target->position().x, c.x) << c.what;
        } else if (std::string(c.what) != "its object destroyed") {
            EXPECT_EQ(target->position().x, half) << c.what << ": stays where it was";
        } else {
            // The position is not read in this case, because target points to a destroyed object.
            EXPECT_FALSE(killed) << "a lost target ends the tween without a word";
        }
    }
}

// A door's swing made once and played again: without auto-kill a finished tween
// stays alive and restarts from its start.
TEST_F(TweenTest, AutoKillDecidesWhetherAFinishedTweenCanRunAgain) {
    for (bool autoKill : {true, false}) {
        auto* door = world.CreateObject("Door")->transform();
        bool killed = false;
        auto t = Tween::Move(door, {2, 0, 0}, 0.5f)->SetAutoKill(autoKill)->OnKill([&] {
            killed = true;
        });
        // The tween needs 30 frames, so it has finished with some to spare.
        Frames(40);
        EXPECT_TRUE(t->IsComplete()) << autoKill;
        EXPECT_EQ(t->IsActive(), !autoKill) << autoKill;
        EXPECT_EQ(killed, autoKill) << autoKill;
        t->Restart();
        Frames(1);
        if (autoKill) {
            EXPECT_EQ(door->position().x, 2) << "a killed tween stays dead";
        } else {
            // After one frame of 30, OutQuad has covered about 0.066 of the way, which puts the
            // door near 0.13.
            EXPECT_LT(door->position().x, 1) << "back near the start, moving again";
            Frames(40);
            EXPECT_EQ(door->position().x, 2);
        }
    }
}

// A component with a colour field, as a sprite renderer has.
class Tinted : public hw::Component {
public:
    hw::Color color = hw::Color::white();
    // The fade test relies on this binding: Tinted is known only to this file, so its alpha has to
    // be found through the registered field name.
    static void Bind(hw::TypeBuilder<Tinted>& b) { b.Field("color", &Tinted::color); }
};

TEST_F(TweenTest, FadesFindTheOpacityOfTheirTarget) {
    auto* groupObject = world.CreateObject("Fader");
    auto* group = groupObject->AddComponent<hw::CanvasGroup>();
    auto* image = world.CreateObject("Image")->AddComponent<hw::Image>();
    auto* tinted = world.CreateObject("Sprite")->AddComponent<Tinted>();
    tinted->color = {1, 0, 0, 1};
    Tween::Fade(group, 0, 1)->SetEase(Ease::Linear);
    Tween::Fade(image, 0.5f, 1)->SetEase(Ease::Linear);
    Tween::Fade(tinted, 0, 1)->SetEase(Ease::Linear);
    // The delay lets the fade finish first, since both tweens write the image's colour. Both also
    // end at an alpha of 0.5, so the second leaves the alpha alone.
    Tween::ColorTo(image, {0, 0, 1, 0.5f}, 1)->SetEase(Ease::Linear)->SetDelay(1);
    Frames(30);
    // After half a second the group has gone from 1 to 0.5, and the image, which fades only to
    // 0.5, has reached 0.75.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-4);
    EXPECT_NEAR(tinted->color.a, 0.5f, 1e-4);
    EXPECT_EQ(tinted->color.r, 1.0f) << "only the alpha fades";
    Frames(60);
    // 90 frames have passed, so the colour tween is half a second past its delay and red has gone
    // half way from 1 to 0.
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4) << "half way from white to blue";

    // A transform stands for the first fadable component of its object.
    group->alpha = 0;
    Tween::Fade(groupObject->transform(), 1, 0.5f);
    Frames(30);
    EXPECT_NEAR(group->alpha, 1, 1e-4);

    hw::LogCapture log;
    // The box has no component that can fade. The call still returns a tween, already done, so
    // code that waits on it is not left hanging.
    auto none = Tween::Fade(box, 0, 1)->SetEase(Ease::Linear);
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "no opacity"));
    EXPECT_TRUE(none->IsDone()) << "nothing to wait for";
}

TEST_F(TweenTest, TweenAnimationPlaysItsSceneTweensById) {
    auto* anim = box->gameObject()->AddComponent<hw::TweenAnimation>();
    // As a scene file sets it: through the field registry, by names.
    hw::ValueRecord rise;
    rise.Set("id", "1");
    rise.Set("type", "LocalMove");
    rise.Set("endValue", Vector3{0, 10, 0});
    rise.Set("duration", 0.5f);
    rise.Set("ease", "Linear");
    // The end value counts as an offset from where the box is when the tween starts, which is why
    // playing it a second time takes y from 10 to 20.
    rise.Set("relative", true);
    rise.Set("autoPlay", false);
    // autoPlay is left out here, and the check on the scale below relies on it being on by
    // default.
    hw::ValueRecord grow;
    grow.Set("id", "pulse");
    grow.Set("type", "Scale");
    grow.Set("endValue", Vector3{2, 2, 2});
    grow.Set("duration", 0.5f);
    const hw::FieldInfo* field = anim->GetType().FindField("tweens");
    ASSERT_NE(field, nullptr);
    // Sets the whole list in one call, turning each record into a tween entry and its type name
    // into the enum value.
    ASSERT_TRUE(field->set(static_cast<hw::Component*>(anim), hw::Value(hw::ValueList{rise, grow})));
    ASSERT_EQ(anim->tweens.size(), 2u);
    EXPECT_EQ(anim->tweens[0].type, hw::TweenAnimationType::LocalMove);

    Frames(31);  // started in frame 1, so it counts from frame 2
    EXPECT_NEAR(box->localScale().x, 2, 1e-4) << "autoPlay starts with the component";
    EXPECT_EQ(box->localPosition().y, 0.0f) << "the other waits to be played";
    anim->Play("1");
    // A quarter of a second is half of the duration, and with linear easing half of the 10 units.
    Frames(15);
    EXPECT_NEAR(box->localPosition().y, 5, 1e-3);
    anim->Pause("1");
    // Without the pause these frames would carry the box to 10.
    Frames(15);
    EXPECT_NEAR(box->localPosition().y, 5, 1e-3);
    // Playing a paused tween resumes it: it needs only the remaining 15 frames and goes to 10.
    // Starting afresh from 5 would aim at 15.
    anim->Play("1");
    Frames(15);
    EXPECT_NEAR(box->localPosition().y, 10, 1e-3);
    anim->Play("1");  // finished: plays afresh from where it is
    Frames(30);
    EXPECT_NEAR(box->localPosition().y, 20, 1e-3);

    hw::LogCapture log;
    // Called by name with a value as argument, and an id that matches no tween must end in a
    // warning.
    hw::CallMethod(*anim, "Restart", hw::Value("nope"));
    EXPECT_TRUE(log.Contains(hw::LogLevel::Warning, "no tween with id 'nope'"));
}

}  // namespace
