/*
 * Checks that bound types can be used by name: fields read and written as values, methods called
 * with converted arguments, and stored events run. Each Bind lists a type's members, and Super
 * links a type to its base so that look-ups reach inherited ones. The tests then go through that
 * data by way of TypeInfo, CallMethod, SendMessage, EventList and Instantiate. Bad input must be
 * refused without changing the target, and a copied tree must refer to itself and not to the
 * original.
 */
#include <gtest/gtest.h>

#include "platform/objects/EventList.h"
#include "tests/platform/TestWorld.h"

namespace {

// The order must match the names registered in SetUp, as a name stands for its position: "Sleepy"
// reads back as 2.
enum class Mood { Calm, Angry, Sleepy };

// A plain struct with its own Bind, so a component can hold it as one field that is set from a
// record.
struct RegStats {
    int health = 100;
    float speed = 1.5f;
    static void Bind(hw::TypeBuilder<RegStats>& b) {
        b.Field("health", &RegStats::health);
        b.Field("speed", &RegStats::speed);
    }
};

class RegBase : public hw::Component {
public:
    int baseField = 1;
    int calls = 0;
    void Poke() { ++calls; }
    static void Bind(hw::TypeBuilder<RegBase>& b) {
        b.Field("baseField", &RegBase::baseField);
        b.Method("Poke", &RegBase::Poke);
    }
};

// Holds one field of each kind the registry has to convert or copy: text, enum, nested struct,
// list, references to an object and to a component, and an event.
class RegDerived : public RegBase {
public:
    using Super = RegBase;
    std::string label = "x";
    Mood mood = Mood::Calm;
    RegStats stats;
    std::vector<int> numbers;
    hw::Ref<hw::SceneObject> other;
    hw::Ref<RegDerived> peer;
    std::vector<std::string> heard;
    hw::EventList onUse;

    void Hear(std::string s) { heard.push_back(std::move(s)); }
    void Add(int n) { numbers.push_back(n); }
    // Has a return value, so a call by name can be checked for handing back a result.
    int Sum() const {
        int s = 0;
        for (int n : numbers) s += n;
        return s;
    }
    static void Bind(hw::TypeBuilder<RegDerived>& b) {
        b.Field("label", &RegDerived::label);
        b.Field("mood", &RegDerived::mood);
        b.Field("stats", &RegDerived::stats);
        b.Field("numbers", &RegDerived::numbers);
        b.Field("other", &RegDerived::other);
        // Marks the field as one that must be filled; the flag is read back from the type info in
        // the first test.
        b.Field("peer", &RegDerived::peer).Required();
        b.Field("onUse", &RegDerived::onUse);
        b.Method("Hear", &RegDerived::Hear);
        b.Method("Add", &RegDerived::Add);
        b.Method("Sum", &RegDerived::Sum);
    }
};

// Shares the method name Poke with RegBase but no base class of its own, so a message reaching
// both must have been matched by name.
class RegListener : public hw::Component {
public:
    int pokes = 0;
    void Poke() { ++pokes; }
    static void Bind(hw::TypeBuilder<RegListener>& b) { b.Method("Poke", &RegListener::Poke); }
};

class RegistryTest : public hwtest::WorldTest {
protected:
    // Names can be turned into Mood values only once the enum is registered, so this comes before
    // any test touches the field.
    void SetUp() override { hw::RegisterEnum<Mood>("Mood", {"Calm", "Angry", "Sleepy"}); }
};

TEST_F(RegistryTest, FieldsInDeclaredOrderWithBaseFirst) {
    const hw::TypeInfo& t = hw::TypeRegistry::Get<RegDerived>();
    EXPECT_EQ(t.name, "RegDerived");
    EXPECT_EQ(hw::TypeRegistry::Find("RegDerived"), &t);
    std::vector<std::string> names;
    for (const hw::FieldInfo* f : t.AllFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"baseField", "label", "mood", "stats", "numbers",
                                               "other", "peer", "onUse"}));
    EXPECT_TRUE(t.FindField("peer")->required);
    EXPECT_NE(t.FindMethod("Poke"), nullptr) << "methods are found through the base";
    // The type info records which hooks a class overrides; this one overrides none, so the mask is
    // empty.
    EXPECT_TRUE(t.hooks == 0u) << "no hook overridden, none called";
}

