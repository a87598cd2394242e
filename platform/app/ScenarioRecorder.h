#pragma once
// Writes what the player does as a scenario that --scenario plays back: every
// input event as the input system takes it (keys, mouse, buttons, touches,
// scroll, text), and every console command that changed the world (tp, lookat,
// call, set, load, timescale), each at the frame it happened, with `frames`
// between. Played from the same save, scene and seed, a headless replay steps
// the same frames with the same input and reaches the same end state.
//
// Frame 0 is the frame after Start(): call Start() where a scenario would begin
// (once the first scene is in). The file is written as the run goes and flushed
// at every frame with something in it, so a run that crashes still leaves what
// led up to the crash; Finish() adds the frames that ran after the last input.
// Only one recorder listens at a time; a second Start() takes over.

#include <cstdio>
#include <string>
#include <vector>

namespace hw {

struct InputEvent;
struct ScenarioLine;

class ScenarioRecorder {
public:
    ScenarioRecorder() = default;
    ~ScenarioRecorder();
    ScenarioRecorder(const ScenarioRecorder&) = delete;
    ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;

    // Opens `path` for writing and puts the comment lines of `header` first.
    // False with `error` when it cannot be written.
    bool Open(const std::string& path, const std::vector<std::string>& header, std::string& error);
    // Starts listening to the input queue and the console.
    void Start();
    // Writes the trailing frames and stops listening; also done by the destructor.
    void Finish();

    bool started() const { return listening_; }
    // Frames seen since Start().
    long frames() const { return frames_; }

    // The scenario line that replays one event, or empty for none.
    static std::string LineFor(const InputEvent& event);
    // A console command as a scenario line (words quoted where needed).
    static std::string LineFor(const ScenarioLine& line);

private:
    void OnFrame(const std::vector<InputEvent>& due);
    void OnCommand(const ScenarioLine& line);
    void Emit(const std::string& text);

    std::FILE* file_ = nullptr;
    bool listening_ = false;
    long frames_ = 0;   // input steps seen: the index of the step to come
    long written_ = 0;  // the frame the replay stands at after what was written
};

}  // namespace hw
