#include "game/hud/Message.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

void Message::Bind(hw::TypeBuilder<Message>& b) {
    b.Field("Info", &Message::Info).Required();
    b.Field("StayTime", &Message::StayTime);
}
