#pragma once
// A saved house comes back posed, not played: a clip started at its end shows its last
// pose on the next frame, silently, whatever its wrap mode.

#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"

namespace Hestrel::ClipPose {

// `atEnd` false poses the clip's start instead. False when the player lacks the clip.
inline bool Show(hw::Animation* player, const std::string& clip, bool atEnd = true) {
    hw::AnimationState* state = player ? player->GetState(clip) : nullptr;
    if (!state) return false;
    state->time = atEnd ? state->length() : 0.0f;
    state->speed = atEnd ? 1.0f : -1.0f;
    return player->Play(clip);
}

}  // namespace Hestrel::ClipPose
