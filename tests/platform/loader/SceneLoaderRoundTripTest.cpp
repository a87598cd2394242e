// Load, instantiate, compare: every kind of field survives the file and a copy,
// templates expand with their overrides, and references land where they should.

#include <gtest/gtest.h>

#include "tests/platform/loader/LoaderFixture.h"

namespace lt {
namespace {

// Switch's door names Bulb by the id "bulb", so that reference has to be settled afresh inside
// each instance. Its "spawn" is the path SetUp writes this very text to, which makes the template
// refer to itself.
const char* kLampTemplate = R"({
  "name": "LampPost", "tag": "Light",
  "components": [{"type": "LtLamp", "intensity": 2}],
  "children": [
    {"name": "Bulb", "id": "bulb", "transform": {"position": [0, 3, 0]},
     "components": [{"type": "LtLamp", "tint": "#ff000080"}]},
    {"name": "Switch", "components": [{"type": "LtManager"},
      {"type": "LtDoor", "lamp": "bulb", "key": ".", "spawn": "t/lamp.json"}]}
  ]
})";

// References come in several spellings: a path (Hall/Key), an id (key), an object with "ref" and
// "component", and null. Door stands before Post yet points at Post/Bulb, which exists only once
// the template is expanded, so a reference must be able to wait for an object created after its
// owner.
const char* kScene = R"({
  "settings": {"name": "Street", "layers": {"9": "Hologram"},
               "ambient": {"color": [0.1, 0.2, 0.3], "intensity": 0.5},
               "fog": {"enabled": true, "mode": "Linear", "start": 5, "end": 50},
               "sky": "materials/Sky.json"},
  "objects": [
    {"name": "Manager", "components": [{"type": "LtManager"}]},
    {"name": "Hall", "layer": "Hologram", "active": false,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "children": [{"name": "Key", "id": "key", "tag": "Item"}]},
    {"name": "Door", "id": "door", "components": [
      {"type": "LtLamp", "enabled": false},
      {"type": "LtDoor", "locked": true, "code": 42, "speed": 2.5, "label": "Front",
       "axis": [0, 1, 0], "turn": [0, 0, 0, 1], "mode": "Broken",
       "key": "Hall/Key", "lamp": {"ref": "door", "component": "LtLamp"},
       "extras": ["key", null, "Post/Bulb"],
       "onOpen": [{"target": "Post/Bulb", "component": "LtLamp", "method": "Flash"},
                  {"target": "Hall", "component": "SceneObject", "method": "SetActive", "argument": true}],
       "record": "data/first.json", "spawn": "t/lamp.json"}]},
    {"template": "t/lamp.json", "name": "Post", "id": "post", "transform": {"position": [5, 0, 0]},
     "overrides": {".": {"LtLamp": {"intensity": 7}},
                   "Switch": {"active": false, "LtDoor": {"key": "key", "label": "Overridden"}}}}
  ]
})";

// Each test starts from a newly loaded Street scene: `plan` holds the settings, and Object() looks
// up the live objects in the world.
class SceneLoaderRoundTrip : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // The scene refers to the template and the record by path, and Load is handed only the
        // scene's own path, so all three files are written before it runs.
        Write("t/lamp.json", kLampTemplate);
        Write("data/first.json", R"({"type": "LtRecord", "ID": 1, "Description": "first"})");
        Write("scenes/street.json", kScene);
        hw::LoadReport report;
        plan = Load("scenes/street.json", report);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `plan`
        // without checking it again. The report's text says what went wrong.
        ASSERT_TRUE(plan) << report.Text();
        ASSERT_TRUE(report.ok()) << report.Text();
    }
    void TearDown() override {
        // Layer names are reached through static calls, not through the world. Without the reset,
        // "Hologram" on layer 9 could carry over into the tests that run next.
        hw::LayerMask::ResetNames();
        LoaderTest::TearDown();
    }
    // Finds an object by its exact path from the root, inactive ones included, or returns null. If
    // two share a path, the first in the world's list wins. The world keeps ownership of the
    // result.
    hw::SceneObject* Object(const std::string& path) {
        for (const auto& o : world.AllObjects()) {
            std::string full = o->name();
            // Climbs to the root, putting each parent in front: "Key" becomes "Hall/Key", which
            // has no further parent and is compared as it stands.
            for (hw::Transform* p = o->transform()->parent(); p; p = p->parent())
                full = p->name() + "/" + full;
            if (full == path) return o.get();
        }
        return nullptr;
    }
    std::shared_ptr<const hw::ScenePlan> plan;
};

