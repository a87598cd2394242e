/*
 * Passes a call of MyFunc on to whatever listeners are attached to otherFunc.
 */
#include "game/store/InteractionButton.h"

#include "platform/objects/TypeBuilder.h"

void InteractionButton::Bind(hw::TypeBuilder<InteractionButton>& b) {
    b.Field("otherFunc", &InteractionButton::otherFunc);
    b.Method("MyFunc", &InteractionButton::MyFunc);
}

void InteractionButton::MyFunc() { otherFunc.Invoke(); }
