#pragma once
// The queue both the window layer and scripted sources (console, scenarios)
// feed. The input system drains it at the start of each frame, so events
// posted during a frame count in the next one. An event may be held back a
// number of frames (a scripted key press releases the frame after).

#include <functional>
#include <vector>

#include "platform/input/InputEvent.h"

namespace hw {

class InputQueue {
public:
    // Posting more than kMaxPending events without a frame drains drops the
    // excess with a warning.
    static void Post(InputEvent event, int afterFrames = 0);
    static void Clear();

    // Removes and returns the events due this frame, in posting order, and
    // brings the held-back ones a frame closer.
    static std::vector<InputEvent> TakeDue();

    // Sees every TakeDue's events (empty too: one call a frame) before they are
    // applied; the scenario recorder listens here. Empty to remove.
    using Observer = std::function<void(const std::vector<InputEvent>&)>;
    static void SetObserver(Observer observer);

    static constexpr size_t kMaxPending = 4096;
};

}  // namespace hw
