#pragma once
// The immediate-mode GUI's current event. The GUI pass runs once a frame as
// a Repaint; outside the pass the type reads Ignore.

namespace hw {

enum class EventType { Repaint, Layout, MouseDown, MouseUp, MouseDrag, KeyDown, KeyUp, ScrollWheel, Used, Ignore };

class Event {
public:
    EventType type = EventType::Ignore;

    static const Event& current();
    static void SetCurrent(EventType type);
};

}  // namespace hw
