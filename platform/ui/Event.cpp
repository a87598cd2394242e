/*
 * Holds the one shared event that readers see and SetCurrent changes in place.
 */
#include "platform/ui/Event.h"

namespace hw {

namespace {
Event& Current() {
    static Event e;
    return e;
}
}  // namespace

const Event& Event::current() { return Current(); }
void Event::SetCurrent(EventType type) { Current().type = type; }

}  // namespace hw
