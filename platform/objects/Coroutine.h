#pragma once
// The coroutine types the routines are built on. The web build's standard
// library (Emscripten 3.1.6's libc++) has them only in its experimental
// header, one namespace down; its clang accepts that with a deprecation
// warning at every coroutine, which is no fault of ours.

#if __has_include(<coroutine>)
#include <coroutine>
namespace hw::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace hw::coro
#else
#include <experimental/coroutine>
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace hw::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace hw::coro
#endif
