// The town on a flat navigation mesh: civilians pause 3 to 9 s between walks, go home
// after 20:00 at the faster speed and vanish at their door, come out after sleeping to
// 08:00, and stop and turn to the player when spoken to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/render/Light.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/platform/navigation/NavigationFixture.h"

#include "game/player/HeroPlayerScript.h"
#include "game/world/CityPointsManager.h"
#include "game/world/CivilianController.h"
#include "game/world/DayNightManager.h"
#include "game/world/NPCManager.h"

namespace {

using Hestrel::CityPointsManager;
using Hestrel::CivilianController;

// Puts two townspeople, a clock and their manager on a small flat floor and checks what they do as
// frames are stepped. SetUp builds the floor, the points, the clock, the hero and then the people,
// and its single frame at the end runs their start-up. The tests then set the clock or call a
// person's methods, and read the outcome mostly from the nav agent's isStopped and speed.
// PausesThenWalks serves the tests that end in a fresh pause. The last test needs no town and
// works on a bare world.
class TownTest : public hwtest::NavigationTest {
protected:
    CityPointsManager* points = nullptr;
    Hestrel::DayNightManager* clock = nullptr;
    Hestrel::NPCManager* npcs = nullptr;
    std::vector<CivilianController*> people;
    hw::SceneObject* hero = nullptr;

