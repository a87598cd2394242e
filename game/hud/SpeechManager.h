#pragma once
// SpeechManager: the one speech panel. A line types itself out and closes after 8 s, or as
// soon as the player walks more than 6 units from the speaker. However a townsperson's line
// closes, they walk on.

#include <string>

#include "platform/objects/Component.h"

namespace hw {
class Text;
template <class T>
class TypeBuilder;
}  // namespace hw

class SpeechManager : public hw::Component {
public:
    static inline hw::Ref<SpeechManager> instance;

    hw::Ref<hw::SceneObject> Panel_Speech;
    hw::Ref<hw::Text> Text_Speaker;
    hw::Ref<hw::Text> Text_SpeechText;

private:
    hw::RoutineHandle lastRoutine;  // the typing routine
    hw::RoutineHandle hideSpeech;   // the closing routine
    float lastTimePressE = 0;
    float lastTimeCheckSpeaker = 0;
    hw::Ref<hw::SceneObject> LastSpeakerObject;

public:
    void Show_Speach(std::string speech, std::string speaker, hw::SceneObject* speakerObject);
    // Closes the line now (a panel opening over it, the line's time up).
    void Hide_Speach();

    void Awake() override;
    void Update() override;

    static void Bind(hw::TypeBuilder<SpeechManager>& b);

private:
    hw::Routine ShowText(std::string speech);
    hw::Routine HidetheSpeech();
};
