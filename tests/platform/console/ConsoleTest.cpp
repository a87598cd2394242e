// Console commands against a live scene: objects by path, name and @Type,
// dotted fields, expectations, saved keys, input and the scenario runner.

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/console/ConsoleHooks.h"
#include "platform/console/ScenarioRunner.h"
#include "platform/input/ConsoleInput.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/platform/loader/LoaderFixture.h"

namespace lt {
namespace {

// Writes each input call down as a short text, so a test can compare the whole sequence in order.
// Key names are accepted except NoSuchKey, which reports failure as a real sink would for an
// unknown key.
struct RecordingSink : hw::ConsoleInputSink {
    std::vector<std::string> events;
    bool KeyDown(const std::string& n) override {
        events.push_back("down " + n);
        return n != "NoSuchKey";
    }
    bool KeyUp(const std::string& n) override {
        events.push_back("up " + n);
        return n != "NoSuchKey";
    }
    void MouseMove(float dx, float dy) override {
        // Fractions are cut off, so tests using this sink should pass whole numbers.
        events.push_back("mouse " + std::to_string(int(dx)) + " " + std::to_string(int(dy)));
    }
    bool Click(int b) override {
        events.push_back("click " + std::to_string(b));
        return true;
    }
    void Tap(float x, float y) override {
        events.push_back("tap " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
};

// Loads a small room and gives each test a console on it. The scene holds two objects named Lamp,
// one of them inactive, a door whose lamp field refers to Hall/Lamp, and a player with a camera as
// its child.
class ConsoleTest : public LoaderTest {
protected:
    // Lines printed by this fixture's console, in order and never cleared, so a test compares
    // everything printed since it began.
    std::vector<std::string> printed;
    std::unique_ptr<hw::PrefsStore> prefs = hw::PrefsStore::OpenInMemory();
    std::unique_ptr<hw::Console> console;

    void SetUp() override {
        LoaderTest::SetUp();
        // PlayerPrefs is handed a plain pointer to a store this fixture owns, so TearDown has to
        // take it away again.
        hw::PlayerPrefs::Use(prefs.get());
        Write("scenes/room.json", R"({"objects": [
          {"name": "Manager", "components": [{"type": "LtManager"}]},
          {"name": "Player", "tag": "Player", "transform": {"position": [0, 0, 0]},
           "children": [{"name": "Eye", "tag": "MainCamera", "transform": {"position": [0, 1, 0]}}]},
          {"name": "Hall", "children": [{"name": "Lamp", "components": [{"type": "LtLamp", "intensity": 3}]}]},
          {"name": "Lamp", "active": false},
          {"name": "Door", "transform": {"position": [0, 1, 10]},
           "components": [{"type": "LtDoor", "lamp": "Hall/Lamp", "mode": "Open", "label": "Front"}]}
        ]})");
        auto& scenes = world.AddSystem<hw::SceneSystem>(world);
        ASSERT_TRUE(scenes.LoadScene("scenes/room.json"));
        // The new scene's objects are looked up only after a frame has been stepped.
        Frames(1);
        console = std::make_unique<hw::Console>(world, hwtest::kFrame,
                                                [this](const std::string& s) { printed.push_back(s); });
    }
    void TearDown() override {
        hw::PlayerPrefs::Use(nullptr);
        hw::SetConsoleInputSink(nullptr);
        LoaderTest::TearDown();
    }
    hw::ConsoleResult Run(const std::string& line) { return console->RunText(line); }
    void Ok(const std::string& line) {
        auto r = Run(line);
        EXPECT_TRUE(r.ok) << line << ": " << r.error;
    }
    // Expects the line to fail and returns its message, so a test can check the wording as well.
    std::string Error(const std::string& line) {
        auto r = Run(line);
        EXPECT_FALSE(r.ok) << line;
        return r.error;
    }
};

TEST_F(ConsoleTest, GetPrintsOneLineThroughPathsNamesTypesAndReferences) {
    Ok("get Door LtDoor label");
    Ok("get @LtDoor LtDoor mode");
    // The dot follows the door's reference to the lamp component and reads the 3 stored there.
    Ok("get Door LtDoor lamp.intensity");
    // A reference itself prints as the path of the object that holds the component.
    Ok("get Door LtDoor lamp");
    Ok("get Hall/Lamp SceneObject activeSelf");
    Ok("get Door Transform position");
    EXPECT_EQ(printed, (std::vector<std::string>{"Front", "Open", "3", "Hall/Lamp", "true", "[0, 1, 10]"}));
    // Two objects are named Lamp, but only one is active: the name still finds it.
    Ok("get Lamp LtLamp intensity");
    EXPECT_NE(Error("get Nobody LtDoor label").find("no object 'Nobody'"), std::string::npos);
    EXPECT_NE(Error("get Door LtDoor sped").find("LtDoor has no field 'sped'"), std::string::npos);
    // The key reference is empty in the scene file, so going through it must give an error that
    // names the field.
    EXPECT_NE(Error("get Door LtDoor key.name").find("LtDoor.key is not set"), std::string::npos);
    EXPECT_NE(Error("get @Nope Nope x").find("no component type 'Nope'"), std::string::npos);
}

TEST_F(ConsoleTest, SetCallAndExpect) {
    Ok("set Door LtDoor speed 4.5");
    // The write goes through the reference and lands on the lamp itself, which the later check on
    // Hall/Lamp confirms.
    Ok("set Door LtDoor lamp.intensity 9");
    Ok("set Door LtDoor key \"Hall\"");
    Ok("set Door LtDoor mode \"Broken\"");
    Ok("expect Door LtDoor speed == 4.5");
    Ok("expect Door LtDoor speed > 4");
    Ok("expect Hall/Lamp LtLamp intensity == 9");
    // A component reference compares with the object that holds it, named as in scene files.
    Ok("expect Door LtDoor lamp == \"Hall/Lamp\"");
    // Door exists but has no LtLamp, so the line fails for that reason and not as an unequal
    // value.
    EXPECT_NE(Error("expect Door LtDoor lamp == \"Door\"").find("has no LtLamp"), std::string::npos);
    Ok("expect Door LtDoor key == \"Hall\"");
    Ok("expect Door LtDoor mode == \"Broken\"");
    // Vectors compare with a small tolerance: 10.00001 is a different float from 10 and still
    // counts as equal.
    Ok("expect Door Transform position == [0, 1, 10.00001]");
    Ok("call Hall SceneObject SetActive false");
    Ok("expect Hall SceneObject activeSelf == false");
    Ok("call Door LtDoor Open");
    EXPECT_NE(Error("expect Door LtDoor speed < 1").find("expected Door LtDoor.speed < 1, but it is 4.5"),
              std::string::npos);
    // A value is checked against the field's type before it is stored, so speed keeps its 4.5.
    EXPECT_NE(Error("set Door LtDoor speed \"fast\"").find("expected a float"), std::string::npos);
    EXPECT_NE(Error("call Door LtDoor Open 3").find("takes no argument"), std::string::npos);
    EXPECT_NE(Error("call Door LtDoor Close").find("has no method 'Close'"), std::string::npos);
    // The right-hand side is read as the field's own type first, so a number against a text field
    // fails there.
    EXPECT_NE(Error("expect Door LtDoor label < 3").find("expected a string"), std::string::npos);
    // Equality works on whole vectors, but an order such as < is refused because vectors have
    // none.
    EXPECT_NE(Error("expect Door Transform position < [1, 2, 3]").find("compares numbers or text"),
              std::string::npos);
    // One coordinate of a vector holds to a bound.
    Ok("expect Door Transform position.z > 9.5");
    Ok("expect Door Transform position.y == 1");
    EXPECT_NE(Error("expect Door Transform position.w == 1").find("Transform.position has no coordinate 'w'"),
              std::string::npos);
}

TEST_F(ConsoleTest, PrefsPrintAndCompareByTheirKind) {
    // Three kinds of value are stored so that printing and comparing must each follow the kind of
    // the saved key.
    hw::PlayerPrefs::SetInt("Coins", 120);
    hw::PlayerPrefs::SetFloat("Volume", 0.5f);
    hw::PlayerPrefs::SetString("Name", "Ann");
    Ok("pref Coins");
    Ok("pref Volume");
    Ok("pref Name");
    Ok("pref Missing");
    EXPECT_EQ(printed, (std::vector<std::string>{"120", "0.5", "Ann", "absent"}));
    Ok("expect-pref Coins >= 100");
    Ok("expect-pref Name == \"Ann\"");
    // The bare word absent asks whether the key exists at all; the quoted "Ann" above is an
    // ordinary text value.
    Ok("expect-pref Missing == absent");
    Ok("expect-pref Coins != absent");
    EXPECT_NE(Error("expect-pref Coins == 5").find("expected the saved key 'Coins' == 5, but it is 120"),
              std::string::npos);
    // A missing key does not pass for zero, so a scenario can tell "never saved" from "saved as
    // 0".
    EXPECT_FALSE(Run("expect-pref Missing == 0").ok);
}

TEST_F(ConsoleTest, TeleportAndLookAt) {
    Ok("tp 0 0 5");
    EXPECT_EQ(world.Find("Player")->transform()->position(), (hw::Vector3{0, 0, 5}));
    // The player stands at (0, 0, 5) and the door at (5, 1, 5), so the way to it is straight along
    // x. The eye sits one unit up, level with the door, and so needs no tilt.
    world.Find("Door")->transform()->SetPosition({5, 1, 5});
    Ok("lookat Door");
    hw::Vector3 f = world.Find("Player")->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    EXPECT_NEAR(f.y, 0, 1e-4);  // the body stays upright
    hw::Vector3 eye = world.Find("Player/Eye")->transform()->forward();
    EXPECT_NEAR(eye.x, 1, 1e-4);
    EXPECT_NEAR(eye.y, 0, 1e-4);  // eye and door are at the same height
    EXPECT_NE(Error("lookat Ghost").find("no object 'Ghost'"), std::string::npos);
}

TEST_F(ConsoleTest, InputGoesToTheInstalledSinkAndKeyHolds) {
    RecordingSink sink;
    hw::SetConsoleInputSink(&sink);
    hw::Scenario s;
    std::vector<std::string> errors;
    // Only the key line takes time: 0.05 s at 60 frames a second holds E for 3 frames.
    ASSERT_TRUE(hw::Scenario::Parse("key E 0.05\nmouse 3 -2\nclick 1\ntap 10 20\n", "in.txt", s, errors));
    hw::ScenarioRunner runner(world, s, hwtest::kFrame, [](const std::string&) {});
    int frames = 0;
    while (runner.BeforeFrame()) {
        // While BeforeFrame returns true only "down E" has been recorded. The release and the
        // three lines after it all run in the last call, the one that returns false.
        EXPECT_EQ(sink.events.size(), 1u) << "the key is held while frames pass";
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // 0.05 s at 60 frames a second
    EXPECT_EQ(sink.events, (std::vector<std::string>{"down E", "up E", "mouse 3 -2", "click 1", "tap 10 20"}));
    // A scenario that runs out of lines without a quit ends with status 0.
    EXPECT_EQ(runner.status(), 0);
}

// A line naming a key, button or object the game does not have fails the run at
// that line, rather than doing nothing and letting the run pass.
TEST_F(ConsoleTest, ANameTheGameDoesNotHaveFailsItsLine) {
    // The real input layer is needed here, since it knows which keys and buttons exist; the
    // recording sink would accept nearly all of them.
    hw::ConsoleInput input;
    hw::SetConsoleInputSink(&input);
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"key NoSuchKey", "key: the input layer has no key 'NoSuchKey'"},
        {"keydown Widht", "keydown: the input layer has no key 'Widht'"},
        {"keyup Nope", "keyup: the input layer has no key 'Nope'"},
        {"click 7", "click: the input layer has no mouse button 7"},
        {"button 7 down", "button: the input layer has no mouse button 7"},
        {"get Ghost LtDoor label", "no object 'Ghost'"},
        {"call Door LtDoor Close", "Close"},
        {"expect Door LtNope label == 1", "LtNope"},
    };
    for (const auto& c : cases) {
        hw::Scenario s;
        std::vector<std::string> errors;
        // The bad line sits between a frame and "quit 0". If the runner carried on past it, the
        // status would be 0, so a status of 1 shows that it stopped there.
        ASSERT_TRUE(hw::Scenario::Parse(std::string("frames 1\n") + c.line + "\nquit 0\n", "bad.txt", s, errors))
            << c.line;
        hw::ScenarioRunner runner(world, s, hwtest::kFrame, [](const std::string&) {});
        while (runner.BeforeFrame()) Frames(1);
        EXPECT_EQ(runner.status(), 1) << c.line;
        EXPECT_EQ(runner.error().rfind("bad.txt:2: ", 0), 0u) << runner.error();
        EXPECT_NE(runner.error().find(c.error), std::string::npos) << runner.error();
    }
    // Known names pass with the same sink, so the failures above come from the names and not from
    // the commands.
    Ok("key E");
    Ok("click 1");
    // Without a renderer no picture can be written: the line says so and fails.
    EXPECT_NE(Error("screenshot shot.png").find("a headless run draws nothing"), std::string::npos);
}

TEST_F(ConsoleTest, ExpectFiniteNamesTheFirstObjectOutOfTheNumbers) {
    Ok("expect-finite");
    // Only the scale is infinite. The message still gives the door's position, which is finite, so
    // the check must look at more than positions.
    world.Find("Door")->transform()->SetLocalScale({1, std::numeric_limits<float>::infinity(), 1});
    EXPECT_NE(Error("expect-finite").find("but 'Door' is at [0, 1, 10]"), std::string::npos);
}

TEST_F(ConsoleTest, RunnerStopsAtTheFirstFailedLineNamingIt) {
    hw::Scenario s;
    std::vector<std::string> errors;
    ASSERT_TRUE(hw::Scenario::Parse("wait 0.1\nexpect Door LtDoor label == \"Back\"\nquit 0\n", "f.txt", s,
                                    errors));
    hw::ScenarioRunner runner(world, s, hwtest::kFrame, [](const std::string&) {});
    int frames = 0;
    while (runner.BeforeFrame()) {
        Frames(1);
        ++frames;
    }
    // 0.1 s at 60 frames a second is 6 frames, and the failing line adds none.
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(runner.status(), 1);
    EXPECT_EQ(runner.error().rfind("f.txt:2: expected Door LtDoor.label == \"Back\"", 0), 0u) << runner.error();
}

TEST_F(ConsoleTest, LoadSwitchesBeforeTheNextCommandAndLogIsSearchable) {
    Write("scenes/other.json", R"({"settings": {"name": "Other"}, "objects": [{"name": "Far"}]})");
    hw::Scenario s;
    std::vector<std::string> errors;
    // The lines depend on each other. Far exists only in the new scene, so get works only once
    // load has switched. The wait must end although the time scale is 0, so it does not run on
    // game time. The last line names an object that does not exist and would fail the run if quit
    // did not stop it first.
    ASSERT_TRUE(hw::Scenario::Parse("load scenes/other.json\nexpect-scene Other\nget Far SceneObject name\n"
                                    "expect-log the lamp hums\ntimescale 0\nwait 0.1\n"
                                    "quit 3\nget Never SceneObject name\n",
                                    "l.txt", s, errors));
    std::vector<std::string> out;
    hw::ScenarioRunner runner(world, s, hwtest::kFrame, [&](const std::string& l) { out.push_back(l); });
    // Logged before the first line runs, so the message is already there when expect-log searches
    // for it.
    hw::Debug::Log("the lamp hums");
    while (runner.BeforeFrame()) Frames(1);
    EXPECT_EQ(runner.error(), "");
    EXPECT_EQ(runner.status(), 3);
    EXPECT_EQ(out, (std::vector<std::string>{"Far"}));
    EXPECT_FLOAT_EQ(hw::Time::timeScale(), 0);
    // The scenario's time scale of 0 outlasts the run and is shared by the whole process, so it is
    // put back for later tests.
    hw::Time::SetTimeScale(1);
}

TEST_F(ConsoleTest, SoundsAreCountedForTheActiveSceneAlone) {
    hw::AudioLog::Clear();
    // 800 silent samples at 8000 Hz last 0.1 s; the test counts starts, so what the clip holds
    // does not matter.
    auto clip = hw::AudioClip::Create("beep", 1, 8000, std::vector<float>(800, 0.f));
    auto* source = world.Find("Manager")->AddComponent<hw::AudioSource>();
    source->PlayOneShot(clip);
    // The second sound starts with the listener at volume 0. It is still counted, but the listing
    // shows that it was heard at 0.
    hw::AudioListener::SetVolume(0);
    source->PlayOneShot(clip);
    hw::AudioListener::SetVolume(1);
    Ok("expect-sound beep == 2");
    // A star matches the rest of the name, so be* finds beep.
    Ok("expect-sound be* >= 2");
    // A clip that never played counts as 0 rather than failing as an unknown name.
    Ok("expect-sound boop == 0");
    EXPECT_NE(Error("expect-sound beep < 2").find("but it started 2"), std::string::npos);
    Ok("sounds");
    EXPECT_EQ(printed, (std::vector<std::string>{"beep (Manager)", "beep (Manager, heard at 0.000000)"}));

    Write("scenes/quiet.json", R"({"objects": [{"name": "Far"}]})");
    ASSERT_TRUE(world.GetSystem<hw::SceneSystem>()->LoadScene("scenes/quiet.json"));
    Frames(1);
    // The log was not cleared, so the count falls to 0 only because the two starts belong to the
    // scene that was left.
    Ok("expect-sound beep == 0");
}

// Stands in for the on-screen overlay, with a fixed frame time so the printed line can be compared
// exactly.
struct FakeOverlay : hw::ConsoleOverlay {
    bool shown = false;
    bool visible() const override { return shown; }
    // The comma stores the new state first and then returns true, so a request to hide also
    // reports success.
    bool SetVisible(bool v) override { return (shown = v), true; }
    std::string FrameTimes() const override { return "frame 16.67 ms"; }
};

TEST_F(ConsoleTest, OverlayShowsHidesAndPrintsItsFrameTimes) {
    // No overlay is installed yet: the command succeeds, prints nothing and changes nothing.
    Ok("overlay on");  // a run without a window carries on
    EXPECT_TRUE(printed.empty());
    EXPECT_NE(Error("overlay sideways").find("not on or off"), std::string::npos);

    FakeOverlay overlay;
    hw::SetConsoleOverlay(&overlay);
    Ok("overlay on");
    EXPECT_TRUE(overlay.shown);
    Ok("overlay");
    EXPECT_TRUE(overlay.shown) << "without a word it only reads";
    Ok("overlay off");
    EXPECT_FALSE(overlay.shown);
    // The console holds a pointer to a local object, which must be taken away before the test
    // returns.
    hw::SetConsoleOverlay(nullptr);
    // Each of the three commands prints the state it leaves behind, including the bare one that
    // only reads.
    EXPECT_EQ(printed, (std::vector<std::string>{"overlay on: frame 16.67 ms", "overlay on: frame 16.67 ms",
                                                 "overlay off: frame 16.67 ms"}));
}

}  // namespace
}  // namespace lt
