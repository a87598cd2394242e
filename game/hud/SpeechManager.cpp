#include "game/hud/SpeechManager.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

#include "game/core/AdvancedGameManager.h"
#include "game/player/HeroPlayerScript.h"

void SpeechManager::Bind(hw::TypeBuilder<SpeechManager>& b) {
    b.Field("Panel_Speech", &SpeechManager::Panel_Speech).Required();
    b.Field("Text_Speaker", &SpeechManager::Text_Speaker).Required();
    b.Field("Text_SpeechText", &SpeechManager::Text_SpeechText).Required();
    // lastRoutine (hw::RoutineHandle) is run-time state with no scene form.
    // hideSpeech (hw::RoutineHandle) is run-time state with no scene form.
    b.Field("lastTimePressE", &SpeechManager::lastTimePressE);
    b.Field("lastTimeCheckSpeaker", &SpeechManager::lastTimeCheckSpeaker);
    b.Field("LastSpeakerObject", &SpeechManager::LastSpeakerObject);
    b.Singleton<Hestrel::HeroPlayerScript>();
    b.Singleton<Hestrel::AdvancedGameManager>();
}
