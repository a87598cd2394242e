/*
 * Turns one line of scenario text into an action on the world and a ConsoleResult. RunText parses,
 * Run picks a handler by command name, and the handler acts at once. Whatever takes time goes back
 * in the result: frames to let pass, a step to run after them, or a request to quit. Input,
 * screenshots and the overlay go through hooks that may be absent, and each command decides
 * whether that is a failure.
 */
#include "platform/console/Console.h"

#include <cmath>
#include <cstdlib>

#include "platform/console/ConsoleHooks.h"
#include "platform/console/ObjectQuery.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/scenes/SceneSystem.h"
#include "platform/time/Time.h"

namespace hw {
namespace {

ConsoleResult Fail(std::string error) {
    ConsoleResult r;
    r.ok = false;
    r.error = std::move(error);
    return r;
}

// Text that is not a number reads as 0.
float Num(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

}  // namespace

// A frame length of zero or less falls back to 1/60, because FramesFor divides by it.
Console::Console(World& world, double frameSeconds, Printer print)
    : world_(world), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60), print_(std::move(print)) {}

Console::~Console() = default;

// Rounds up so a wait is not cut short: at 1/60 second a frame, 0.11 seconds is 6.6 frames and
// gives 7. The small subtraction stops rounding noise from adding a frame, so 0.1 seconds stays 6.
int Console::FramesFor(double seconds) const {
    return static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
}

ConsoleResult Console::RunText(const std::string& text) {
    ScenarioLine line;
    std::string error;
    if (!Scenario::ParseLine(text, line, error)) return Fail(error);
    // A line that parses to no command does nothing and succeeds.
    if (line.command.empty()) return {};
    return Run(line);
}

// Input, preference and sound commands return straight from their handlers; the rest pass through
// r so the observer can be told about them. A name no branch knows ends in Flow, which reports it.
ConsoleResult Console::Run(const ScenarioLine& line) {
    const std::string& c = line.command;
    ConsoleResult r;
    if (c == "key" || c == "keydown" || c == "keyup" || c == "mouse" || c == "click" ||
        c == "tap" || c == "button" || c == "touch" || c == "scroll" || c == "type" ||
        c == "unfocus")
        return Input(line);
    if (c == "tp" || c == "lookat")
        r = Player(line);
    else if (c == "call" || c == "set" || c == "get" || c == "expect")
        r = Fields(line);
    else if (c == "pref" || c == "expect-pref")
        return Prefs(line);
    else if (c == "sounds" || c == "expect-sound")
        return Sounds(line);
    else
        r = Flow(line);
    bool changesWorld = c == "tp" || c == "lookat" || c == "call" || c == "set" || c == "load" ||
                        c == "timescale";
    // Told only after success, so a failed command is not reported as a change. Reading commands
    // such as get and expect are left out.
    if (r.ok && changesWorld && GetConsoleCommandObserver()) GetConsoleCommandObserver()(line);
    return r;
}

// Packs the line into one event for the sink. Arguments are read by position, so the line must
// already carry the fewest its command needs.
ConsoleResult Console::RawInput(const ScenarioLine& line, ConsoleInputSink& sink) {
    const std::string& c = line.command;
    const auto& a = line.args;
    ConsoleRawInput e;
    if (c == "mouse") {
        // Input sends mouse lines here only with more than two arguments, and a third without a
        // fourth is half a position.
        if (a.size() == 3) return Fail("mouse takes DX DY, or DX DY X Y");
        e.kind = ConsoleRawInput::Kind::Pointer;
        e.dx = Num(a[0]);
        e.dy = Num(a[1]);
        e.x = Num(a[2]);
        e.y = Num(a[3]);
        e.hasPosition = true;
    } else if (c == "button") {
        if (a[1] != "down" && a[1] != "up") return Fail("button: '" + a[1] + "' is not down or up");
        if (a.size() == 3) return Fail("button takes B down|up, or B down|up X Y");
        e.kind = ConsoleRawInput::Kind::Button;
        e.index = std::atoi(a[0].c_str());
        e.phase = a[1];
        if (a.size() == 4) {
            e.x = Num(a[2]);
            e.y = Num(a[3]);
            e.hasPosition = true;
        }
    } else if (c == "touch") {
        if (a[1] != "began" && a[1] != "moved" && a[1] != "ended" && a[1] != "canceled")
            return Fail("touch: '" + a[1] + "' is not began, moved, ended or canceled");
        e.kind = ConsoleRawInput::Kind::Touch;
        e.index = std::atoi(a[0].c_str());
        e.phase = a[1];
        e.x = Num(a[2]);
        e.y = Num(a[3]);
        e.hasPosition = true;
    } else if (c == "scroll") {
        e.kind = ConsoleRawInput::Kind::Scroll;
        e.dx = Num(a[0]);
        e.dy = Num(a[1]);
    } else if (c == "type") {
        e.kind = ConsoleRawInput::Kind::Text;
        e.text = a[0];
    } else {
        e.kind = ConsoleRawInput::Kind::FocusLost;
    }
    // A line that would do nothing fails, so a run never passes on input it did not give.
    if (!sink.Raw(e))
        return Fail(c == "button" ? "button: the input layer has no mouse button " + a[0]
                                  : c + ": the input layer cannot replay this");
    return {};
}

ConsoleResult Console::Input(const ScenarioLine& line) {
    const std::string& c = line.command;
    const auto& a = line.args;
    ConsoleInputSink* sink = GetConsoleInputSink();
    ConsoleResult r;
    // A key is held for at least one frame, so a hold of 0 seconds is still a press. At 1/60
    // second a frame, 0.5 seconds holds it for 30.
    if (c == "key") r.frames = std::max(1, a.size() > 1 ? FramesFor(std::atof(a[1].c_str())) : 1);
    // Without a sink the line still succeeds and keeps its frame count, so the scenario's timing
    // stays the same.
    if (!sink) {
        Debug::LogWarning(c + ": no input layer is connected; ignored");
        return r;
    }
    // The two-argument mouse form goes on to MouseMove below; the longer one carries a pointer
    // position and needs a raw event.
    if (c == "button" || c == "touch" || c == "scroll" || c == "type" || c == "unfocus" ||
        (c == "mouse" && a.size() > 2))
        return RawInput(line, *sink);
    const auto noKey = [&] { return Fail(c + ": the input layer has no key '" + a[0] + "'"); };
    if (c == "key") {
        if (!sink->KeyDown(a[0])) return noKey();
        std::string name = a[0];
        // The release runs after this call has returned, so the key name is copied, and the sink
        // is looked up again in case it has changed or gone by then.
        r.after = [name] {
            if (ConsoleInputSink* s = GetConsoleInputSink()) s->KeyUp(name);
        };
    } else if (c == "keydown") {
        if (!sink->KeyDown(a[0])) return noKey();
    } else if (c == "keyup") {
        if (!sink->KeyUp(a[0])) return noKey();
    } else if (c == "mouse") {
        sink->MouseMove(Num(a[0]), Num(a[1]));
    } else if (c == "click") {
        const std::string button = a.empty() ? "0" : a[0];
        if (!sink->Click(std::atoi(button.c_str())))
            return Fail("click: the input layer has no mouse button " + button);
    } else {
        sink->Tap(Num(a[0]), Num(a[1]));
    }
    return r;
}

ConsoleResult Console::Flow(const ScenarioLine& line) {
    const std::string& c = line.command;
    const auto& a = line.args;
    ConsoleResult r;
    if (c == "wait") {
        // Nothing sleeps here; the wait is only a frame count in the result.
        r.frames = FramesFor(std::atof(a[0].c_str()));
    } else if (c == "frames") {
        r.frames = std::atoi(a[0].c_str());
    } else if (c == "timescale") {
        Time::SetTimeScale(Num(a[0]));
    } else if (c == "quit") {
        // Only asks to stop, with status 0 unless one is given.
        r.quit = true;
        r.status = a.empty() ? 0 : std::atoi(a[0].c_str());
    } else if (c == "expect-log") {
        if (!log_.Contains(a[0])) return Fail("expected the log to contain \"" + a[0] + "\"");
    } else if (c == "expect-finite") {
        // A NaN or infinity anywhere (a damaged save read into a place, say) spreads
        // through the world: every object's place, turn and size must be numbers.
        for (const auto& object : world_.AllObjects()) {
            // Objects on their way out are skipped, so their values cannot fail the check.
            if (!object || object->isDestroying()) continue;
            const Transform* t = object->transform();
            const Vector3 p = t->position(), s = t->lossyScale();
            const Quaternion q = t->rotation();
            // Ten values are tested, but the message prints only position and scale. If both look
            // normal there, the rotation is what failed.
            const float all[] = {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w};
            for (float v : all)
                if (!std::isfinite(v))
                    return Fail("expected every transform to be finite, but '" + ObjectQuery::PathOf(*object) +
                                "' is at " + ObjectQuery(world_).Format(Value(p), {}) + ", scaled " +
                                ObjectQuery(world_).Format(Value(s), {}));
        }
    } else if (c == "screenshot") {
        ConsoleScreenshotter* shooter = GetConsoleScreenshotter();
        std::string error;
        // A run that promised a picture and wrote none must not pass.
        if (!shooter)
            return Fail("screenshot " + a[0] +
                        ": a headless run draws nothing, so no picture is written (play the scenario in a "
                        "window; SDL_VIDEODRIVER=offscreen needs no display)");
        if (!shooter->Capture(a[0], error)) return Fail("screenshot " + a[0] + ": " + error);
    } else if (c == "overlay") {
        return Overlay(line);
    } else if (c == "load" || c == "expect-scene") {
        SceneSystem* scenes = world_.GetSystem<SceneSystem>();
        if (!scenes) return Fail(c + ": this world has no scene system");
        if (c == "load") {
            if (!scenes->LoadScene(a[0])) return Fail("load: scene '" + a[0] + "' was not loaded (see the log)");
            r.frames = 1;  // the switch happens at the end of the next frame
        } else {
            const Scene& s = scenes->activeScene();
            // Either the scene's name or its path will do; the scene fails only when both differ.
            if (s.name != a[0] && s.path != a[0])
                return Fail("expected the active scene to be '" + a[0] + "', it is '" + s.name + "'");
        }
    } else {
        return Fail("unknown command '" + c + "'");
    }
    return r;
}

ConsoleResult Console::Overlay(const ScenarioLine& line) {
    const auto& a = line.args;
    // Checked before looking for the overlay, so a misspelt word fails in runs without a window
    // too.
    if (!a.empty() && a[0] != "on" && a[0] != "off") return Fail("overlay: '" + a[0] + "' is not on or off");
    ConsoleOverlay* overlay = GetConsoleOverlay();
    // Unlike a screenshot, a missing overlay is no failure: it leaves nothing behind that a later
    // step could rely on.
    if (!overlay) {
        Debug::Log("overlay: no window in this run; skipped");
        return {};
    }
    // Without an argument the visibility stays as it is and only the report below is printed.
    if (!a.empty() && !overlay->SetVisible(a[0] == "on")) return Fail("overlay: the developer overlay could not start");
    print_("overlay " + std::string(overlay->visible() ? "on" : "off") + ": " + overlay->FrameTimes());
    return {};
}

}  // namespace hw
