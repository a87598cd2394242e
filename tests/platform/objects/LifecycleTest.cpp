/*
 * Checks which hooks a component receives, in what order and in which frame, as objects are
 * created, hidden, disabled, destroyed or carried over a scene switch. Traced components write
 * each hook to one shared trace, and the tests compare what was written between two calls of
 * Take(). Awake and OnEnable come as soon as a component becomes live, Start waits for the next
 * frame, and destruction waits for the end of a frame. Tests that look only at later hooks
 * therefore run a frame and discard its trace first.
 */
#include <gtest/gtest.h>

#include "tests/platform/TestWorld.h"

namespace {

using hwtest::Trace;

// Writes "object.hook" for each hook into the trace shared by all instances, so the order across
// several objects can be compared as one list.
class Traced : public hw::Component {
public:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* hook) { Trace().push_back(name() + "." + hook); }
};

class LifecycleTest : public hwtest::WorldTest {
protected:
    // The trace is not a member of the fixture, so entries from an earlier test could otherwise
    // show up in this one.
    void SetUp() override { Trace().clear(); }
    // Returns the hooks logged since the last call and empties the trace, so each check sees only
    // its own step.
    std::vector<std::string> Take() {
        auto t = Trace();
        Trace().clear();
        return t;
    }
};

using V = std::vector<std::string>;

// One row per situation: what is done, and the hooks that must fire in this frame.
struct Case {
    const char* what;
    // Takes the pointers by reference because the first row creates the component that the later
    // rows act on.
    std::function<void(hw::World&, hw::SceneObject*&, Traced*&)> act;
    V expected;
};

