/*
 * Drives a conversation that moves on one step per Talk and ends in the shop. A saved flag decides
 * the branch: while it is 0, Talk shows the introduction line at MeetingConversationIndex, and
 * once it is set, Talk opens the shop panel on the canvas. Talk also sets up a turn towards the
 * hero, which Update then plays out over the following frames.
 */
#include "game/hud/SellerScript.h"

#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

#include "game/core/SaveKeys.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/SpeechManager.h"
#include "game/player/HeroPlayerScript.h"

namespace {

void OpenShop() {
    if (auto* canvas = Hestrel::GameCanvas::Instance.Get())
        canvas->Show_Panel_SellerShop();
    else
        hw::Debug::LogError("SellerScript: no GameCanvas to open the shop list on");
}

}  // namespace

void SellerScript::Talk() {
    if (auto* hero = Hestrel::HeroPlayerScript::Instance.Get()) {
        const hw::Vector3 toHero = hero->transform()->position() - transform()->position();
        // Starting from the current rotation lets a talk in the middle of a turn begin a new one
        // without a jump.
        startRotation = transform()->rotation();
        // Standing on the seller's spot gives no direction: keep the facing.
        targetRotation = toHero.sqrMagnitude() > 0 ? hw::Quaternion::LookRotation(toHero)
                                                   : startRotation;
        rotationTime = 0;
        isRotating = true;
    }

    // The flag belongs to the saved preferences, not to this object, so a seller whose index is
    // back at 0 still skips the introduction.
    if (hw::PlayerPrefs::GetInt(game::SaveKeys::MeetBeforeSeller, 0) != 0) {
        OpenShop();
        return;
    }
    const int count = static_cast<int>(MeetingConversations.size());
    if (count == 0) {
        // Nothing to introduce: the seller goes straight to business.
        hw::Debug::LogError("SellerScript '" + Name + "' has no introduction lines");
        hw::PlayerPrefs::SetInt(game::SaveKeys::MeetBeforeSeller, 1);
        hw::PlayerPrefs::Save();
        OpenShop();
        return;
    }
    // The index is a bound field and may not fit the list; a stored 5 with 3 lines becomes 2, the
    // last line.
    MeetingConversationIndex = std::clamp(MeetingConversationIndex, 0, count - 1);
    if (auto* speech = SpeechManager::instance.Get())
        speech->Show_Speach(MeetingConversations[static_cast<std::size_t>(MeetingConversationIndex)],
                            Name, gameObject());
    else
        hw::Debug::LogError("SellerScript: no SpeechManager to speak through");
    if (MeetingConversationIndex + 1 == count) {
        hw::PlayerPrefs::SetInt(game::SaveKeys::MeetBeforeSeller, 1);
        hw::PlayerPrefs::Save();
    } else {
        ++MeetingConversationIndex;
    }
}

void SellerScript::Leave() {
    if (auto* canvas = Hestrel::GameCanvas::Instance.Get())
        canvas->Hide_Panel_SellerShop();
    else
        hw::Debug::LogError("SellerScript: no GameCanvas to close the shop list on");
}

void SellerScript::Update() {
    if (!isRotating) return;
    rotationTime += hw::Time::deltaTime();
    // The turn takes one second. A long frame that brings rotationTime from 0.9 to 1.2 is capped
    // at 1, so the seller lands exactly on the target before the turn is switched off.
    transform()->SetRotation(
        hw::Quaternion::Slerp(startRotation, targetRotation, std::min(rotationTime, 1.0f)));
    if (rotationTime >= 1) isRotating = false;
}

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
