#pragma once
// Outline: the UI outline effect, four shadows at (±x, ±y) of effectDistance
// that ring the graphic. Tabs and tool buttons switch it on to mark a choice.

#include "platform/ui/Shadow.h"

namespace hw {

class Outline : public Shadow {
public:
    using Super = Shadow;

    std::vector<Vector2> Offsets() const override {
        Vector2 d = effectDistance;
        return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    }
};

}  // namespace hw
