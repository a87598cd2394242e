/*
 * Checks that the world position, rotation and scale a transform reports match values recomputed
 * from the local ones up its parent chain. Recursive helpers do the recomputing; one test builds a
 * small tree, applies a list of edits in turn and compares after each. It also watches
 * poseVersion, which must change for the transforms an edit moved and stay put for the rest. The
 * edits share one tree, so their order is part of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/TestWorld.h"

namespace {

using hw::Quaternion;
using hw::Transform;
using hw::Vector3;

// The world pose worked out from the local values on every read, as it was before
// poses were kept: the kept ones must be the same numbers, bit for bit.
Vector3 ThroughParents(const Transform* t, Vector3 p) {
    // Scale first, then rotation, then offset: with offset (1, 0, 0), scale 2 and no turn, p of
    // (1, 0, 0) becomes (3, 0, 0). The result is in the parent's space, so the recursion carries
    // on from there up to a root.
    Vector3 local = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
    return t->parent() ? ThroughParents(t->parent(), local) : local;
}
// Starts at the parent, since a transform's own rotation and scale do not affect where it stands.
Vector3 PositionFromLocals(const Transform* t) {
    return t->parent() ? ThroughParents(t->parent(), t->localPosition()) : t->localPosition();
}
// Normalises after each product on the way down from the root; doing it once at the end could
// round differently and fail the comparison.
Quaternion RotationFromLocals(const Transform* t) {
    return t->parent() ? (RotationFromLocals(t->parent()) * t->localRotation()).normalized()
                       : t->localRotation();
}
Vector3 ScaleFromLocals(const Transform* t) {
    return t->parent() ? Vector3::Scale(ScaleFromLocals(t->parent()), t->localScale())
                       : t->localScale();
}

class TransformPoseTest : public hwtest::WorldTest {};

TEST_F(TransformPoseTest, KeptPosesFollowEveryEditOfTheTransformOrItsParents) {
    // A -> B -> C, and D beside them; turned, scaled and offset so every term counts.
    std::map<std::string, Transform*> t;
    for (const char* name : {"A", "D"}) t[name] = world.CreateObject(name)->transform();
    t["B"] = world.CreateObject("B", t["A"])->transform();
    t["C"] = world.CreateObject("C", t["B"])->transform();
    t["A"]->SetLocalPosition({1, 2, 3});
    t["A"]->SetLocalEulerAngles({0, 30, 0});
    t["A"]->SetLocalScale({2, 1, 0.5f});
    t["B"]->SetLocalPosition({0, 1, 4});
    t["B"]->SetLocalEulerAngles({10, 0, 45});
    t["C"]->SetLocalPosition({3, 0, -1});
    t["D"]->SetLocalPosition({-5, 0, 2});
    t["D"]->SetLocalEulerAngles({0, -90, 0});

    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<std::string> moved;  // whose world pose changed
    };
    // Each edit starts from the tree the one before left: C must already be under D for its old
    // parent's move to leave it alone. C is also listed for the re-parenting that keeps its place,
    // so a new version is expected there.
    const std::vector<Case> cases = {
        {"the root moves", [&] { t["A"]->SetPosition({4, 0, 0}); }, {"A", "B", "C"}},
        {"the middle turns", [&] { t["B"]->Rotate({0, 20, 0}); }, {"B", "C"}},
        {"the root is scaled", [&] { t["A"]->SetLocalScale({1, 3, 1}); }, {"A", "B", "C"}},
        {"the leaf moves alone", [&] { t["C"]->Translate({0, 1, 0}); }, {"C"}},
        {"a value set to what it was", [&] { t["B"]->SetLocalPosition(t["B"]->localPosition()); }, {}},
        {"re-parented, keeping its place", [&] { t["C"]->SetParent(t["D"]); }, {"C"}},
        {"its old parent moves after it left", [&] { t["B"]->SetPosition({0, 9, 0}); }, {"B"}},
        {"its new parent moves", [&] { t["D"]->Rotate({0, 45, 0}); }, {"D", "C"}},
        {"re-parented, keeping its local values", [&] { t["C"]->SetParent(t["B"], false); }, {"C"}},
        {"the middle joins the side object", [&] { t["B"]->SetParent(t["D"], false); }, {"B", "C"}},
        {"the side object moves", [&] { t["D"]->SetLocalPosition({0, 0, 7}); }, {"D", "B", "C"}},
        {"a root again", [&] { t["B"]->SetParent(nullptr, false); }, {"B", "C"}},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::uint64_t> version;
        for (auto& [name, tr] : t) {
            (void)tr->position();  // every pose kept before the edit
            version[name] = tr->poseVersion();
        }
        c.edit();
        for (auto& [name, tr] : t) {
            EXPECT_TRUE(tr->position() == PositionFromLocals(tr)) << c.what << ": " << name;
            EXPECT_TRUE(tr->rotation() == RotationFromLocals(tr)) << c.what << ": " << name;
            EXPECT_TRUE(tr->lossyScale() == ScaleFromLocals(tr)) << c.what << ": " << name;
            bool moved = std::find(c.moved.begin(), c.moved.end(), name) != c.moved.end();
            // Checked both ways: a moved transform must get a new version, and one that did not
            // move must keep the old one.
            EXPECT_EQ(tr->poseVersion() != version[name], moved) << c.what << ": " << name;
        }
    }
    // A copy of a tree has poses of its own.
    hw::SceneObject* copy = world.Instantiate(*t["B"]->gameObject());
    Transform* copiedLeaf = copy->transform()->GetChild(0);
    ASSERT_NE(copiedLeaf, nullptr);
    EXPECT_TRUE(copiedLeaf->position() == t["C"]->position());
    copy->transform()->SetPosition({0, -3, 0});
    EXPECT_TRUE(copiedLeaf->position() == PositionFromLocals(copiedLeaf));
    EXPECT_FALSE(copiedLeaf->position() == t["C"]->position());
}

}  // namespace
