/*
 * Pins down the conventions that rotations and the transform hierarchy must keep: which way
 * positive angles turn, how a parent's scale, turn and place reach a child, and how siblings are
 * ordered. The quaternion tests need no scene, while the transform tests build small objects in
 * the fixture's world. Several checks run a conversion both ways, so a wrong sign on one side
 * shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestWorld.h"

namespace {

void ExpectNear(hw::Vector3 a, hw::Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(QuaternionTest, EulerConventions) {
    struct Row {
        hw::Vector3 euler;
        hw::Vector3 forward;
    };
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},               // positive yaw turns toward +X
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}},               // roll leaves forward alone
        {{0, -90, 0}, {-1, 0, 0}},
    };
    for (const Row& r : rows) {
        hw::Quaternion q = hw::Quaternion::Euler(r.euler);
        ExpectNear(q * hw::Vector3::forward(), r.forward,
                   "forward of " + hw::Value(r.euler).ToString());
    }
    ExpectNear(hw::Quaternion::Euler(0, 0, 90) * hw::Vector3::right(), {0, 1, 0},
               "roll turns right to up");
}

TEST(QuaternionTest, EulerAnglesReadBackNormalised) {
    const hw::Vector3 cases[] = {{10, 20, 30}, {-10, 370, 5}, {80, 200, 300}, {0, 0, 0}};
    for (hw::Vector3 e : cases) {
        hw::Vector3 back = hw::Quaternion::Euler(e).eulerAngles();
        for (float c : {back.x, back.y, back.z}) {
            // Read-back angles lie in 0 up to but not including 360, so a pitch of -10 comes back
            // as 350 and a yaw of 370 as 10.
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        hw::Quaternion again = hw::Quaternion::Euler(back);
        // Compares rotations, not angle triples, because different triples can describe the same
        // rotation.
        EXPECT_LT(hw::Quaternion::Angle(again, hw::Quaternion::Euler(e)), 0.01f);
    }
}

TEST(QuaternionTest, LookRotationFacesItsTarget) {
    // The last two directions run along or almost along the vertical, where world up gives little
    // or no sideways axis to build from.
    const hw::Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.001f}};
    for (hw::Vector3 d : dirs) {
        hw::Quaternion q = hw::Quaternion::LookRotation(d);
        ExpectNear(q * hw::Vector3::forward(), d.normalized(),
                   "look along " + hw::Value(d).ToString());
    }
}

class TransformTest : public hwtest::WorldTest {};

TEST_F(TransformTest, WorldAndLocalThroughParents) {
    hw::Transform* p = world.CreateObject("P")->transform();
    hw::Transform* c = world.CreateObject("C", p)->transform();
    p->SetPosition({10, 0, 0});
    p->SetEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    c->SetLocalPosition({0, 0, 1});
    // Scale, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), yaw 90 makes it (2, 0, 0), and
    // the parent's place adds 10.
    ExpectNear(c->position(), {12, 0, 0}, "child one unit ahead of a turned, scaled parent");
    ExpectNear(c->forward(), {1, 0, 0}, "child faces where the parent faces");
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1}, "and back");

    c->SetPosition({10, 5, 0});
    ExpectNear(c->position(), {10, 5, 0}, "setting world position");
    EXPECT_TRUE(c->SetParent(nullptr));
    ExpectNear(c->position(), {10, 5, 0}, "unparenting keeps the world pose");
    // A transform refused as its own parent returns false instead of making a loop that walks up
    // the hierarchy would never leave.
    EXPECT_FALSE(p->SetParent(p)) << "no cycles";
}

TEST_F(TransformTest, ChildrenInOrderAndBadIndices) {
    hw::Transform* p = world.CreateObject("P")->transform();
    for (const char* n : {"a", "b", "c"}) world.CreateObject(n, p);
    EXPECT_EQ(p->GetChild(1)->name(), "b");
    // The order goes from a, b, c to c, a, b, which is why a is looked up at index 1 next.
    p->GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0)->name(), "c");
    hw::Transform* a = p->GetChild(1);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    // From c, b, a the order becomes a, c, b, so the final Find must meet b at index 2.
    a->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), a);
    EXPECT_EQ(p->GetChild(1)->name(), "c") << "the others keep their order";
    hw::LogCapture logs;
    EXPECT_EQ(p->GetChild(3), nullptr);
    EXPECT_EQ(p->GetChild(-1), nullptr);
    // One error for each of the two bad indices, one past the end and one negative; the valid
    // lookups came before the capture began.
    EXPECT_EQ(logs.Count(hw::LogLevel::Error), 2u);
    EXPECT_EQ(world.Find("P/b"), p->GetChild(2)->gameObject());
}

TEST_F(TransformTest, TurnsAboutAPointAndReadsDirectionsBack) {
    hw::Transform* t = world.CreateObject("Camera")->transform();
    t->SetPosition({5, 1, 0});
    t->SetForward({-1, 0, 0});  // facing the origin
    ExpectNear(t->forward(), {-1, 0, 0}, "SetForward");
    ExpectNear(t->InverseTransformDirection({-1, 0, 0}), {0, 0, 1}, "ahead, in its own frame");
    ExpectNear(t->InverseTransformDirection({0, 0, 1}), {1, 0, 0}, "world +Z is to its right");
    // A quarter turn about the vertical through the origin: it still faces the origin.
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A positive quarter turn of yaw takes +X to -Z, so (5, 1, 0) lands on (0, 1, -5) with its
    // height unchanged.
    ExpectNear(t->position(), {0, 1, -5}, "moved round the point");
    ExpectNear(t->forward(), {0, 0, 1}, "and turned with it");
}

}  // namespace
