// Plates break at the threshold, shatter, call Granny and the quest, and come back whole
// where they started; the manager keeps one plate per spawn point.

#include <gtest/gtest.h>

#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/chase/ChaseRig.h"

#include "game/chase/BreakableObjectsManager.h"
#include "game/chase/BrokenItem.h"
#include "game/chase/PlateTracker.h"
#include "game/interaction/BoxScript.h"

namespace {

using hw::Vector3;

// The constructor brings in Granny and the shard template and runs one frame before any plate
// exists. Plates made later need a frame of their own to start, so the tests step once before they
// strike or break one.
class BreakablePlatesTest : public chasetest::ChaseRig {
protected:
    BreakablePlatesTest() {
        Granny({-8, 0, -8}, {8, 0, 8});
        pieces = PiecesTemplate();
        Frames(1);  // the quests and Granny start
    }

    // A kitchen plate at `at` with a collider, a body, a renderer and its box component.
    BrokenItem* Plate(const std::string& name, Vector3 at, const std::string& room = "Kitchen") {
        // A sphere of radius 0.2, so the bottom of the plate is 0.2 below its position; the drop
        // test adds that to its heights.
        hw::SphereCollider* c = Sphere(name, at, 0.2f);
        Body(c, false, false);
        c->gameObject()->AddComponent<hw::MeshRenderer>();
        c->gameObject()->AddComponent<Hestrel::BoxScript>()->initialPosition = at;
        auto* plate = c->gameObject()->AddComponent<BrokenItem>();
        plate->brokenPlateTemplate = hw::AssetRef<hw::Template>("chase-test/Pieces", pieces);
        // The room decides whether a break counts towards the quest: "Kitchen" does, while "Roof"
        // in the shard test does not.
        plate->objectLocation = room;
        return plate;
    }
    // A hand-made collision whose relative velocity points straight down, so its magnitude equals
    // `speed`. Without `other` the plate sees no struck object.
    static hw::Collision Hit(float speed, hw::SceneObject* other = nullptr) {
        hw::Collision c;
        c.relativeVelocity = {0, -speed, 0};
        c.gameObject = other;
        return c;
    }
    // A broken plate stays in the world with its parts switched off. One part out of place is
    // enough to make this false.
    static bool Whole(BrokenItem* plate) {
        return plate->GetComponent<hw::Collider>()->enabled() &&
               plate->GetComponent<hw::MeshRenderer>()->enabled() &&
               !plate->GetComponent<hw::Rigidbody>()->isKinematic();
    }
    // Counts all bodies in the world and takes off `plates`, which the test must set itself. With
    // one plate and two shards that is 3 - 1 = 2.
    int ShardCount() { return static_cast<int>(world.FindObjectsOfType<hw::Rigidbody>().size()) - plates; }

