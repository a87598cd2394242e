/*
 * Checks when coroutine routines on a component start, resume and end. StartRoutine runs a body up
 * to its first wait; after that the fixture's Frames and Seconds move time on, and the routine
 * records its progress on the component as it resumes. Most tests compare the log with an expected
 * order, so a missing entry shows a wait that held or a routine that ended. Inside a test,
 * r->Frames is the coroutine while plain Frames advances the world.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestWorld.h"

namespace {

class Runner : public hw::Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    hw::Routine GameWait(float s) {
        log.push_back("begin");
        co_await hw::WaitForSeconds{s};
        log.push_back("game");
    }
    hw::Routine RealWait(float s) {
        co_await hw::WaitForSecondsRealtime{s};
        log.push_back("real");
    }
    // Waits before it logs, so n frames give n entries, the first carrying the number of the frame
    // after the start. With n of 0 it ends without waiting or logging.
    hw::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await hw::NextFrame{};
            log.push_back("f" + std::to_string(hw::Time::frameCount()));
        }
    }
    hw::Routine Until() {
        co_await hw::WaitUntil{[this] { return flag; }};
        log.push_back("until");
    }
    // Takes a pointer because the handle does not exist until StartRoutine returns. It is read
    // after the first wait, when the caller has stored it, so the handle must outlive that wait.
    hw::Routine StopsItself(hw::RoutineHandle* self) {
        co_await hw::NextFrame{};
        StopRoutine(*self);
        log.push_back("after-stop");  // still runs: stopping takes effect at the next wait
        co_await hw::NextFrame{};
        log.push_back("never");
    }
};

class RoutineTest : public hwtest::WorldTest {
protected:
    Runner* r = nullptr;
    void SetUp() override { r = world.CreateObject("R")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    r->StartRoutine(r->GameWait(1));
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
}

// Game-time waits stop with the clock; real-time waits do not.
TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsOnly) {
    struct Row {
        float timeScale;
        double seconds;
        std::vector<std::string> expected;
    };
    // At scale 0.5, 1.1 real seconds are 0.55 game seconds, short of the 1 second wait; 2.1 give
    // 1.05, so the game wait ends after the real one.
    const Row rows[] = {
        {1.0f, 1.1, {"begin", "game", "real"}},
        {0.0f, 1.1, {"begin", "real"}},
        {0.5f, 1.1, {"begin", "real"}},
        {0.5f, 2.1, {"begin", "real", "game"}},
    };
    for (const Row& row : rows) {
        r->log.clear();
        // The row with scale 0 leaves its game wait pending; carried over, it could log an extra
        // entry in a later row.
        r->StopAllRoutines();
        hw::Time::SetTimeScale(row.timeScale);
        r->StartRoutine(r->GameWait(1));
        r->StartRoutine(r->RealWait(1));
        Seconds(row.seconds);
        EXPECT_EQ(r->log, row.expected) << "time scale " << row.timeScale;
    }
}

TEST_F(RoutineTest, NeverResumesInTheFrameItWaitedIn) {
    Frames(1);
    int start = hw::Time::frameCount();
    r->StartRoutine(r->Frames(2));
    EXPECT_TRUE(r->log.empty());
    Frames(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"f" + std::to_string(start + 1),
                                                "f" + std::to_string(start + 2)}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    r->StartRoutine(r->Until());
    Frames(3);
    EXPECT_TRUE(r->log.empty());
    r->flag = true;
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, StoppingIsHarmlessTwiceAndFromInside) {
    // The body has logged by the time the handle comes back, so stopping it leaves that entry.
    // Half a second outlasts the 0.1 second wait and would reveal a routine still running.
    hw::RoutineHandle h = r->StartRoutine(r->GameWait(0.1f));
    r->StopRoutine(h);
    r->StopRoutine(h);
    r->StopRoutine(hw::RoutineHandle{9999});
    r->StopRoutine({});
    Seconds(0.5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));

    r->log.clear();
    hw::RoutineHandle self;
    self = r->StartRoutine(r->StopsItself(&self));
    Frames(5);
    EXPECT_EQ(r->log, (std::vector<std::string>{"after-stop"}));
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, EndsWhenObjectDeactivatedButNotWhenComponentDisabled) {
    r->StartRoutine(r->Frames(100));
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(r->log.size(), 2u) << "disabling the component keeps its routines";

    r->SetEnabled(true);
    // Off and on again with no frame between, so the routine must end at the deactivation itself
    // and not be revived by the reactivation.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(r->log.size(), 2u) << "deactivating the object ends them";
    EXPECT_EQ(world.routines().Count(), 0u);

    hw::LogCapture logs;
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->StartRoutine(r->Frames(1)));
    EXPECT_TRUE(logs.Contains(hw::LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, EndsWhenOwnerDestroyed) {
    r->StartRoutine(r->Frames(100));
    world.Destroy(r->gameObject());
    Frames(3);  // ASan would catch a resume on the freed component
    EXPECT_EQ(world.routines().Count(), 0u);
}

}  // namespace

namespace {

class Flag : public hw::Waitable {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

class Holder : public hw::Component {
public:
    int resumed = 0;
    // Waits that own heap state, in the forms the compiler handles.
    hw::Routine Waits(std::shared_ptr<Flag> flag) {
        // Sixty-four characters are past the usual small-string buffer, so each copy of the lambda
        // below owns a heap block of its own.
        std::string big(64, 'x');
        auto ready = hw::WaitUntil{[big] { return big.size() == 64; }};
        co_await ready;
        co_await hw::WaitUntil{[this] { return resumed == 0; }};
        co_await hw::WaitFor{flag};
        ++resumed;
    }
};

TEST_F(RoutineTest, WaitsThatOwnStateAreFreedOnce) {
    auto* h = world.CreateObject("H")->AddComponent<Holder>();
    auto flag = std::make_shared<Flag>();
    h->StartRoutine(h->Waits(flag));
    Frames(3);
    EXPECT_EQ(h->resumed, 0);
    flag->done = true;
    Frames(2);
    EXPECT_EQ(h->resumed, 1);
}

}  // namespace