    hw::Transform* Point(const char* name, hw::Vector3 at) {
        hw::SceneObject* o = world.CreateObject(name);
        o->transform()->SetPosition(at);
        return o->transform();
    }
    void SetUp() override {
        hw::Random::InitState(1);  // the pauses and targets are drawn: the same each run
        hw::SceneObject* ground = world.CreateObject("Street");
        ground->AddComponent<hw::NavMeshSurface>();
        // The block is 1 high and centred at -0.5, so its top lies at y = 0, the height of the
        // points below. It reaches 15 units each way, which keeps the targets at 6 and the door at
        // 10 on the mesh.
        Block(world, ground->transform(), "Floor", {0, -0.5f, 0}, {30, 1, 30});
        nav->Bake();

        points = world.CreateObject("Points")->AddComponent<CityPointsManager>();
        points->SpawnPoints = {Point("Spawn", {0, 0, 0})};
        points->TargetPoints = {Point("TargetA", {6, 0, 0}), Point("TargetB", {-6, 0, 0})};
        // With a single door both people must end up at the same place, so the evening test can
        // compare against the fixed position (0, 0, 10).
        points->Doors = {Point("Door", {0, 0, 10})};

        clock = world.CreateObject("Clock")->AddComponent<Hestrel::DayNightManager>();
        clock->Sun = world.CreateObject("Sun")->AddComponent<hw::Light>();
        clock->timetext = world.CreateObject("TimeText")->AddComponent<hw::Text>();
        clock->daytext = world.CreateObject("DayText")->AddComponent<hw::Text>();

        hero = world.CreateObject("Hero");
        hero->SetActive(false);  // stands still and only marks the player's place
        // Instance is set by hand because the hero is inactive and does not run.
        Hestrel::HeroPlayerScript::Instance = hero->AddComponent<Hestrel::HeroPlayerScript>();

        npcs = world.CreateObject("NPCs")->AddComponent<Hestrel::NPCManager>();
        for (const char* name : {"Ada", "Ben"}) {
            hw::SceneObject* o = world.CreateObject(name);
            o->AddComponent<hw::NavMeshAgent>()->SetStoppingDistance(0.5f);
            auto* person = o->AddComponent<CivilianController>();
            person->Name = name;
            person->Conversations = {"Hello."};
            people.push_back(person);
            npcs->Civilians.push_back(person);
        }
        // Comes last so that start-up finds the points, the clock and the list of people already
        // filled in.
        Frames(1);
    }
    static hw::NavMeshAgent* Agent(CivilianController* c) {
        return c->gameObject()->GetComponent<hw::NavMeshAgent>();
    }
    // A pause of 3 to 9 s: held for the first 2.9 s, walking again by 9.2 s.
    ::testing::AssertionResult PausesThenWalks(CivilianController* c) {
        hw::NavMeshAgent* agent = Agent(c);
        // 174 frames are 2.9 s, just under the shortest pause; the 380 below bring the total to
        // 554 frames, about 9.2 s, just over the longest. Call this right as a pause begins, since
        // time already spent standing would make the person seem to walk too soon.
        for (int frame = 0; frame < 174; ++frame) {
            Frames(1);
            if (!agent->isStopped()) return ::testing::AssertionFailure() << "walked too soon";
        }
        for (int frame = 0; frame < 380; ++frame) {
            Frames(1);
            if (!agent->isStopped()) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "still standing after 9 s";
    }
};

TEST_F(TownTest, SpawnsNearASpawnPointAndPausesThreeToNineSecondsBetweenWalks) {
    for (CivilianController* person : people) {
        const hw::Vector3 at = person->transform()->position();
        // Two close spawns may push each other apart by up to an agent's width.
        EXPECT_LE(std::abs(at.x), 1.5f + 1);
        EXPECT_LE(std::abs(at.z), 1.5f + 1);
    }
    hw::NavMeshAgent* agent = Agent(people[0]);
    std::vector<double> pauses;
    // A pause already under way when the loop starts is counted from time 0, so this relies on the
    // clock being near 0 after the fixture's one frame.
    double stoppedSince = 0;
    bool wasStopped = agent->isStopped();
    // 120 s at 128 game seconds each take the clock from 08:00 to about 12:16, so no evening walk
    // home gets into the measurements. A 9 s pause plus the 12 units between the targets at speed
    // 1.1 takes about 20 s, which leaves room for several pauses.
    for (int frame = 0; frame < 120 * 60; ++frame) {
        Frames(1);
        const double now = hw::Time::timeAsDouble();
        if (agent->isStopped() && !wasStopped) stoppedSince = now;
        if (!agent->isStopped() && wasStopped) {
            pauses.push_back(now - stoppedSince);
            EXPECT_GE(agent->speed(), 1.1f);
            EXPECT_LE(agent->speed(), 1.2f);
        }
        wasStopped = agent->isStopped();
    }
    // Without this the loop below would pass on an empty list.
    ASSERT_GE(pauses.size(), 2u) << "it should have walked to several targets";
    for (double pause : pauses) {
        EXPECT_GE(pause, 3 - 0.05);
        EXPECT_LE(pause, 9 + 0.1);
    }
}

TEST_F(TownTest, GoHomeAfterEightPmAndComeOutAfterSleepingToEight) {
    // One minute before 20:00 is under half a second of play, so the hour has long passed when the
    // check comes.
    clock->time = 20 * 3600.0f - 60;
    Seconds(10.5);  // the first check, at 10 s, finds 20:00 passed
    for (CivilianController* person : people) {
        EXPECT_TRUE(person->isGoingHome);
        EXPECT_GE(Agent(person)->speed(), 1.5f);
        EXPECT_LE(Agent(person)->speed(), 1.75f);
    }
    // From a target to the door is about 11.7 units, some 8 s at speed 1.5, so 30 s is ample. The
    // clock reads only about 21:25 afterwards, so Sleep below starts from the evening side of
    // midnight.
    Seconds(30);
    for (CivilianController* person : people) {
        EXPECT_FALSE(person->gameObject()->activeSelf()) << person->Name << " is not indoors";
        EXPECT_LT(hw::Vector3::Distance(person->transform()->position(), {0, 0, 10}), 1.7f);
    }
    clock->Sleep();
    Seconds(10);
    for (CivilianController* person : people) {
        EXPECT_TRUE(person->gameObject()->activeSelf()) << person->Name << " stayed indoors";
        EXPECT_FALSE(person->isGoingHome);
    }
    EXPECT_FALSE(npcs->SendEveryoneToHome);
}

TEST_F(TownTest, SentHomeThenOutBeforeArrivingPausesThenWanders) {
    CivilianController* person = people[0];
    // Stops on the first walking frame; 600 frames are 10 s, longer than the longest pause.
    for (int frame = 0; frame < 600 && Agent(person)->isStopped(); ++frame) Frames(1);
    ASSERT_FALSE(Agent(person)->isStopped()) << "the first pause should be over";
    person->GoToHome(points->Doors[0].Get());
    // At 1.75 or less a second covers under two units, far short of the door, so the person is
    // called out while still on the way and still active.
    Seconds(1);
    EXPECT_FALSE(Agent(person)->isStopped());
    person->OutFromHome();
    EXPECT_FALSE(person->isGoingHome);
    EXPECT_TRUE(PausesThenWalks(person));
    // The faster homeward speed, at least 1.5, must not carry over into the next stroll.
    EXPECT_LE(Agent(person)->speed(), 1.2f);
    EXPECT_TRUE(person->gameObject()->activeSelf());
}

TEST_F(TownTest, TalkingStopsAndTurnsThemUntilThePlayerLeavesTheTrigger) {
    CivilianController* person = people[0];
    Seconds(10);  // walking by now
    // Three units towards negative z, so a person facing the hero exactly has a forward vector
    // with z = -1; the limit of -0.9 below allows about 25 degrees of error.
    hero->transform()->SetPosition(person->transform()->position() + hw::Vector3{0, 0, -3});
    person->SpeakwithHero();
    EXPECT_TRUE(Agent(person)->isStopped());
    Seconds(3.5);
    const hw::Vector3 facing = person->transform()->rotation() * hw::Vector3{0, 0, 1};
    EXPECT_LT(facing.z, -0.9f) << "should face the player";
    // Longer than the longest pause of 9 s, so an ordinary pause would have ended by now.
    Seconds(10);
    EXPECT_TRUE(Agent(person)->isStopped()) << "stays put while the player is near";

    // The hero object is inactive and has no tag set here, so a separate tagged body plays the
    // player leaving. The hook is called directly, and no physics overlap is needed.
    hw::SceneObject* player = world.CreateObject("PlayerBody");
    player->SetTag("Player");
    person->OnTriggerExit(player->AddComponent<hw::BoxCollider>());
    EXPECT_TRUE(PausesThenWalks(person));
}

TEST(CityPoints, EmptyListsAreReportedNotIndexed) {
    hw::World world;
    auto* points = world.CreateObject("Points")->AddComponent<CityPointsManager>();
    hw::LogCapture log;
    EXPECT_EQ(points->GetRandomTargetPoint(), nullptr);
    EXPECT_EQ(points->GetRandomDoor(), nullptr);
    // Only the log is checked for this one; the two calls above must also return null.
    points->GetRandomSpawnPoint();
    EXPECT_TRUE(log.Contains("TargetPoints is empty"));
    EXPECT_TRUE(log.Contains("Doors is empty"));
    EXPECT_TRUE(log.Contains("SpawnPoints is empty"));
}

}  // namespace
