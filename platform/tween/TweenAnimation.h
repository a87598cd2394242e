#pragma once
// TweenAnimation: tweens set up in the scene on an object, each with an id.
// Entries with autoPlay start when the component starts; the others wait for
// Play(id). Play(id) plays every entry with that id: a paused one resumes,
// one that finished (or never ran) starts afresh from the values it finds.
// Restart(id) starts them afresh in any case. The target is the entry's
// component (its transform for moves, rotations and scales; for fades its
// canvas group, graphic or colour) or, when unset, this object's. Tweens end
// with the component.

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/tween/Tween.h"

namespace hw {

template <class T>
class TypeBuilder;

enum class TweenAnimationType { Move, LocalMove, Rotate, LocalRotate, Scale, AnchorPos, Fade, Color };

struct TweenSettings {
    std::string id;
    TweenAnimationType type = TweenAnimationType::Move;
    Ref<Component> target;
    Vector3 endValue;       // moves, rotations (Euler degrees), scales, anchored positions (x, y)
    float endAlpha = 0;     // fades
    Color endColor = Color::white();
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool realTime = false;
    bool autoPlay = true;

    static void Bind(TypeBuilder<TweenSettings>& b);
};

class TweenAnimation : public Component {
public:
    static void Bind(TypeBuilder<TweenAnimation>& b);

    std::vector<TweenSettings> tweens;

    void Play(std::string id);
    void Restart(std::string id);
    void Pause(std::string id);
    void Complete(std::string id);
    void PlayAll();
    void RestartAll();
    void KillAll();

    void Start() override;
    void OnDestroy() override;

private:
    TweenPtr Make(const TweenSettings& s);
    template <class Fn>
    bool ForId(const std::string& id, Fn&& fn);

    std::vector<TweenPtr> live_;
};

}  // namespace hw
