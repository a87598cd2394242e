// Scene switching: at the end of the frame, never to a faulty scene, in the
// background with held activation, reloads, and objects kept across loads.

#include <gtest/gtest.h>

#include "platform/scenes/SceneManager.h"
#include "platform/scenes/SceneSystem.h"
#include "tests/platform/loader/LoaderFixture.h"

namespace lt {
namespace {

// Sets up two good scenes and a faulty one for the tests. The build list gives a.json the name
// First and index 0, and b.json the name Second and index 1; broken.json is not listed, so tests
// reach it by path.
class SceneSystemTest : public LoaderTest {
protected:
    hw::SceneSystem* scenes = nullptr;

    void SetUp() override {
        LoaderTest::SetUp();
        Write("scenes/a.json", R"({"objects": [{"name": "A"}, {"name": "Manager",
                                   "components": [{"type": "LtManager"}]}]})");
        Write("scenes/b.json", R"({"objects": [{"name": "B", "components": [{"type": "LtLamp"}]}]})");
        // Valid JSON with a component type nobody registered, so the fault lies in the content and
        // not in the syntax.
        Write("scenes/broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        Write("build-list.json", R"({"scenes": [{"name": "First", "path": "scenes/a.json"},
                                               {"name": "Second", "path": "scenes/b.json"}]})");
        // The world holds the system; this pointer just refers to it.
        scenes = &world.AddSystem<hw::SceneSystem>(world);
        // The list and the scenes it names must be on disk by now. A fatal failure here keeps the
        // test body from running.
        ASSERT_TRUE(scenes->LoadBuildList());
    }
    bool Has(const char* name) { return world.Find(name) != nullptr; }
};

TEST_F(SceneSystemTest, SwitchesAtTheEndOfTheFrameByNameAndIndex) {
    ASSERT_TRUE(hw::SceneManager::LoadScene("First"));
    // The call has returned true, but the request is only queued; the objects appear once the
    // frame has run.
    EXPECT_FALSE(Has("A"));
    Frames(1);
    EXPECT_TRUE(Has("A"));
    // Kept by value so its handle can be compared after the next switch.
    hw::Scene first = hw::SceneManager::GetActiveScene();
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.buildIndex, 0);
    EXPECT_EQ(hw::SceneManager::sceneCountInBuildSettings(), 2);

    ASSERT_TRUE(hw::SceneManager::LoadScene(1));
    // The old scene stays whole until the frame ends, even with a switch waiting.
    EXPECT_TRUE(Has("A"));
    Frames(1);
    EXPECT_FALSE(Has("A"));
    EXPECT_TRUE(Has("B"));
    EXPECT_EQ(hw::SceneManager::GetActiveScene().name, "Second");
    EXPECT_NE(hw::SceneManager::GetActiveScene().handle, first.handle);
}

TEST_F(SceneSystemTest, AFaultyOrMissingSceneLeavesTheCurrentOne) {
    scenes->LoadScene("First");
    Frames(1);
    hw::LogCapture log;
    EXPECT_FALSE(scenes->LoadScene("scenes/broken.json"));
    // The path in the message leads to the fault: first object, first component, its type.
    EXPECT_TRUE(log.Contains("scenes/broken.json:/objects/0/components/0/type: unknown component type"));
    EXPECT_FALSE(scenes->LoadScene("Third"));
    // The build list has two entries, so 7 is out of range.
    EXPECT_FALSE(scenes->LoadScene(7));
    // A refused request must leave nothing queued, or the frame below would take the current scene
    // away.
    EXPECT_FALSE(scenes->switchPending());
    Frames(1);
    EXPECT_TRUE(Has("A"));
    EXPECT_EQ(scenes->activeScene().name, "First");
}

TEST_F(SceneSystemTest, BackgroundLoadRisesHoldsAndActivates) {
    scenes->LoadScene("First");
    Frames(1);
    auto op = hw::SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    // Set before any frame runs, so the load cannot activate while its progress is being watched.
    op->SetAllowSceneActivation(false);
    float last = op->progress();
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // Progress must rise strictly in these first three frames; standing still for one of them
        // fails the test.
        EXPECT_GT(op->progress(), last);
        last = op->progress();
    }
    Frames(5);
    // A held load stops at 0.9 and is not done, however many frames pass; the last step to 1 comes
    // with activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(Has("A"));
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1);
    EXPECT_TRUE(Has("B"));
    EXPECT_FALSE(Has("A"));
}

