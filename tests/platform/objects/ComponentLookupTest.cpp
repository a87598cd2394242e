#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/TestWorld.h"

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greeting() const = 0;
};

class LookupBase : public hw::Component {
public:
    std::string label;
};

class LookupDerived : public LookupBase {
public:
    using Super = LookupBase;
    // What a sibling look-up finds while this one is being destroyed.
    void OnDestroy() override {
        const LookupBase* b = GetComponent<LookupBase>();
        seenWhileDestroyed = b ? b->label : "none";
    }
    static inline std::string seenWhileDestroyed;
};

class LookupOther : public hw::Component, public Greeter {
public:
    std::string Greeting() const override { return "hello"; }
};

std::vector<std::string> Labels(const std::vector<LookupBase*>& found) {
    std::vector<std::string> out;
    for (const LookupBase* b : found) out.push_back(b->label);
    return out;
}

class ComponentLookupTest : public hwtest::WorldTest {};

// Look-ups answer by registered type, kept per type: every answer must be what
// the class hierarchy says, for each object, in sibling order, whichever type was
// asked about first.
TEST_F(ComponentLookupTest, FindsDerivedTypesByBaseInSiblingOrderAndSkipsDestroyedOnes) {
    // Asked first on an object where the base type is not derived, so a kept
    // answer for the wrong type would show on the second object.
    hw::SceneObject* plain = world.CreateObject("Plain");
    plain->AddComponent<LookupBase>()->label = "plain base";
    EXPECT_EQ(plain->GetComponent<LookupDerived>(), nullptr) << "a base is not a derived";
    EXPECT_EQ(plain->GetComponent<LookupOther>(), nullptr);

    hw::SceneObject* o = world.CreateObject("Mixed");
    auto* other = o->AddComponent<LookupOther>();
    auto* first = o->AddComponent<LookupDerived>();
    first->label = "first derived";
    o->AddComponent<LookupBase>()->label = "base";
    o->AddComponent<LookupDerived>()->label = "second derived";

    struct Case {
        const char* what;
        std::vector<std::string> bases;  // GetComponents<LookupBase>
        std::string firstBase, firstDerived;
    };
    const Case before{"all present", {"first derived", "base", "second derived"}, "first derived",
                      "first derived"};
    const Case after{"the first derived destroyed", {"base", "second derived"}, "base",
                     "second derived"};
    for (const Case* c : {&before, &after}) {
        if (c == &after) {
            world.Destroy(first);
            EXPECT_EQ(o->GetComponent<LookupBase>(), first) << "still there until the frame ends";
            Frames(1);
            EXPECT_EQ(LookupDerived::seenWhileDestroyed, "base") << "a dying component is not found";
        }
        EXPECT_EQ(Labels(o->GetComponents<LookupBase>()), c->bases) << c->what;
        ASSERT_NE(o->GetComponent<LookupBase>(), nullptr) << c->what;
        EXPECT_EQ(o->GetComponent<LookupBase>()->label, c->firstBase) << c->what;
        EXPECT_EQ(other->GetComponent<LookupBase>()->label, c->firstBase) << "from a sibling: " << c->what;
        EXPECT_EQ(other->GetComponent<LookupDerived>()->label, c->firstDerived) << c->what;
        EXPECT_EQ(o->GetComponent<hw::Component>(), o->transform()) << "the transform comes first";
        EXPECT_EQ(o->GetComponent<hw::Transform>(), o->transform());
    }
    EXPECT_EQ(plain->GetComponent<LookupBase>()->label, "plain base");
    EXPECT_EQ(plain->GetComponents<LookupDerived>().size(), 0u);

    // A class a component implements besides its registered type.
    EXPECT_TRUE(hw::Component::IsKind<Greeter>(*other));
    EXPECT_FALSE(hw::Component::IsKind<Greeter>(*o->GetComponent<LookupBase>()));
    EXPECT_FALSE(hw::Component::IsKind<Greeter>(*o->transform()));
    EXPECT_EQ(world.FindObjectsOfType<LookupDerived>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<LookupBase>().size(), 3u);
}

}  // namespace
