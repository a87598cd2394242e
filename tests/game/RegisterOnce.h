#pragma once
// The engine's and the game's types, registered once per test binary: fixtures
// that build components by name call this from their SetUp.

#include "platform/app/PlatformTypes.h"

#include "game/GameTypes.h"

namespace hwtest {

inline void RegisterAllTypesOnce() {
    static const bool registered = [] {
        hw::RegisterPlatformTypes();
        game::RegisterGameTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace hwtest
