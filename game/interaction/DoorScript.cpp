/*
 * Toggles a door between open and shut by running one clip in either direction, with each attempt
 * passing through TryToOpen. When the hero has the key, the door is unlocked there and OpenTheDoor
 * calls TryToOpen again half a second later. Neighbouring doors call each other, and the
 * LastTimeTry stamp is what ends that exchange. Restore goes round all this: it sets the flags and
 * poses the clip.
 */
#include "game/interaction/DoorScript.h"

#include <algorithm>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/log/Debug.h"
#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

#include "game/hud/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/interaction/ClipPose.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

void DoorScript::Bind(hw::TypeBuilder<DoorScript>& b) {
    b.Field("isLocked", &DoorScript::isLocked);
    b.Field("giveLockMessage", &DoorScript::giveLockMessage);
    b.Field("isOpened", &DoorScript::isOpened);
    b.Field("KeyID_ToOpen", &DoorScript::KeyID_ToOpen);
    b.Field("AngleForOpening", &DoorScript::AngleForOpening);
    b.Field("animation", &DoorScript::animation);
    b.Field("leftDoor", &DoorScript::leftDoor);
    b.Field("LastTimeTry", &DoorScript::LastTimeTry);
    b.Method("TryToOpen", &DoorScript::TryToOpen);
    b.Method("UnlockAndOpen", &DoorScript::UnlockAndOpen);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<AudioManager>();
    b.Singleton<GameCanvas>();
}

namespace {

constexpr float kThrottle = 1.0f;
constexpr float kPartnerRadius = 7.0f;
constexpr float kUnlockDelay = 0.5f;

}  // namespace

const char* DoorScript::ClipName() const {
    return leftDoor ? "Custom_Animation_DoorLeft_Open" : "Custom_Animation_DoorRight_Open";
}

DoorScript* DoorScript::FindPartner() const {
    for (hw::Collider* c : hw::Physics::OverlapSphere(transform()->position(), kPartnerRadius)) {
        if (!c) continue;
        auto* door = c->gameObject()->GetComponent<DoorScript>();
        // The sphere is centred on this door, so its own collider can be among the results;
        // comparing transforms passes over it.
        if (door && door->transform() != transform()) return door;
    }
    return nullptr;
}

void DoorScript::PlayClip(bool forwards) {
    hw::Animation* player = animation.Get();
    hw::AnimationState* state = player ? player->GetState(ClipName()) : nullptr;
    if (!state) {
        hw::Debug::LogError("DoorScript on '" + gameObject()->name() + "' has no clip '" +
                            ClipName() + "' to play");
        return;
    }
    // Backwards play has to start at the clip's end, because a speed of -1 from time 0 would have
    // nothing left to run through.
    state->time = forwards ? 0.0f : state->length();
    state->speed = forwards ? 1.0f : -1.0f;
    player->Play(ClipName());
}

void DoorScript::TryToOpen() {
    const float now = hw::Time::time();
    // The test is strict: after a try at 10.0 the next one counts only past 11.0.
    if (!(now > LastTimeTry + kThrottle)) return;
    LastTimeTry = now;
    AudioManager* audio = AudioManager::Instance.Get();
    if (!isLocked) {
        // The partner makes a full attempt by its own lock and state, and may call back here. This
        // door was stamped above with the same time, so that inner call is turned away and the two
        // cannot recurse forever.
        if (DoorScript* partner = FindPartner()) partner->TryToOpen();
        if (isOpened) {
            isOpened = false;
            if (audio) audio->Play_Door_Close();
            PlayClip(false);
        } else {
            PlayClip(true);
            isOpened = true;
            if (audio) audio->Play_Door_Wooden_Open();
        }
        return;
    }
    const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    const bool hasKey = hero && std::find(hero->Keys_Grabbed.begin(), hero->Keys_Grabbed.end(),
                                          KeyID_ToOpen) != hero->Keys_Grabbed.end();
    if (hasKey) {
        isLocked = false;
        if (audio) audio->Play_Door_UnLock();
        if (DoorScript* partner = FindPartner()) {
            // The partner is unlocked whatever its own key number is, or its delayed attempt would
            // stop at the lock.
            partner->isLocked = false;
            partner->StartRoutine(partner->OpenTheDoor());
        }
        StartRoutine(OpenTheDoor());
        return;
    }
    if (audio) audio->Play_Door_TryOpen();
    if (giveLockMessage)
        if (auto* canvas = GameCanvas::Instance.Get())
            canvas->Show_Warning_Not("It is locked. Need the right Key!", false);
}

void DoorScript::UnlockAndOpen() {
    isLocked = false;
    StartRoutine(OpenTheDoor());
}

// The lock is restored even when the open state already matches; only the pose is skipped then.
void DoorScript::Restore(bool locked, bool opened) {
    isLocked = locked;
    if (opened == isOpened) return;
    isOpened = opened;
    // Restore can run before Start has looked up the clip player.
    if (!animation) animation = gameObject()->GetComponent<hw::Animation>();
    if (!ClipPose::Show(animation.Get(), ClipName(), opened))
        hw::Debug::LogError("DoorScript on '" + gameObject()->name() + "' has no clip '" + ClipName() +
                            "' to pose");
}

void DoorScript::Start() { animation = gameObject()->GetComponent<hw::Animation>(); }

hw::Routine DoorScript::OpenTheDoor() {
    // Moves the stamp back so that the half-second wait gets past the one-second limit: a try at
    // 10.0 becomes 9.0, and 10.5 is later than 10.0. Where two doors wait together, the first to
    // wake moves and stamps both, and the second attempt is then refused.
    LastTimeTry -= kThrottle;
    co_await hw::WaitForSeconds{kUnlockDelay};
    TryToOpen();
}

}  // namespace Hestrel
