#include "game/player/InputHandler.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/store/GameManager.h"

void InputHandler::Bind(hw::TypeBuilder<InputHandler>& b) {
    b.Field("_radius", &InputHandler::_radius);
    b.Field("_mask", &InputHandler::_mask);
    b.Field("canClick", &InputHandler::canClick);
    b.Field("touchStartPos", &InputHandler::touchStartPos);
    b.Field("touchEndPos", &InputHandler::touchEndPos);
    b.Field("swipeThreshold", &InputHandler::swipeThreshold);
    b.Method("SetClickability", &InputHandler::SetClickability);
    b.Singleton<GameManager>();
}