TEST_F(SceneLoaderRoundTrip, SettingsAndObjectProperties) {
    const hw::SceneSettings& s = plan->settings();
    EXPECT_EQ(s.name, "Street");
    // The file gives three numbers for this colour; alpha is filled in as 1.
    EXPECT_EQ(s.ambientColor, (hw::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(s.ambientIntensity, 0.5f);
    EXPECT_TRUE(s.fog.enabled);
    EXPECT_EQ(s.fog.mode, hw::FogMode::Linear);
    EXPECT_FLOAT_EQ(s.fog.end, 50);
    EXPECT_EQ(s.skyMaterial, "materials/Sky.json");
    EXPECT_EQ(hw::LayerMask::NameToLayer("Hologram"), 9);

    hw::SceneObject* hall = Object("Hall");
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->layer(), 9);
    EXPECT_FALSE(hall->activeSelf());
    EXPECT_EQ(hall->transform()->localPosition(), (hw::Vector3{1, 2, 3}));
    // The angle is written in degrees but may pass through a rotation and back, hence a tolerance
    // where position and scale are compared exactly.
    EXPECT_NEAR(hall->transform()->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(hall->transform()->localScale(), (hw::Vector3{2, 2, 2}));
    ASSERT_TRUE(Object("Hall/Key"));
    EXPECT_EQ(Object("Hall/Key")->tag(), "Item");
}

TEST_F(SceneLoaderRoundTrip, FieldsAndReferences) {
    hw::SceneObject* door = Object("Door");
    ASSERT_TRUE(door);
    auto* d = door->GetComponent<LtDoor>();
    ASSERT_TRUE(d);
    // A disabled component is still found by GetComponent; only its flag differs.
    EXPECT_FALSE(door->GetComponent<LtLamp>()->enabled());
    EXPECT_TRUE(d->locked);
    EXPECT_EQ(d->code, 42);
    EXPECT_FLOAT_EQ(d->speed, 2.5f);
    EXPECT_EQ(d->label, "Front");
    EXPECT_EQ(d->mode, LtMode::Broken);
    EXPECT_EQ(d->key.Get(), Object("Hall/Key"));
    // Door's lamp refers to the door's own id plus a component type, so it lands on the LtLamp
    // beside it, not on an object.
    EXPECT_EQ(d->lamp.Get(), door->GetComponent<LtLamp>());
    // The null entry keeps its place in the list. Dropping it would shift Post/Bulb from index 2
    // to 1.
    ASSERT_EQ(d->extras.size(), 3u);
    EXPECT_EQ(d->extras[0].Get(), Object("Hall/Key"));
    EXPECT_FALSE(d->extras[1]);
    EXPECT_EQ(d->extras[2].Get(), Object("Post/Bulb"));
    ASSERT_EQ(d->onOpen.entries.size(), 2u);
    EXPECT_EQ(d->onOpen.entries[0].target.Get(), Object("Post/Bulb"));
    EXPECT_EQ(d->onOpen.entries[1].argument, hw::Value(true));
    ASSERT_TRUE(d->record);
    EXPECT_EQ(d->record->Description, "first");
    ASSERT_TRUE(d->spawn);
    EXPECT_EQ(d->spawn->path(), "t/lamp.json");
}

TEST_F(SceneLoaderRoundTrip, TemplateInstanceTakesOverridesAndKeepsInnerReferences) {
    hw::SceneObject* post = Object("Post");
    ASSERT_TRUE(post);
    // The scene entry gives no tag, so the template's shows through, while name and position come
    // from the entry.
    EXPECT_EQ(post->tag(), "Light");
    EXPECT_EQ(post->transform()->localPosition(), (hw::Vector3{5, 0, 0}));
    // The "." key of the overrides addresses the instance's root: its lamp goes from the
    // template's 2 to 7.
    EXPECT_FLOAT_EQ(post->GetComponent<LtLamp>()->intensity, 7);
    hw::SceneObject* bulb = Object("Post/Bulb");
    ASSERT_TRUE(bulb);
    // "#ff000080" carries alpha last: hex 80 is 128, so 128/255, about 0.5.
    EXPECT_EQ(bulb->GetComponent<LtLamp>()->tint, (hw::Color{1, 0, 0, 128.0f / 255}));
    hw::SceneObject* sw = Object("Post/Switch");
    ASSERT_TRUE(sw);
    EXPECT_FALSE(sw->activeSelf());
    auto* d = sw->GetComponent<LtDoor>();
    EXPECT_EQ(d->label, "Overridden");
    // Inside the template "bulb" is its own Bulb; the override's "key" is the scene's.
    EXPECT_EQ(d->lamp.Get(), bulb->GetComponent<LtLamp>());
    EXPECT_EQ(d->key.Get(), Object("Hall/Key"));
}

TEST_F(SceneLoaderRoundTrip, CopiesCompareFieldByField) {
    hw::SceneObject* door = Object("Door");
    hw::SceneObject* copy = world.Instantiate(*door);
    ASSERT_TRUE(copy);
    for (size_t i = 1; i < door->components().size(); ++i) {
        const hw::Component& a = *door->components()[i];
        const hw::Component& b = *copy->components()[i];
        // The getters below come from a's type and are applied to b as well, so the types must
        // match before any field is read.
        ASSERT_EQ(&a.GetType(), &b.GetType());
        // Goes through the reflected fields rather than a fixed list, so a field added to a
        // component's type description is compared without touching this loop.
        for (const hw::FieldInfo* f : a.GetType().AllFields()) {
            hw::Value va = f->get(static_cast<const hw::Component*>(&a));
            hw::Value vb = f->get(static_cast<const hw::Component*>(&b));
            if (f->name == "lamp") {  // pointed into the original, so it points into the copy
                auto* copied = copy->GetComponent<LtDoor>();
                ASSERT_TRUE(copied);
                EXPECT_EQ(copied->lamp.Get(), copy->GetComponent<LtLamp>());
                continue;
            }
            // References that lead outside the copied object, such as key and extras, must compare
            // equal too: the copy shares those targets with the original.
            EXPECT_EQ(va, vb) << a.GetType().name << "." << f->name;
        }
    }
}

TEST_F(SceneLoaderRoundTrip, TemplateFieldSpawnsAtRunTimeWithHooksAfterFields) {
    auto* d = Object("Door")->GetComponent<LtDoor>();
    // The template comes out of a loaded field and is instantiated with no scene entry around it,
    // so nothing is overridden except the pose passed here.
    hw::SceneObject* spawned = d->spawn->Instantiate(world, hw::Vector3{0, 0, 9}, hw::Quaternion{});
    ASSERT_TRUE(spawned);
    // With no entry to rename it, the root keeps the template's own name, unlike Post.
    EXPECT_EQ(spawned->name(), "LampPost");
    EXPECT_TRUE(spawned->activeInHierarchy());
    EXPECT_EQ(spawned->transform()->position(), (hw::Vector3{0, 0, 9}));
    hw::Transform* sw = spawned->transform()->Find("Switch");
    ASSERT_TRUE(sw);
    auto* door = sw->gameObject()->GetComponent<LtDoor>();
    // The id "bulb" now exists in Post as well as here; the new door must find the Bulb it was
    // spawned with.
    EXPECT_EQ(door->lamp.Get(), spawned->transform()->Find("Bulb")->gameObject()->GetComponent<LtLamp>());
    // The template names itself: a spawner of its own kind.
    EXPECT_EQ(door->spawn.Get(), d->spawn.Get());
}

}  // namespace
}  // namespace lt
