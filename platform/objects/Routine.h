#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Door::Swing() {
//       co_await WaitForSeconds{0.5f};     // game time: stops while timeScale is 0
//       co_await WaitForSecondsRealtime{3};
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return open; }};
//   }
//   handle = StartRoutine(Swing());
//
// A routine resumes between frames (after Update), never in the frame it
// waited in. Its owner's object being deactivated or destroyed ends it; ending
// destroys the coroutine frame, so locals are cleaned up.
//
// g++ 12 destroys a temporary with a destructor twice when it is made inside a
// co_await expression. Lambdas that capture only `this`, pointers or numbers are
// fine inline; anything owning memory (a captured string or shared_ptr, a
// returned shared_ptr) goes in a named local first:
//       auto ready = WaitUntil{[name] { return Find(name); }};
//       co_await ready;

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/objects/Coroutine.h"

namespace hw {

// Anything a routine can wait on (tweens implement it).
class Waitable {
public:
    virtual ~Waitable() = default;
    virtual bool IsDone() const = 0;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // GameTime / RealTime deadline
    std::function<bool()> predicate;  // Until
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Returned by StartRoutine; 0 is "no routine". Stopping one that ended is harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::GameTime, detail::GameTimeNow() + seconds, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::RealTime, detail::RealTimeNow() + seconds, {}};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::NextFrame, 0, {}}; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {WaitKind::Until, 0, predicate};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto p = predicate;
        h.promise().wait = {WaitKind::Until, 0, [p] { return !p || !p(); }};
    }
    void await_resume() const noexcept {}
};

// Waits for a tween or anything else that says when it is done. An empty one is done.
struct WaitFor {
    explicit WaitFor(std::shared_ptr<const Waitable> t) : target(std::move(t)) {}
    std::shared_ptr<const Waitable> target;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        auto t = target;
        h.promise().wait = {WaitKind::Until, 0, [t] { return !t || t->IsDone(); }};
    }
    void await_resume() const noexcept {}
};

}  // namespace hw