TEST_F(SceneSystemTest, BackgroundLoadOfAFaultySceneFails) {
    scenes->LoadScene("First");
    Frames(1);
    hw::LogCapture log;
    auto op = scenes->LoadSceneAsync("scenes/broken.json");
    // Unlike LoadScene, which returns false at once for this file, the background load hands back
    // an operation and shows the fault on it later.
    ASSERT_TRUE(op);
    Frames(5);
    // A failed load counts as done too, so code waiting on isDone() must also look at failed().
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(Has("A"));
    EXPECT_TRUE(log.Contains("unknown component type 'Nope'"));
}

// A scene checked whole whose asset breaks before it is built: the operation
// fails and the owner is told, rather than the load passing as done.
TEST_F(SceneSystemTest, ABuildThatFailsFailsTheOperationAndIsReported) {
    Write("data/r.json", R"({"ID": 1})");
    Write("scenes/c.json", R"({"objects": [{"name": "Manager", "components": [{"type": "LtManager"}]},
        {"name": "Lamp", "id": "l", "components": [{"type": "LtLamp"}]},
        {"name": "Door", "components": [{"type": "LtDoor", "lamp": "l", "record": "data/r.json"}]}]})");
    std::vector<std::string> failed;
    scenes->SetOnBuildFailed([&](const std::string& name) { failed.push_back(name); });
    scenes->LoadScene("First");
    Frames(1);
    auto op = scenes->LoadSceneAsync("scenes/c.json");
    ASSERT_TRUE(op);
    // Holding the load gives the test a gap between the check, which sees a good record, and the
    // build, which will not.
    op->SetAllowSceneActivation(false);
    Frames(6);
    // Reaching 0.9 shows that the scene passed its check while r.json was still good.
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);
    // The trailing comma and the string ID replace a record that read well a moment ago.
    Write("data/r.json", R"({"ID": "one",})");
    // Drops the assets already loaded, so the build has to read r.json from disk again and meets
    // the damaged text.
    hw::AssetDatabase::ForgetLoaded();
    hw::LogCapture log;
    op->SetAllowSceneActivation(true);
    Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // The callback gets the scene's name, here the file name without folder or extension, and is
    // called once.
    EXPECT_EQ(failed, std::vector<std::string>{"c"});
    EXPECT_TRUE(log.Contains(hw::LogLevel::Error, "could not be built"));
    EXPECT_FALSE(Has("Door"));
}

TEST_F(SceneSystemTest, ReloadMakesTheSceneAfresh) {
    scenes->LoadScene("First");
    Frames(1);
    // Marks the live object: if the reload reused it, "Renamed" would still be found and "A" would
    // not.
    world.Find("A")->SetName("Renamed");
    int handle = scenes->activeScene().handle;
    ASSERT_TRUE(scenes->ReloadActiveScene());
    Frames(1);
    EXPECT_TRUE(Has("A"));
    EXPECT_FALSE(Has("Renamed"));
    // A reload counts as a new load, so a handle kept from before no longer matches the active
    // scene.
    EXPECT_NE(scenes->activeScene().handle, handle);
}

TEST_F(SceneSystemTest, KeptObjectsSurviveAndServeTheNextScene) {
    // b2 needs a manager and names "Keeper/Lamp"; both come from the kept object.
    Write("scenes/b2.json", R"({"objects": [{"name": "Door", "components": [
                                 {"type": "LtDoor", "lamp": "Keeper/Lamp"}]}]})");
    scenes->LoadScene("First");
    Frames(1);
    hw::SceneObject* keeper = world.CreateObject("Keeper");
    keeper->AddComponent<LtManager>();
    hw::SceneObject* lamp = world.CreateObject("Lamp", keeper->transform());
    lamp->AddComponent<LtLamp>();
    // Marking the parent is enough: the lamp below it is still there to be compared after the
    // switch.
    world.DontDestroyOnLoad(keeper);
    // First and its own manager go away in this switch, so the manager the door scene needs has to
    // be the one on Keeper.
    ASSERT_TRUE(scenes->LoadScene("scenes/b2.json"));
    Frames(1);
    EXPECT_FALSE(Has("A"));
    EXPECT_TRUE(Has("Keeper"));
    hw::SceneObject* door = world.Find("Door");
    ASSERT_TRUE(door);
    auto* d = door->GetComponent<LtDoor>();
    ASSERT_TRUE(d);
    // The reference must resolve to the very component that was kept, not to a new lamp.
    EXPECT_EQ(d->lamp.Get(), lamp->GetComponent<LtLamp>());
    EXPECT_EQ(scenes->activeScene().name, "b2");
    // The scene was loaded by path and is not in the build list, which gives index -1.
    EXPECT_EQ(scenes->activeScene().buildIndex, -1);
}

