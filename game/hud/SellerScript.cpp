#include "game/hud/SellerScript.h"

#include "platform/reflect/TypeBuilder.h"

#include "game/hud/GameCanvas.h"
#include "game/hud/SpeechManager.h"
#include "game/player/HeroPlayerScript.h"

void SellerScript::Bind(hw::TypeBuilder<SellerScript>& b) {
    b.Field("Name", &SellerScript::Name);
    b.Field("MeetingConversations", &SellerScript::MeetingConversations);
    b.Field("MeetingConversationIndex", &SellerScript::MeetingConversationIndex);
    b.Field("isRotating", &SellerScript::isRotating);
    b.Field("rotationTime", &SellerScript::rotationTime);
    b.Field("startRotation", &SellerScript::startRotation);
    b.Field("targetRotation", &SellerScript::targetRotation);
    b.Method("Talk", &SellerScript::Talk);
    b.Method("Leave", &SellerScript::Leave);
    b.Singleton<Hestrel::HeroPlayerScript>();
    b.Singleton<Hestrel::GameCanvas>();
    b.Singleton<SpeechManager>();
}
