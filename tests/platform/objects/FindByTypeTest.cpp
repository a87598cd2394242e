// Look-ups keep their answers between changes: every change that adds, removes,
// hides or shows a component or object must show in the next answer.

#include <gtest/gtest.h>

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "tests/platform/TestWorld.h"

namespace hwtest {
namespace {

// Binds no fields or methods, because the tests need it only as a type to look up.
struct Marker : hw::Component {
    static void Bind(hw::TypeBuilder<Marker>&) {}
};
struct Special : Marker {
    using Super = Marker;
    static void Bind(hw::TypeBuilder<Special>&) {}
};

class FindByTypeTest : public WorldTest {
protected:
    // Leaves out markers hidden by their own object or by a parent; All() passes true to count
    // those as well.
    size_t Active() { return world.FindObjectsOfType<Marker>().size(); }
    size_t All() { return world.FindObjectsOfType<Marker>(true).size(); }
};

TEST_F(FindByTypeTest, EveryChangeShowsInTheNextAnswer) {
    hw::SceneObject* a = world.CreateObject("A");
    Marker* ma = a->AddComponent<Marker>();
    EXPECT_EQ(Active(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), ma);

    hw::SceneObject* b = world.CreateObject("B");
    b->AddComponent<Special>();  // a derived type counts as its base
    EXPECT_EQ(Active(), 2u);

    b->SetActive(false);
    EXPECT_EQ(Active(), 1u);
    EXPECT_EQ(All(), 2u);
    b->SetActive(true);
    EXPECT_EQ(Active(), 2u);

    // Under a hidden parent a child is hidden too, and back when it leaves.
    hw::SceneObject* box = world.CreateObject("Box");
    box->SetActive(false);
    b->transform()->SetParent(box->transform());
    EXPECT_EQ(Active(), 1u);
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(Active(), 2u);

    // Only the component goes here; its object stays and is copied further down. The frame has to
    // run before the count can drop.
    world.Destroy(ma);
    Frames(1);
    EXPECT_EQ(Active(), 1u);
    // The old pointer is compared as an address only, since its component is already destroyed.
    EXPECT_NE(world.FindObjectOfType<Marker>(), ma);
    world.Destroy(b);
    Frames(1);
    EXPECT_EQ(Active(), 0u);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);

    // The marker of this object was destroyed above, so the copy starts without one and the count
    // of 1 comes from the marker added next. It also follows an answer of none, which must not be
    // kept.
    hw::SceneObject* copy = world.Instantiate(*a);
    copy->AddComponent<Marker>();
    EXPECT_EQ(Active(), 1u);
}

class FindByTagTest : public WorldTest {};

TEST_F(FindByTagTest, AllActiveObjectsWithTheTagInCreationOrder) {
    hw::SceneObject* a = world.CreateObject("A");
    hw::SceneObject* other = world.CreateObject("Other");
    // Its parent has no tag, so hiding the parent later must drop this object although its own
    // active flag never changes.
    hw::SceneObject* b = world.CreateObject("B", other->transform());
    hw::SceneObject* hidden = world.CreateObject("Hidden");
    for (hw::SceneObject* o : {a, b, hidden}) o->SetTag("Item");
    // Tagged like the others but inactive itself, so it must be missing from every answer below.
    hidden->SetActive(false);
    EXPECT_EQ(world.FindGameObjectsWithTag("Item"), (std::vector<hw::SceneObject*>{a, b}));
    other->SetActive(false);
    EXPECT_EQ(world.FindGameObjectsWithTag("Item"), (std::vector<hw::SceneObject*>{a}))
        << "under a hidden parent";
    world.Destroy(a);
    Frames(1);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Item").empty()) << "gone once destroyed";
    EXPECT_TRUE(world.FindGameObjectsWithTag("Nothing").empty());
}

}  // namespace
}  // namespace hwtest
