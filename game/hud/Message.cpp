/*
 * Runs a pop-up's life as one routine, started each time the component is enabled: grow to full
 * size, play a further tween if the object has one, hold, shrink to nothing, then destroy the
 * object. The routine reaches the message through a Ref and looks again after each wait, since the
 * object may be gone by then.
 */
#include "game/hud/Message.h"

#include "platform/objects/Routine.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenSystem.h"

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Text.h"

void Message::Bind(hw::TypeBuilder<Message>& b) {
    b.Field("Info", &Message::Info).Required();
    b.Field("StayTime", &Message::StayTime);
}

namespace {

// Without a tween system (a bare world) the message jumps to its sizes but keeps its timing.
bool CanTween(const Message& m) {
    hw::World* world = m.gameObject()->world();
    return world && world->GetSystem<hw::TweenSystem>();
}

hw::Routine Life(hw::Ref<Message> self) {
    co_await hw::NextFrame{};
    if (!self) co_return;
    if (CanTween(*self)) hw::Tween::Scale(self->transform(), 1.0f, 0.4f);
    else self->transform()->SetLocalScale({1, 1, 1});
    co_await hw::WaitForSeconds{0.5f};
    if (!self) co_return;
    if (auto* tweens = self->gameObject()->GetComponent<hw::TweenAnimation>()) tweens->Play("1");
    co_await hw::WaitForSeconds{1.5f};
    if (!self) co_return;
    // With StayTime 2 the message starts to shrink 0.5 + 1.5 + 2 = 4 seconds after the first
    // frame; zero or less adds nothing.
    if (self->StayTime > 0) co_await hw::WaitForSeconds{self->StayTime};
    if (!self) co_return;
    // The ending needs only the object, so the completion callback captures this Ref and never
    // touches the component.
    hw::Ref<hw::SceneObject> object = self->gameObject();
    if (!CanTween(*self)) {
        co_await hw::WaitForSeconds{0.4f};
        if (hw::SceneObject* o = object.Get())
            if (hw::World* world = o->world()) world->Destroy(o);
        co_return;
    }
    hw::Tween::Scale(self->transform(), 0.0f, 0.4f)->OnComplete([object] {
        if (hw::SceneObject* o = object.Get())
            if (hw::World* world = o->world()) world->Destroy(o);
    });
}

}  // namespace

void Message::OnEnable() { StartRoutine(Life(this)); }
