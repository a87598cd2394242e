#pragma once
// Where a banner sits on the screen: centred along an edge, or in a corner.

namespace hw {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace hw
