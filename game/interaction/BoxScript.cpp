/*
 * Lets the hero carry a box and put it down again, with Interact switching between the two.
 * Picking up parents the box to the camera, shrinks or poses it and takes it out of physics;
 * dropping asks DropPose for a free spot ahead, then restores scale, body and collider. The box's
 * isHolding and the hero's isHoldingBox must change together, because the hero's flag is what
 * stops a second box being taken. Start has to run first, as it records the scale and components
 * that the drop relies on.
 */
#include "game/interaction/BoxScript.h"

#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include <algorithm>
#include <cmath>

#include "platform/objects/LayerMask.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include "game/chase/GameMechanics.h"
#include "game/chase/SoundManager.h"
#include "game/hud/GameCanvas.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"

namespace Hestrel {

namespace {

constexpr float kReach = 1;         // how far ahead of the eyes a box is let go
constexpr float kBelowEyes = 0.35f;  // where the hands hold it: clear of floor and ceiling
constexpr float kGap = 0.02f;        // kept from whatever stops it

bool PartOf(const hw::Collider& collider, const hw::SceneObject* object) {
    return object && collider.transform()->IsChildOf(*object->transform());
}

}  // namespace

// Finds where to let the box go by sweeping a sphere from just below the eyes along the level view
// direction and stopping short of the first obstacle. The result is the pose for the box's
// transform, turned upright to face that way.
BoxScript::Pose BoxScript::DropPose(const hw::Transform& eyes, const hw::SceneObject* carrier) const {
    // Ahead on the level: the look's pitch must not send the box into the floor.
    hw::Vector3 ahead = eyes.forward();
    ahead.y = 0;
    // Looking almost straight up or down leaves next to no level direction: the limit is on the
    // squared length, so it means under 0.01. The carrier's facing stands in, and the world's
    // forward if that fails too, so LookRotation never gets a zero vector.
    if (ahead.sqrMagnitude() < 1e-4f && carrier) ahead = carrier->transform()->forward();
    ahead.y = 0;
    ahead = ahead.sqrMagnitude() < 1e-8f ? hw::Vector3::forward() : ahead.normalized();
    const hw::Quaternion upright = hw::Quaternion::LookRotation(ahead);

    // The box's own extent at the size it is dropped at, about its collider's centre.
    hw::Vector3 half = initialSize * 0.25f;
    hw::Vector3 centre;
    // For other collider shapes the estimate above stays, with the centre at the origin. For a
    // box, size 1 at scale 0.5 gives a half extent of 0.25, and abs keeps it positive under a
    // mirrored scale.
    if (const auto* box = dynamic_cast<const hw::BoxCollider*>(objectCollider.Get())) {
        const hw::Vector3 size = box->size(), c = box->center();
        half = {std::abs(size.x * initialSize.x) / 2, std::abs(size.y * initialSize.y) / 2,
                std::abs(size.z * initialSize.z) / 2};
        centre = {c.x * initialSize.x, c.y * initialSize.y, c.z * initialSize.z};
    }
    // The sphere covers the wider horizontal half extent and is never thinner than 0.05; the box's
    // height plays no part.
    const float radius = std::max({half.x, half.z, 0.05f});

    const hw::Vector3 start = eyes.position() - hw::Vector3::up() * kBelowEyes;
    float reach = kReach;
    for (const hw::RaycastHit& hit : hw::Physics::SphereCastAll(start, radius, ahead, kReach,
                                                                 hw::LayerMask::kDefaultRaycastLayers,
                                                                 hw::QueryTriggerInteraction::Ignore)) {
        // The carrier and the box itself, child colliders included, must not count as obstacles to
        // the drop.
        if (!hit.collider || PartOf(*hit.collider, carrier) || PartOf(*hit.collider, gameObject())) continue;
        // A hit at 0.6 gives a reach of 0.58; one at 0.01 gives 0 rather than a step backwards.
        // With no hit the full reach of 1 stands.
        reach = std::max(0.0f, hit.distance - kGap);
        break;  // nearest first
    }
    // The sweep placed the collider's centre, so its turned offset is taken off to get the
    // transform's position.
    return {start + ahead * reach - upright * centre, upright};
}

void BoxScript::Bind(hw::TypeBuilder<BoxScript>& b) {
    b.Field("isHolding", &BoxScript::isHolding);
    b.Field("rigidbody", &BoxScript::rigidbody);
    b.Field("initialSize", &BoxScript::initialSize);
    b.Field("initialPosition", &BoxScript::initialPosition);
    b.Field("MyNewTransform", &BoxScript::MyNewTransform);
    b.Field("objectCollider", &BoxScript::objectCollider);
    b.Method("Interact", &BoxScript::Interact);
    b.Singleton<HeroPlayerScript>();
    b.Singleton<GameMechanics>();
    b.Singleton<GameCanvas>();
    b.Singleton<CameraScript>();
    b.Singleton<FPSHandRotator>();
    b.Singleton<SoundManager>();
}

void BoxScript::Start() {
    rigidbody = gameObject()->GetComponent<hw::Rigidbody>();
    objectCollider = gameObject()->GetComponent<hw::Collider>();
    // Taken before any pick-up changes it; the drop restores this scale and DropPose measures with
    // it.
    initialSize = transform()->localScale();
    initialPosition = transform()->position();
}

// A box destroyed in the hands must release the hero, who could otherwise pick up no other box,
// and hide the drop button.
void BoxScript::OnDestroy() {
    if (!isHolding) return;
    if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->isHoldingBox = false;
    if (GameMechanics* mechanics = GameMechanics::instance.Get(); mechanics && mechanics->OpenBoxBtn)
        mechanics->OpenBoxBtn->SetActive(false);
}

void BoxScript::Interact() {
    HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    if (!hero) {
        hw::Debug::LogError("BoxScript on '" + gameObject()->name() + "': no hero to carry the box");
        return;
    }
    SoundManager* sounds = SoundManager::Instance.Get();
    GameMechanics* mechanics = GameMechanics::instance.Get();
    hw::Transform* box = transform();
    if (!isHolding) {
        if (hero->isHoldingBox) return;
        if (mechanics) {
            mechanics->BoxInHand = gameObject();
            // The drop button stands for the box in the hands; dropping hides it again.
            if (mechanics->OpenBoxBtn) mechanics->OpenBoxBtn->SetActive(true);
        }
        if (GameCanvas* canvas = GameCanvas::Instance.Get(); canvas && canvas->Text_Info) {
            canvas->Text_Info->text.clear();
            if (hw::Transform* promptBox = canvas->Text_Info->transform()->parent())
                promptBox->gameObject()->SetActive(false);
        }
        if (CameraScript* cam = CameraScript::Instance.Get()) box->SetParent(cam->transform());
        isHolding = true;
        if (hw::Transform* pose = MyNewTransform.Get()) {
            // The callback may run after the box is gone, so it goes through a Ref and not the raw
            // pointer.
            hw::Ref<hw::Transform> self = box;
            const hw::Vector3 position = pose->position();
            const hw::Quaternion rotation = pose->rotation();
            liftTween_ = hw::Sequence::Create();
            liftTween_->Append(hw::Tween::Move(box, position, 0.4f))
                ->Join(hw::Tween::Rotate(box, rotation, 0.4f))
                ->OnComplete([self, position, rotation] {
                    if (hw::Transform* t = self.Get()) {
                        t->SetPosition(position);
                        t->SetRotation(rotation);
                    }
                });
            box->SetLocalScale(pose->localScale());
        } else {
            box->SetLocalScale({0.5f, 0.5f, 0.5f});
        }
        hero->isHoldingBox = true;
        // A carried box follows its parent, so gravity and forces must not move it, and its
        // collider goes off below to keep it from hitting things.
        if (auto* body = rigidbody.Get()) {
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
        }
        if (auto* collider = objectCollider.Get()) collider->SetEnabled(false);
        if (auto* hands = FPSHandRotator::Instance.Get()) hands->Switch_Hand(Hand_Type::Free);
        if (sounds) sounds->PlayRandomSound(sounds->PickSounds, box->position());
        return;
    }
    if (!hero->isHoldingBox) return;
    if (sounds) sounds->PlayRandomSound(sounds->PickSounds, box->position());
    if (mechanics && mechanics->OpenBoxBtn) mechanics->OpenBoxBtn->SetActive(false);
    // Still lifting: its end would put the box back where the lift was headed.
    if (liftTween_) liftTween_->Kill();
    liftTween_.reset();
    // Read before the box is detached, since the parent is the camera it was hung on. Without one,
    // the box is dropped where it is.
    hw::Transform* eyes = box->parent();
    const Pose drop = eyes ? DropPose(*eyes, hero->gameObject()) : Pose{box->position(), box->rotation()};
    isHolding = false;
    // Detached first, so that the scale set next is no longer multiplied by a parent's.
    box->SetParent(nullptr);
    box->SetLocalScale(initialSize);
    box->SetPositionAndRotation(drop.position, drop.rotation);
    hero->isHoldingBox = false;
    if (auto* body = rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    // Comes back on only once the box is at its drop pose, not while it is still at the hands.
    if (auto* collider = objectCollider.Get()) collider->SetEnabled(true);
    hero->RemovingBox();
    // The push has to follow the switch out of kinematic, as a kinematic body ignores forces. It
    // goes along the box's new forward, which after DropPose is level.
    if (auto* body = rigidbody.Get()) body->AddForce(box->forward() * 3.0f, hw::ForceMode::Impulse);
}

}  // namespace Hestrel
