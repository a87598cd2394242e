/*
 * Turns input events and console commands into scenario lines and keeps the frame count between
 * them. Start() hooks two observers, one on the input queue and one on the console; both lead
 * through LineFor to Emit, which writes the file. Two counters carry the timing: `frames_` is how
 * far the run has come and `written_` how far a replay of the file would have come. Their
 * difference is written as a `frames` line just before the next line that needs it. Open() should
 * come before Start(), since without a file the lines are dropped.
 */
#include "platform/app/ScenarioRecorder.h"

#include <cerrno>
#include <cstring>

#include "platform/console/ConsoleHooks.h"
#include "platform/console/Scenario.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/input/KeyCode.h"

namespace hw {
namespace {

// Nine significant digits bring every float back exactly.
std::string Num(float v) {
    // The longest result, such as -1.17549435e-38, takes 15 characters, so 32 is ample.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// Leaves a simple word bare and quotes one that is empty, starts with '[' or '{', or holds a
// space, control character, quote, '#' or backslash. For example, say "hi" becomes "say \"hi\"".
// Reading the bytes as unsigned keeps those of UTF-8 letters above the space, so they pass through
// unchanged.
std::string Quoted(const std::string& word) {
    bool plain = !word.empty() && word[0] != '[' && word[0] != '{';
    for (unsigned char c : word)
        if (c <= ' ' || c == '"' || c == '#' || c == '\\') plain = false;
    if (plain) return word;
    std::string out = "\"";
    for (unsigned char c : word) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            // The escape is six characters and a terminator, so it fits in eight bytes.
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* TouchPhase(InputEventType type) {
    switch (type) {
        case InputEventType::TouchDown: return "began";
        case InputEventType::TouchMove: return "moved";
        case InputEventType::TouchUp: return "ended";
        default: return "canceled";
    }
}

}  // namespace

// Finish() has to run first: it writes the trailing frames and removes the observers, which hold a
// pointer to this object.
ScenarioRecorder::~ScenarioRecorder() {
    Finish();
    if (file_) std::fclose(file_);
}

bool ScenarioRecorder::Open(const std::string& path, const std::vector<std::string>& header,
                            std::string& error) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording '" + path + "': " + std::strerror(errno);
        return false;
    }
    for (const std::string& line : header) std::fprintf(file_, "# %s\n", line.c_str());
    std::fflush(file_);
    return true;
}

// Both counters go back to zero, so frames are counted from here. The observers capture `this`, so
// the recorder must stay in place until Finish().
void ScenarioRecorder::Start() {
    frames_ = written_ = 0;
    listening_ = true;
    InputQueue::SetObserver([this](const std::vector<InputEvent>& due) { OnFrame(due); });
    SetConsoleCommandObserver([this](const ScenarioLine& line) { OnCommand(line); });
}

void ScenarioRecorder::Finish() {
    // Makes a second call harmless, and keeps a recorder that never started from clearing another
    // one's observers.
    if (!listening_) return;
    listening_ = false;
    InputQueue::SetObserver({});
    SetConsoleCommandObserver({});
    if (file_ && frames_ > written_) std::fprintf(file_, "frames %ld\n", frames_ - written_);
    if (file_) std::fflush(file_);
    written_ = frames_;
}

// Events are written before the count goes up, so they belong to the frame about to be stepped.
// After five steps, a key press is preceded by frames adding up to 5.
void ScenarioRecorder::OnFrame(const std::vector<InputEvent>& due) {
    for (const InputEvent& e : due) {
        std::string line = LineFor(e);
        if (!line.empty()) Emit(line);
    }
    ++frames_;
}

void ScenarioRecorder::OnCommand(const ScenarioLine& line) {
    Emit(LineFor(line));
    // A load takes the frame of the switch before the replay reads on.
    if (line.command == "load") ++written_;
}

// Brings the replay up to the present frame before the line. With 12 steps seen and 9 written it
// puts "frames 3" first. After a load `written_` may be one ahead of `frames_`, and then no
// `frames` line is written.
void ScenarioRecorder::Emit(const std::string& text) {
    if (!file_) return;
    if (frames_ > written_) {
        std::fprintf(file_, "frames %ld\n", frames_ - written_);
        written_ = frames_;
    }
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
}

// An empty result makes OnFrame skip the event. Mouse moves and buttons carry a position only if
// the event has one, while touch lines always include it.
std::string ScenarioRecorder::LineFor(const InputEvent& e) {
    // Appended piece by piece: g++ 12's optimiser misreads a chain of + on temporaries here.
    std::string at;
    if (e.hasPosition) {
        at += ' ';
        at += Num(e.position.x);
        at += ' ';
        at += Num(e.position.y);
    }
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            if (e.key == KeyCode::None) return "";
            return std::string(e.type == InputEventType::KeyDown ? "keydown " : "keyup ") +
                   std::string(KeyCodeName(e.key));
        case InputEventType::MouseMove:
            return "mouse " + Num(e.delta.x) + " " + Num(e.delta.y) + at;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            if (MouseButtonKey(e.button) == KeyCode::None) return "";
            return "button " + std::to_string(e.button) +
                   (e.type == InputEventType::MouseButtonDown ? " down" : " up") + at;
        case InputEventType::Scroll: return "scroll " + Num(e.delta.x) + " " + Num(e.delta.y);
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            // A touch line identifies its finger by number, so an event with a negative one is
            // left out.
            if (e.fingerId < 0) return "";
            return "touch " + std::to_string(e.fingerId) + " " + TouchPhase(e.type) + " " +
                   Num(e.position.x) + " " + Num(e.position.y);
        case InputEventType::Text: return e.text.empty() ? "" : "type " + Quoted(e.text);
        case InputEventType::FocusLost: return "unfocus";
    }
    return "";
}

// Arguments of tp and timescale go out as they are; other words pass through Quoted. A set with
// the arguments Front Door, Lock, open, true becomes: set "Front Door" Lock open true.
std::string ScenarioRecorder::LineFor(const ScenarioLine& line) {
    std::string out = line.command;
    bool numbers = line.command == "tp" || line.command == "timescale";
    for (size_t i = 0; i < line.args.size(); ++i) {
        // The fourth word of call and set is already JSON.
        bool raw = numbers || i == 3;
        out += ' ';
        out += raw ? line.args[i] : Quoted(line.args[i]);
    }
    return out;
}

}  // namespace hw