// Set a field through the registry from a value; read it back.
TEST_F(RegistryTest, ValuesConvertOrAreRefused) {
    auto* d = world.CreateObject("D")->AddComponent<RegDerived>();
    const hw::TypeInfo& t = d->GetType();
    struct Row {
        const char* field;
        hw::Value in;
        bool accepted;
        hw::Value out;
    };
    // Sets only one of the two fields, so the check at the end can tell merging from replacing the
    // whole struct.
    hw::ValueRecord stats;
    stats.Set("health", 7);
    // The rows share one component and run in order, so a refused row expects the value the last
    // accepted one left. For example, 5.0 is whole and becomes 5, while 5.5 is refused and the
    // field still reads 5. The list with "two" must fail as a whole, leaving 1, 2, 3 and not a
    // half-written list.
    const std::vector<Row> rows = {
        {"baseField", 5, true, 5},
        {"baseField", 5.0, true, 5},
        {"baseField", 5.5, false, 5},
        {"baseField", std::int64_t{1} << 40, false, 5},
        {"baseField", "5", false, 5},
        {"label", "hello", true, "hello"},
        {"label", 3, false, "hello"},
        {"mood", "Sleepy", true, 2},
        {"mood", 1, true, 1},
        {"mood", "Furious", false, 1},
        {"mood", 9, false, 1},
        {"numbers", hw::ValueList{1, 2, 3}, true, hw::ValueList{1, 2, 3}},
        {"numbers", hw::ValueList{1, "two"}, false, hw::ValueList{1, 2, 3}},
    };
    for (const Row& r : rows) {
        const hw::FieldInfo* f = t.FindField(r.field);
        ASSERT_NE(f, nullptr) << r.field;
        EXPECT_EQ(f->set(static_cast<hw::Component*>(d), r.in), r.accepted)
            << r.field << " <- " << r.in.ToString();
        EXPECT_EQ(f->get(static_cast<hw::Component*>(d)), r.out) << r.field;
    }
    ASSERT_TRUE(t.FindField("stats")->set(static_cast<hw::Component*>(d), stats));
    EXPECT_EQ(d->stats.health, 7);
    EXPECT_FLOAT_EQ(d->stats.speed, 1.5f) << "fields left out keep their values";
}

TEST_F(RegistryTest, MethodsByNameWithOneArgument) {
    auto* d = world.CreateObject("D")->AddComponent<RegDerived>();
    hw::LogCapture logs;
    EXPECT_TRUE(hw::CallMethod(*d, "Add", 4));
    EXPECT_TRUE(hw::CallMethod(*d, "Add", 6));
    hw::Value sum;
    EXPECT_TRUE(hw::CallMethod(*d, "Sum", {}, &sum));
    // The two accepted calls added 4 and 6, so the sum handed back is 10.
    EXPECT_EQ(sum, hw::Value(10));
    EXPECT_FALSE(hw::CallMethod(*d, "Add", "four"));
    EXPECT_FALSE(hw::CallMethod(*d, "Add"));
    EXPECT_FALSE(hw::CallMethod(*d, "Poke", 1));
    EXPECT_FALSE(hw::CallMethod(*d, "Missing"));
    EXPECT_EQ(d->numbers, (std::vector<int>{4, 6}));
    // One error for each refused call: an argument of the wrong type, a missing one, one too many,
    // and an unknown method.
    EXPECT_EQ(logs.Count(hw::LogLevel::Error), 4u);
}

TEST_F(RegistryTest, SendMessageReachesEveryComponentThatHasTheMethod) {
    hw::SceneObject* o = world.CreateObject("O");
    auto* d = o->AddComponent<RegDerived>();
    auto* l = o->AddComponent<RegListener>();
    hw::LogCapture logs;
    o->SendMessage("Poke");
    // A message nobody handles is silent, unlike CallMethod, which logs an error for an unknown
    // name.
    o->SendMessage("NobodyHasThis");
    o->SendMessage("Hear", std::string("hi"));
    EXPECT_EQ(d->calls, 1);
    EXPECT_EQ(l->pokes, 1);
    EXPECT_EQ(d->heard, (std::vector<std::string>{"hi"}));
    EXPECT_EQ(logs.Count(hw::LogLevel::Error), 0u);
}

