// Composed keys are plain concatenations with decimal numbers: a wrong separator or
// padding would silently lose every saved task and placed piece.

#include <gtest/gtest.h>

#include <string>

#include "game/core/SaveKeys.h"

namespace {

namespace keys = game::SaveKeys;

TEST(SaveKeys, ComposedKeysConcatenateWithoutSeparators) {
    struct Case {
        std::string key;
        const char* expected;
    };
    const Case cases[] = {
        {keys::TaskDone(12), "Task12"},
        {keys::TaskAssigned(12), "TaskAssigned12"},
        {keys::TaskAmount(7), "Task_Amount7"},
        {keys::TaskAmount(0), "Task_Amount0"},
        {keys::Storage("Chair"), "Chair"},
        {keys::PlacedCount("Chair"), "Chair_Count"},
        {keys::Placed("Chair", 3, keys::PosX), "Chair3_PosX"},
        {keys::Placed("Chair", 10, keys::ScaleZ), "Chair10_ScaleZ"},
        {keys::Placed("Chair", 0, keys::Health), "Chair0_Health"},
        {keys::Collected("bag_07"), "bag_07"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
    std::string slot;
    for (const char* suffix : keys::PlacedSuffixes) slot += suffix;
    EXPECT_EQ(slot, "_PosX_PosY_PosZ_RotX_RotY_RotZ_ScaleX_ScaleY_ScaleZ");
}

}  // namespace
