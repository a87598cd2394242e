#pragma once
// A house ad's look: what it advertises and in which colours.

#include <string>

#include "platform/math/Color.h"

namespace hw {

struct HouseAd {
    std::string title;
    std::string line;
    Color background;
    Color accent;
};

}  // namespace hw
