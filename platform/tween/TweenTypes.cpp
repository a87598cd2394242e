/*
 * Registers the tween enums by name, then the TweenAnimation component, in one call.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/tween/TweenAnimation.h"

namespace hw {

void RegisterTweenTypes() {
    RegisterEnum<Ease>("Ease", {"Linear",     "InSine",    "OutSine",    "InOutSine",
                                "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
                                "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",
                                "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
                                "InExpo",     "OutExpo",   "InOutExpo",  "InCirc",
                                "OutCirc",    "InOutCirc", "InBack",     "OutBack",
                                "InOutBack",  "InElastic", "OutElastic", "InOutElastic",
                                "InBounce",   "OutBounce", "InOutBounce"});
    RegisterEnum<LoopType>("LoopType", {"Restart", "Yoyo"});
    // Only names are passed, so their position is what ties them to the enumerators. They follow
    // the declaration, from Move to Color, and a new type must go in the same place in both lists.
    RegisterEnum<TweenAnimationType>(
        "TweenAnimationType", {"Move", "LocalMove", "Rotate", "LocalRotate", "Scale", "AnchorPos", "Fade", "Color"});
    TypeRegistry::Get<TweenAnimation>();
}

}  // namespace hw