TEST_F(RegistryTest, EventListCallsEntriesInOrderAndSkipsBrokenOnes) {
    hw::SceneObject* a = world.CreateObject("A");
    hw::SceneObject* b = world.CreateObject("B");
    auto* d = a->AddComponent<RegDerived>();
    auto* l = b->AddComponent<RegListener>();
    hw::SceneObject* gone = world.CreateObject("Gone");
    int listenerCalls = 0;
    // Only four of these can run: the third entry's target is destroyed before the event fires and
    // the fourth names an unknown type. The valid entries after them show that a broken one does
    // not stop the rest. The last one acts on the object itself, not on one of its components.
    d->onUse.entries = {
        {b, "RegListener", "Poke", {}},
        {a, "RegDerived", "Hear", std::string("first")},
        {gone, "RegListener", "Poke", {}},
        {b, "NoSuchType", "Poke", {}},
        {a, "RegDerived", "Hear", std::string("second")},
        {b, "SceneObject", "SetActive", false},
    };
    d->onUse.AddListener([&] { ++listenerCalls; });
    world.Destroy(gone);
    // Lets the destruction finish, so that the entry's target is really gone when the event is
    // invoked.
    Frames(1);
    d->onUse.Invoke();
    EXPECT_EQ(l->pokes, 1);
    EXPECT_EQ(d->heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(listenerCalls, 1);
    d->onUse.RemoveAllListeners();
    d->onUse.Invoke();
    EXPECT_EQ(listenerCalls, 1) << "listeners added in code are gone";
    // Two "Hear" entries run in each of the two invocations, which makes four.
    EXPECT_EQ(d->heard.size(), 4u) << "the stored entries stay";
}

TEST_F(RegistryTest, InstantiateRemapsReferencesIntoTheCopy) {
    hw::SceneObject* outside = world.CreateObject("Outside");
    hw::SceneObject* root = world.CreateObject("Root");
    hw::SceneObject* child = world.CreateObject("Child", root->transform());
    auto* rd = root->AddComponent<RegDerived>();
    auto* cd = child->AddComponent<RegDerived>();
    // The references cover each case: parent to child and back, a child to its own object, and one
    // that leaves the tree.
    rd->peer = cd;
    rd->other = outside;
    cd->peer = rd;
    cd->other = child;
    rd->label = "orig";
    rd->stats.health = 42;
    rd->mood = Mood::Angry;
    // The target sits inside an event entry and not directly in a field, and must be redirected
    // just the same.
    rd->onUse.entries = {{child, "RegDerived", "Hear", std::string("x")}};
    child->SetActive(false);

    hw::SceneObject* copy = world.Instantiate(*root, {1, 2, 3}, hw::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->transform()->position(), (hw::Vector3{1, 2, 3}));
    // Only the root's name gets "(Clone)", so the copied child is still found under its old name.
    hw::Transform* copyChildT = copy->transform()->Find("Child");
    ASSERT_NE(copyChildT, nullptr);
    hw::SceneObject* copyChild = copyChildT->gameObject();
    // The child's own inactive flag is copied along with its fields.
    EXPECT_FALSE(copyChild->activeSelf());
    auto* crd = copy->GetComponent<RegDerived>();
    auto* ccd = copyChild->GetComponent<RegDerived>();
    EXPECT_EQ(crd->peer.Get(), ccd) << "a reference into the tree points at the copy";
    EXPECT_EQ(ccd->peer.Get(), crd);
    EXPECT_EQ(crd->other.Get(), outside) << "a reference outside stays";
    EXPECT_EQ(ccd->other.Get(), copyChild);
    EXPECT_EQ(crd->onUse.entries.at(0).target.Get(), copyChild);
    EXPECT_EQ(crd->label, "orig");
    EXPECT_EQ(crd->stats.health, 42);
    EXPECT_EQ(crd->mood, Mood::Angry);
    EXPECT_EQ(rd->peer.Get(), cd) << "the original is untouched";
}

}  // namespace