    std::shared_ptr<hw::Template> pieces;
    int plates = 0;
};

TEST_F(BreakablePlatesTest, BreaksAtTheThresholdExactlyButNotJustBelow) {
    struct Case {
        // The threshold is 3 and inclusive: 3.0 breaks the plate, 2.999 does not.
        float speed;
        bool breaks;
    } cases[] = {{3.0f, true}, {2.999f, false}, {0.0f, false}, {12.0f, true}};
    int i = 0;
    for (const Case& c : cases) {
        // Plates stand 1 apart with a radius of 0.2, so they do not touch and only the hand-made
        // hits count.
        BrokenItem* plate = Plate("Plate" + std::to_string(i), {float(i), 0.5f, 0});
        ++i;
        Frames(1);
        plate->OnCollisionEnter(Hit(c.speed));
        EXPECT_EQ(!Whole(plate), c.breaks) << "speed " << c.speed;
    }
    EXPECT_EQ(hw::PlayerPrefs::GetInt("BrokenObjects"), 2) << "two kitchen breaks counted";
}

TEST_F(BreakablePlatesTest, APlateDroppedOnTheFloorBreaksOnlyFromHighEnough) {
    struct Case {
        float height;  // of the plate's bottom; it lands at about sqrt(2 g h)
        // With g about 9.81, a fall of 1 m ends at about 4.4 m/s, above the threshold of 3, and
        // one of 0.15 m at about 1.7 m/s, below it.
        bool breaks;
    } cases[] = {{1.0f, true}, {0.15f, false}};
    int i = 0;
    for (const Case& c : cases) {
        BrokenItem* plate = Plate("Dropped" + std::to_string(i), {-6.0f + 3 * i, c.height + 0.2f, -6});
        ++i;
        plate->GetComponent<hw::Rigidbody>()->SetUseGravity(true);
        // Long enough for the 1 m fall of about 0.45 s, and well short of the 10 s after which a
        // broken plate is whole again.
        Seconds(1.5);
        EXPECT_EQ(!Whole(plate), c.breaks) << "from " << c.height;
    }
}

TEST_F(BreakablePlatesTest, PlatesThatStrikeEachOtherBothBreakTheOtherFirst) {
    BrokenItem* mine = Plate("Mine", {1, 0.5f, 0});
    BrokenItem* other = Plate("Other", {3, 0.5f, 0});
    Frames(1);
    // This single report breaks both plates. The second report below must then change neither the
    // break count nor the number of sounds.
    mine->OnCollisionEnter(Hit(5, other->gameObject()));
    // The other plate's report of the same clash finds both in pieces already.
    other->OnCollisionEnter(Hit(5, mine->gameObject()));
    EXPECT_FALSE(Whole(mine));
    EXPECT_FALSE(Whole(other));
    EXPECT_EQ(hw::PlayerPrefs::GetInt("BrokenObjects"), 2) << "each break counted once";
    EXPECT_EQ(Played("Glass"), 2);
    // `mine` stands at x = 1 and `other` at x = 3, so a destination of 1 shows that the other
    // plate broke first.
    EXPECT_NEAR(agent->destination().x, 1, 1e-3f) << "Granny heads for the last break: this plate";
}

TEST_F(BreakablePlatesTest, ShardsFlyAndGoAfterThreeSecondsThePlateReturnsAfterTen) {
    BrokenItem* plate = Plate("Plate", {2, 0.5f, 2}, "Roof");
    plates = 1;
    Frames(1);
    // Moved away from its starting place, so the final position check can tell a return to the
    // start from a plate that merely reappears where it broke.
    plate->transform()->SetPosition({4, 0.5f, -3});  // knocked about before the break
    Frames(1);
    plate->BreakPlate();
    EXPECT_EQ(hw::PlayerPrefs::GetInt("BrokenObjects"), 0) << "not the kitchen";
    EXPECT_EQ(granny->currentState, GrannyState::Investigating) << "still called";
    EXPECT_EQ(Played("Glass"), 1);
    ASSERT_EQ(ShardCount(), 2);
    // Gives the push on the shards time to show up as velocity.
    Frames(2);
    for (hw::Rigidbody* rb : world.FindObjectsOfType<hw::Rigidbody>()) {
        if (rb->gameObject()->name() == "Plate") continue;
        EXPECT_GT(rb->velocity().magnitude(), 0.1f) << "pushed apart";
    }

    // The waits bracket each limit: just under 3 s and then just over it for the shards, and
    // further down the same around 10 s for the plate.
    Seconds(2.9);
    EXPECT_EQ(ShardCount(), 2);
    Seconds(0.2);
    EXPECT_EQ(ShardCount(), 0) << "gone after 3 s";

    Seconds(6.8);
    EXPECT_FALSE(Whole(plate));
    Seconds(0.2);
    EXPECT_TRUE(Whole(plate)) << "back 10 s after the break";
    const Vector3 at = plate->transform()->position();
    EXPECT_NEAR(at.x, 2, 1e-3f);
    EXPECT_NEAR(at.z, 2, 1e-3f);
}

TEST_F(BreakablePlatesTest, ManagerKeepsOnePlatePerPointAndReplacesLostOnes) {
    std::string error;
    const std::filesystem::path file = cacheDir / "Plate.json";
    FILE* f = std::fopen(file.string().c_str(), "w");
    // The template holds nothing but a name, so the PlateTracker components found below are added
    // by the manager.
    std::fputs(R"({"name": "SpawnedPlate"})", f);
    std::fclose(f);
    auto plateTemplate = hw::Template::LoadFile(file.string(), "Plate.json", error);
    ASSERT_TRUE(plateTemplate) << error;

    hw::Transform* a = world.CreateObject("PointA")->transform();
    a->SetPosition({1, 0, 1});
    hw::Transform* b = world.CreateObject("PointB")->transform();
    b->SetPosition({-1, 0, 1});
    auto* manager = world.CreateObject("Spawner")->AddComponent<BreakableObjectsManager>();
    manager->plateTemplate = hw::AssetRef<hw::Template>("chase-test/Plate", plateTemplate);
    // Four entries but only two distinct points: the repeated one must not get a second plate, and
    // the null one must be skipped.
    manager->spawnPoints = {a, b, a, nullptr};
    manager->respawnTime = 4;
    Frames(1);
    auto trackers = world.FindObjectsOfType<PlateTracker>();
    ASSERT_EQ(trackers.size(), 2u) << "a point listed twice gets one plate";

    hw::SceneObject* lost = nullptr;
    for (PlateTracker* t : trackers)
        if (t->spawnPoint.Get() == a) lost = t->gameObject();
    ASSERT_NE(lost, nullptr);
    world.Destroy(lost);
    // Lets the destruction take effect. The 3.9 s that follow stay just short of `respawnTime`,
    // and the next 0.2 s pass it.
    Frames(1);
    EXPECT_EQ(world.FindObjectsOfType<PlateTracker>().size(), 1u);
    Seconds(3.9);
    EXPECT_EQ(world.FindObjectsOfType<PlateTracker>().size(), 1u);
    Seconds(0.2);
    trackers = world.FindObjectsOfType<PlateTracker>();
    ASSERT_EQ(trackers.size(), 2u) << "replaced after respawnTime";
    for (PlateTracker* t : trackers) {
        if (t->spawnPoint.Get() == a) {
            EXPECT_NEAR(t->transform()->position().x, 1, 1e-4f);
        }
    }

    // Without its manager a lost plate stays lost.
    world.Destroy(manager->gameObject());
    // The manager must be gone before the next plate is lost, or it could still react to the loss.
    Frames(1);
    world.Destroy(world.FindObjectsOfType<PlateTracker>().front()->gameObject());
    // Longer than the `respawnTime` of 4, so a replacement would have appeared by now.
    Seconds(5);
    EXPECT_EQ(world.FindObjectsOfType<PlateTracker>().size(), 1u);
}

}  // namespace
