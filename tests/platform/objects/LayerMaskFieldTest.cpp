/*
 * Checks that a layer mask field takes a whole number of bits or a list of known layer names, and
 * refuses a bare name, an unknown name or a number too wide for 32 bits.
 */
#include <gtest/gtest.h>

#include "platform/objects/FieldTraits.h"

namespace {

TEST(LayerMaskField, BitsOrNamesAndNothingElse) {
    struct Row {
        hw::Value in;
        bool accepted;
        std::uint32_t bits;
    };
    const Row rows[] = {
        {5, true, 5u},
        {-1, true, 0xFFFFFFFFu},
        {hw::ValueList{"Default", "Water"}, true, (1u << 0) | (1u << 4)},
        {hw::ValueList{"Default", "NoSuchLayer"}, false, 0},
        {"Default", false, 0},
        {std::int64_t{1} << 40, false, 0},
    };
    for (const Row& r : rows) {
        hw::LayerMask m;
        EXPECT_EQ(hw::FieldTraits<hw::LayerMask>::FromValue(r.in, m), r.accepted) << r.in.ToString();
        if (r.accepted) {
            EXPECT_EQ(m.value, r.bits) << r.in.ToString();
        }
    }
}

}  // namespace
