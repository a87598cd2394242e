// The cat's swat: a ray of 2 units from the eye, cast 0.5 s after the strike.

#include <gtest/gtest.h>

#include "game/chase/BrokenItem.h"
#include "tests/game/player/PlayerRig.h"

namespace {

class SwatTest : public playertest::RigTest {
protected:
    // A plate straight ahead of the eye, `distance` from it; its collider tells if it broke.
    hw::BoxCollider* PlateAhead(float distance) {
        hw::BoxCollider* plate = Box("Plate", {0, 1.6f, distance}, {0.3f, 0.3f, 0.3f});
        plate->gameObject()->AddComponent<BrokenItem>();
        return plate;
    }
};

TEST_F(SwatTest, ReachesTwoUnitsHalfASecondLater) {
    struct Row {
        float distance;
        bool breaks;
    };
    // The box's near face is 0.15 closer than its centre.
    for (Row row : {Row{1.5f, true}, Row{2.5f, false}}) {
        Floor();
        Rig({0, 0, 0});
        hw::BoxCollider* plate = PlateAhead(row.distance);
        Steps(2);
        fpc->Attack();
        Seconds(0.45);
        EXPECT_TRUE(plate->enabled()) << "nothing breaks before 0.5 s";
        Seconds(0.1);
        EXPECT_EQ(!plate->enabled(), row.breaks) << "plate " << row.distance << " away";
        for (hw::SceneObject* o : world.RootObjects())
            if (o != managers) world.Destroy(o);
        Steps(1);
    }
}

TEST_F(SwatTest, CarryingABoxBlocksTheStrikeButNotTheRay) {
    Floor();
    Rig({0, 0, 0});
    Hestrel::HeroPlayerScript::Instance->isHoldingBox = true;
    hw::BoxCollider* plate = PlateAhead(1.5f);
    Steps(2);
    fpc->Attack();
    Seconds(0.6);
    EXPECT_TRUE(plate->enabled()) << "Attack does nothing while a box is carried";
    fpc->FireRayCast();
    Seconds(0.6);
    EXPECT_FALSE(plate->enabled()) << "the bare ray still strikes";
}

}  // namespace
