// The scenario recorder: each input event becomes a line that posts the same event
// again, and lines land at the frames their events came in.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/app/ScenarioRecorder.h"
#include "platform/console/Console.h"
#include "platform/console/ConsoleHooks.h"
#include "platform/input/ConsoleInput.h"
#include "platform/input/InputQueue.h"
#include "platform/objects/World.h"
#include "tests/helpers/TempDir.h"

namespace hw {
namespace {

InputEvent Event(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}

// Each event goes out as text and comes back through the console, so a field LineFor dropped or
// rounded shows up as a mismatch.
TEST(ScenarioRecorder, EveryEventBecomesALineThatPostsTheSameEventAgain) {
    std::vector<InputEvent> events;
    auto add = [&](InputEvent e) { events.push_back(std::move(e)); };
    InputEvent e = Event(InputEventType::KeyDown);
    e.key = KeyCode::LeftShift;
    add(e);
    // Only the type changes, so the key stays LeftShift and the release is checked with the same
    // key as the press.
    e.type = InputEventType::KeyUp;
    add(e);
    e = Event(InputEventType::MouseMove);
    // The small value catches printing with fixed decimals: with six places, -3.25e-7 would come
    // back as zero.
    e.delta = {0.1f, -3.25e-7f};
    add(e);
    // The delta stays set from the step before, so this move carries both a delta and a position.
    // One third has no finite decimal form, which tests how many digits are written.
    e.position = {640.5f, 1.0f / 3};
    e.hasPosition = true;
    add(e);
    e = Event(InputEventType::MouseButtonDown);
    e.button = 2;
    add(e);
    e.type = InputEventType::MouseButtonUp;
    e.position = {10, 20};
    e.hasPosition = true;
    add(e);
    e = Event(InputEventType::Scroll);
    e.delta = {0, -2};
    add(e);
    for (auto type : {InputEventType::TouchDown, InputEventType::TouchMove, InputEventType::TouchUp,
                      InputEventType::TouchCancel}) {
        e = Event(type);
        e.fingerId = 3;
        e.position = {99.75f, 1e-3f};
        e.hasPosition = true;
        add(e);
    }
    e = Event(InputEventType::Text);
    // Quotes, a backslash, a line break and the # that opens a comment line must all survive being
    // written on a single line.
    e.text = "a \"quoted\" # word\\ \n";
    add(e);
    add(Event(InputEventType::FocusLost));

    World world;
    ConsoleInput input;
    SetConsoleInputSink(&input);
    Console console(world, 1.0 / 60, [](const std::string&) {});
    // The queue is shared by the whole process, so leftovers from another test would break the
    // count of exactly one posted event below.
    InputQueue::Clear();
    for (const InputEvent& original : events) {
        std::string line = ScenarioRecorder::LineFor(original);
        ASSERT_FALSE(line.empty());
        ConsoleResult r = console.RunText(line);
        ASSERT_TRUE(r.ok) << line << ": " << r.error;
        std::vector<InputEvent> posted = InputQueue::TakeDue();
        ASSERT_EQ(posted.size(), 1u) << line;
        const InputEvent& p = posted[0];
        EXPECT_EQ(p.type, original.type) << line;
        EXPECT_EQ(p.key, original.key) << line;
        EXPECT_EQ(p.button, original.button) << line;
        EXPECT_EQ(p.fingerId, original.fingerId) << line;
        EXPECT_EQ(p.hasPosition, original.hasPosition) << line;
        if (original.hasPosition) {
            // The comparison is exact on purpose: the printed number must read back as the very
            // same float.
            EXPECT_EQ(p.position.x, original.position.x) << line;
            EXPECT_EQ(p.position.y, original.position.y) << line;
        }
        if (original.type == InputEventType::MouseMove || original.type == InputEventType::Scroll) {
            EXPECT_EQ(p.delta.x, original.delta.x) << line;
            EXPECT_EQ(p.delta.y, original.delta.y) << line;
        }
        EXPECT_EQ(p.text, original.text) << line;
    }
    SetConsoleInputSink(nullptr);
}

TEST(ScenarioRecorder, LinesLandAtTheFramesTheirEventsCameInAndTheRunsLengthIsKept) {
    testing::TempDir dir;
    std::string path = dir.File("rec.txt");
    // The inner block ends the recorder's life before the file is read back.
    InputQueue::Clear();
    {
        ScenarioRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, {"a header"}, error)) << error;
        recorder.Start();
        // Each TakeDue counts as one frame for the recorder, so the test drives time by calling
        // it: 1 + 1 + 3 = 5 frames.
        InputQueue::TakeDue();  // frame 0: nothing
        InputEvent down = Event(InputEventType::KeyDown);
        down.key = KeyCode::E;
        InputQueue::Post(down);
        InputQueue::TakeDue();  // frame 1: E goes down
        ScenarioLine tp{0, "tp", {"1", "2.5", "-3"}};
        // The path gains quotes in the file because it holds a space, while the last argument
        // already has its own and is written unchanged.
        ScenarioLine call{0, "call", {"Canvas/Panel One", "GameCanvas", "Click", "\"a b\""}};
        // The observer is called directly, standing in for a console that runs a command. Two
        // frames have passed and one is already written, so another "frames 1" comes before tp.
        GetConsoleCommandObserver()(tp);  // before frame 2
        GetConsoleCommandObserver()(call);
        // Nothing happens in these frames, yet Finish must still write them as "frames 3", or the
        // replay would end early.
        for (int i = 0; i < 3; ++i) InputQueue::TakeDue();
        recorder.Finish();
        EXPECT_EQ(recorder.frames(), 5);
        EXPECT_FALSE(GetConsoleCommandObserver());
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "# a header\nframes 1\nkeydown E\nframes 1\ntp 1 2.5 -3\n"
              "call \"Canvas/Panel One\" GameCanvas Click \"a b\"\nframes 3\n");
    Scenario parsed;
    std::vector<std::string> errors;
    // The message is built only when the check fails, so front() is not called on an empty list
    // after a good parse.
    EXPECT_TRUE(Scenario::Parse(text.str(), path, parsed, errors)) << errors.front();
}

TEST(ScenarioRecorder, AFileThatCannotBeWrittenIsRefusedWithItsName) {
    ScenarioRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open("/nonexistent-folder/rec.txt", {}, error));
    EXPECT_NE(error.find("/nonexistent-folder/rec.txt"), std::string::npos);
}

}  // namespace
}  // namespace hw
