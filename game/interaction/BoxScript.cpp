#include "game/interaction/BoxScript.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeBuilder.h"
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
    initialSize = transform()->localScale();
    initialPosition = transform()->position();
}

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
            hw::Ref<hw::Transform> self = box;
            const hw::Vector3 position = pose->position();
            const hw::Quaternion rotation = pose->rotation();
            hw::Sequence::Create()
                ->Append(hw::Tween::Move(box, position, 0.4f))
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
    const hw::Vector3 local = box->localPosition();
    box->SetLocalPosition({local.x * 2, local.y * 2, local.z + 1});
    isHolding = false;
    box->SetParent(nullptr);
    box->SetLocalScale(initialSize);
    hero->isHoldingBox = false;
    if (auto* body = rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    if (auto* collider = objectCollider.Get()) collider->SetEnabled(true);
    hero->RemovingBox();
    if (auto* body = rigidbody.Get()) body->AddForce(box->forward() * 3.0f, hw::ForceMode::Impulse);
}

}  // namespace Hestrel
