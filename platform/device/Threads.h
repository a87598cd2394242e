#pragma once
// Whether this build may start threads. A browser page runs without shared
// memory, so the web build has none: work that natively runs on a thread of
// its own runs inline there, at the point it would have started.

namespace hw {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

}  // namespace hw