TEST_F(LifecycleTest, HooksFireForEachStateChange) {
    // The rows run in order on one object, each from the state the row before left, so they can't
    // be reordered. Start shows only in the first row, as it runs once in a component's life.
    // Disabling while inactive expects nothing because OnDisable already ran when the object was
    // deactivated.
    const std::vector<Case> cases = {
        {"add to an active object",
         [](hw::World&, hw::SceneObject*& o, Traced*& t) { t = o->AddComponent<Traced>(); },
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
        {"disable the component",
         [](hw::World&, hw::SceneObject*&, Traced*& t) { t->SetEnabled(false); },
         {"A.OnDisable"}},
        {"re-enable it",
         [](hw::World&, hw::SceneObject*&, Traced*& t) { t->SetEnabled(true); },
         {"A.OnEnable", "A.Update", "A.LateUpdate"}},
        {"deactivate the object",
         [](hw::World&, hw::SceneObject*& o, Traced*&) { o->SetActive(false); },
         {"A.OnDisable"}},
        {"disable while inactive",
         [](hw::World&, hw::SceneObject*&, Traced*& t) { t->SetEnabled(false); },
         {}},
        {"activate with the component disabled",
         [](hw::World&, hw::SceneObject*& o, Traced*&) { o->SetActive(true); },
         {}},
        {"enable again",
         [](hw::World&, hw::SceneObject*&, Traced*& t) { t->SetEnabled(true); },
         {"A.OnEnable", "A.Update", "A.LateUpdate"}},
        {"destroy: the frame still runs, then disable and destroy",
         [](hw::World& w, hw::SceneObject*& o, Traced*&) { w.Destroy(o); },
         {"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
    };
    hw::SceneObject* obj = world.CreateObject("A");
    Traced* comp = nullptr;
    for (const Case& c : cases) {
        Take();
        c.act(world, obj, comp);
        world.Step(hwtest::kFrame);
        EXPECT_EQ(Take(), c.expected) << c.what;
    }
}

TEST_F(LifecycleTest, InactiveObjectGetsNoHooksUntilActivated) {
    hw::SceneObject* parent = world.CreateObject("P");
    parent->SetActive(false);
    hw::SceneObject* child = world.CreateObject("C", parent->transform());
    child->AddComponent<Traced>();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // Checked before any frame runs: activating the parent calls Awake and OnEnable at once, and
    // only Start waits for the frame.
    EXPECT_EQ(Take(), (V{"C.Awake", "C.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"C.Start", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeRunsForDisabledComponentButStartWaits) {
    // Construction holds the hooks back until the component has been disabled; otherwise OnEnable
    // could run before SetEnabled(false) is reached.
    world.BeginConstruction();
    hw::SceneObject* o = world.CreateObject("D");
    auto* t = o->AddComponent<Traced>();
    t->SetEnabled(false);
    world.EndConstruction();
    EXPECT_EQ(Take(), (V{"D.Awake"}));
    Frames(3);
    // Three frames pass without Start, which shows that it waits for the first enable and is not
    // merely one frame late.
    EXPECT_TRUE(Take().empty());
    t->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (V{"D.OnEnable", "D.Start", "D.Update", "D.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionDefersHooksUntilAllObjectsExist) {
    world.BeginConstruction();
    world.CreateObject("First")->AddComponent<Traced>();
    world.CreateObject("Second")->AddComponent<Traced>();
    EXPECT_TRUE(Trace().empty());
    world.EndConstruction();
    EXPECT_EQ(Take(), (V{"First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable"}));
    Frames(1);
    // Each phase finishes for all objects before the next begins, so any Update can rely on every
    // Start here having run.
    EXPECT_EQ(Take(), (V{"First.Start", "Second.Start", "First.Update", "Second.Update",
                         "First.LateUpdate", "Second.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndEmptiesHandles) {
    hw::SceneObject* parent = world.CreateObject("P");
    hw::SceneObject* child = world.CreateObject("C", parent->transform());
    // Unlike a raw pointer, a Ref turns empty when its target is destroyed, so it can still be
    // tested afterwards.
    hw::Ref<Traced> comp = child->AddComponent<Traced>();
    hw::Ref<hw::SceneObject> childRef = child;
    Frames(1);
    Take();

    world.Destroy(parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(world.Find("C"), nullptr);
    auto t = Take();
    // Guards the index t.size() - 2, which would wrap round on a shorter trace. Only the last two
    // entries are compared, as the frame's Update and LateUpdate come before them.
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], "C.OnDisable");
    EXPECT_EQ(t.back(), "C.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    hw::Ref<hw::SceneObject> o = world.CreateObject("Later");
    world.Destroy(o.Get(), 0.5f);
    // 0.4 s is short of the 0.5 s delay, and the further 0.2 s brings the total to 0.6 s, past it.
    Seconds(0.4);
    EXPECT_TRUE(o);
    Seconds(0.2);
    EXPECT_FALSE(o);
}

TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
    hw::SceneObject* o = world.CreateObject("K");
    hw::Ref<Traced> t = o->AddComponent<Traced>();
    Frames(1);
    world.Destroy(t.Get());
    // An object keeps its transform for life, so this request must leave it in place while the
    // other component goes.
    world.Destroy(o->transform());  // refused, logged
    Frames(1);
    EXPECT_FALSE(t);
    EXPECT_EQ(o->GetComponent<Traced>(), nullptr);
    EXPECT_NE(o->transform(), nullptr);
}

TEST_F(LifecycleTest, ObjectsKeptAcrossSceneSwitch) {
    hw::Ref<hw::SceneObject> kept = world.CreateObject("Kept");
    hw::Ref<hw::SceneObject> dropped = world.CreateObject("Dropped");
    world.DontDestroyOnLoad(kept.Get());
    // The callback builds the new scene. Objects of the old one are destroyed unless marked to be
    // kept, so "Fresh" and "Kept" remain.
    world.RequestSceneSwitch("Next", [](hw::World& w) { w.CreateObject("Fresh"); });
    EXPECT_NE(world.Find("Dropped"), nullptr) << "the switch waits for the end of the frame";
    Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_NE(world.Find("Fresh"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Next");
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrder) {
    for (const char* n : {"1", "2", "3"}) world.CreateObject(n)->AddComponent<Traced>();
    Frames(1);
    // Drops the first frame, which also holds Awake, OnEnable and Start, so that only the
    // repeating hooks are compared.
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (V{"1.Update", "2.Update", "3.Update", "1.LateUpdate", "2.LateUpdate",
                         "3.LateUpdate"}));
}

}  // namespace