TEST_F(SceneSystemTest, BuildListFaultsAreEachReported) {
    // Entry 0 is good. Entry 1 has two faults, a name already used and a path with no file; entry
    // 2 has a number for a name and no path.
    Write("bad-list.json", R"({"scenes": [{"name": "First", "path": "scenes/a.json"},
                                          {"name": "First", "path": "scenes/none.json"},
                                          {"name": 3}]})");
    hw::BuildList list;
    hw::LoadReport report;
    // Reading goes on past the first fault, so one call reports the faults of both entries.
    EXPECT_FALSE(hw::BuildList::Read("bad-list.json", list, report));
    EXPECT_TRUE(report.Contains("bad-list.json:/scenes/1/name: the scene name 'First'")) << report.Text();
    EXPECT_TRUE(report.Contains("/scenes/1/path: no scene file at 'scenes/none.json'"));
    EXPECT_TRUE(report.Contains("/scenes/2: each scene is"));
    // The good entry is not kept either: a list with any of these faults comes back empty.
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
}  // namespace lt

namespace lt {
namespace {

// Editing content while playing: the scene and its templates are read from disk
// again, the player stays where they stood, and an edit that does not read keeps
// the running scene.
TEST_F(SceneSystemTest, HotReloadReadsEditsAndKeepsThePlayersPose) {
    // The template's name becomes the object's name, so editing it later shows whether the
    // template was read again.
    Write("templates/lamp.json", R"({"name": "Lamp"})");
    Write("scenes/home.json", R"({"objects": [
        {"name": "Hero", "tag": "Player", "transform": {"position": [0, 1, 0]}},
        {"name": "Eye", "tag": "MainCamera"},
        {"template": "templates/lamp.json"}]})");
    ASSERT_TRUE(scenes->LoadScene("scenes/home.json"));
    Frames(1);
    ASSERT_TRUE(Has("Lamp"));
    const hw::Quaternion turned = hw::Quaternion::Euler(0, 90, 0);
    // Differs from the file's position of (0, 1, 0) and its lack of rotation, so a pose taken from
    // the file would be noticed.
    world.Find("Hero")->transform()->SetPositionAndRotation({3, 1, 4}, turned);
    world.Find("Eye")->transform()->SetRotation(hw::Quaternion::Euler(20, 0, 0));

    // Both files change before the reload: the new lamp name proves the template was reread, and
    // Rug proves the same for the scene.
    Write("templates/lamp.json", R"({"name": "Floor Lamp"})");
    Write("scenes/home.json", R"({"objects": [
        {"name": "Hero", "tag": "Player", "transform": {"position": [0, 1, 0]}},
        {"name": "Eye", "tag": "MainCamera"},
        {"template": "templates/lamp.json"}, {"name": "Rug"}]})");
    ASSERT_TRUE(scenes->HotReload());
    Frames(1);
    EXPECT_TRUE(Has("Floor Lamp"));
    EXPECT_FALSE(Has("Lamp"));
    EXPECT_TRUE(Has("Rug"));
    hw::Transform* hero = world.Find("Hero")->transform();
    EXPECT_LT((hero->position() - hw::Vector3(3, 1, 4)).magnitude(), 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 means the two are within about 1.6 degrees.
    EXPECT_GT(std::abs(hw::Quaternion::Dot(hero->rotation(), turned)), 0.9999f);
    EXPECT_GT(std::abs(hw::Quaternion::Dot(world.Find("Eye")->transform()->rotation(),
                                           hw::Quaternion::Euler(20, 0, 0))),
              0.9999f);

    // Readable JSON again, but with an unknown component type, so the reload must be refused by
    // the scene check.
    Write("scenes/home.json", R"({"objects": [{"name": "Half", "components": [{"type": "Nope"}]}]})");
    hw::LogCapture log;
    EXPECT_FALSE(scenes->HotReload());
    EXPECT_TRUE(log.Contains("the current one goes on"));
    // Gives a wrongly queued switch the chance to happen; Rug still being there shows that the
    // running scene was kept.
    Frames(1);
    EXPECT_TRUE(Has("Rug"));
    EXPECT_FALSE(Has("Half"));
}

}  // namespace
}  // namespace lt
