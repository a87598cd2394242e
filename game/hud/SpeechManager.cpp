#include "game/hud/SpeechManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/input/Keyboard.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include "game/core/AdvancedGameManager.h"
#include "game/player/HeroPlayerScript.h"
#include "game/world/CivilianController.h"

namespace {

constexpr float kStaySeconds = 8;
constexpr float kCheckEvery = 0.5f;
constexpr float kWalkAwayDistance = 6;
constexpr float kPerTextUnit = 0.02f;

// Bytes of the UTF-8 sequence starting at `lead`; stray bytes count as one, so
// broken text still types out whole.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void SpeechManager::Awake() { instance = this; }

void SpeechManager::Show_Speach(std::string speech, std::string speaker,
                                hw::SceneObject* speakerObject) {
    // Someone else cut in: the one who was speaking is done.
    if (LastSpeakerObject && LastSpeakerObject.Get() != speakerObject) Hide_Speach();
    LastSpeakerObject = speakerObject;
    if (Text_Speaker) Text_Speaker->text = std::move(speaker);
    if (Text_SpeechText) Text_SpeechText->text.clear();
    if (lastRoutine) StopRoutine(lastRoutine);
    lastRoutine = StartRoutine(ShowText(std::move(speech)));
    if (Panel_Speech) Panel_Speech->SetActive(true);
    if (hideSpeech) StopRoutine(hideSpeech);
    hideSpeech = StartRoutine(HidetheSpeech());
    lastTimePressE = hw::Time::time();
}

hw::Routine SpeechManager::ShowText(std::string speech) {
    // Characters fall due on a fixed schedule from the start, so the pace holds at any
    // frame rate: a long frame shows every character that fell due in it. A 16-bit
    // unit takes one step; a character beyond them (two units) shows whole after two.
    double due = hw::Time::timeAsDouble();
    std::size_t at = 0;
    while (at < speech.size()) {
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(speech[at])), speech.size() - at);
        due += (length == 4 ? 2 : 1) * static_cast<double>(kPerTextUnit);
        const double now = hw::Time::timeAsDouble();
        if (now < due) co_await hw::WaitForSeconds{static_cast<float>(due - now)};
        if (Text_SpeechText) Text_SpeechText->text.append(speech, at, length);
        at += length;
    }
}

hw::Routine SpeechManager::HidetheSpeech() {
    co_await hw::WaitForSeconds{kStaySeconds};
    Hide_Speach();
}

void SpeechManager::Hide_Speach() {
    if (lastRoutine) StopRoutine(lastRoutine);
    lastRoutine = {};
    if (hideSpeech) StopRoutine(hideSpeech);
    hideSpeech = {};
    if (Panel_Speech) Panel_Speech->SetActive(false);
    // A townsperson halts for a line; left standing, they would stay put until evening.
    hw::SceneObject* speaker = LastSpeakerObject.Get();
    LastSpeakerObject = nullptr;
    if (!speaker || !speaker->activeInHierarchy()) return;
    if (auto* civilian = speaker->GetComponent<Hestrel::CivilianController>()) civilian->GoSomewhere();
}

void SpeechManager::Update() {
    const float now = hw::Time::time();
    // Releasing the interact key on a real keyboard restarts the closing timer.
    if (auto* state = Hestrel::AdvancedGameManager::Instance.Get();
        state && hw::Keyboard::GetKeyUp(state->InteractingKey))
        lastTimePressE = now;
    hw::SceneObject* panel = Panel_Speech.Get();
    if (!panel) return;
    if (panel->activeSelf() && now - lastTimePressE > kStaySeconds) {
        Hide_Speach();
        return;
    }

    if (now - lastTimeCheckSpeaker <= kCheckEvery) return;
    hw::SceneObject* speaker = LastSpeakerObject.Get();
    if (!panel->activeSelf() || !speaker) return;
    lastTimeCheckSpeaker = now;
    auto* hero = Hestrel::HeroPlayerScript::Instance.Get();
    if (!hero) return;
    const float distance = hw::Vector3::Distance(hero->transform()->position(),
                                                 speaker->transform()->position());
    if (distance <= kWalkAwayDistance) return;
    Hide_Speach();
}

void SpeechManager::Bind(hw::TypeBuilder<SpeechManager>& b) {
    b.Field("Panel_Speech", &SpeechManager::Panel_Speech).Required();
    b.Field("Text_Speaker", &SpeechManager::Text_Speaker).Required();
    b.Field("Text_SpeechText", &SpeechManager::Text_SpeechText).Required();
    // lastRoutine (hw::RoutineHandle) is run-time state with no scene form.
    // hideSpeech (hw::RoutineHandle) is run-time state with no scene form.
    b.Field("lastTimePressE", &SpeechManager::lastTimePressE);
    b.Field("lastTimeCheckSpeaker", &SpeechManager::lastTimeCheckSpeaker);
    b.Field("LastSpeakerObject", &SpeechManager::LastSpeakerObject);
    b.Method("Hide_Speach", &SpeechManager::Hide_Speach);
    b.Singleton<Hestrel::HeroPlayerScript>();
    b.Singleton<Hestrel::AdvancedGameManager>();
}
