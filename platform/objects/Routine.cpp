/*
 * Ends coroutine frames that a Routine still owns, and reads the two clocks that timed waits add
 * their seconds to.
 */
#include "platform/objects/Routine.h"

#include <exception>

#include "platform/log/Debug.h"
#include "platform/time/Time.h"

namespace hw {

void Routine::promise_type::unhandled_exception() noexcept {
    Debug::LogError("A timed routine threw; the game does not use exceptions");
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // Overwriting the handle alone would leak the frame held so far.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Leaves one owner, so the frame is destroyed once.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
double GameTimeNow() {
    return Time::timeAsDouble();
}
double RealTimeNow() {
    return Time::unscaledTimeAsDouble();
}
}  // namespace detail

}  // namespace hw
