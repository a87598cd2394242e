#pragma once
// Sequence: tweens and calls laid out on one timeline.
//   Append    after everything so far
//   Join      at the same start as the last appended or inserted tween
//   Insert    at a given time
//   AppendInterval / PrependInterval   empty time at the end / the start
//   AppendCallback / InsertCallback    a call at that point of the timeline
// Each part reads its start values when the timeline reaches it, so a tween
// appended after another starts where that one ended. Parts cannot be
// controlled on their own once added; the sequence's ease (Linear unless
// set) applies to its whole timeline.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace hw {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
public:
    static SequencePtr Create();

    SequencePtr Append(const TweenPtr& tween);
    SequencePtr Join(const TweenPtr& tween);
    SequencePtr Insert(float at, const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> fn);
    SequencePtr InsertCallback(float at, std::function<void()> fn);

    Sequence() : Tween(0) { ease_ = Ease::Linear; }

protected:
    void Render(float t) override;
    void RenderAt(double local) override;
    void Rewind() override;
    bool TargetAlive() const override { return true; }

private:
    struct Part {
        TweenPtr tween;
        std::function<void()> call;
        float at = 0;
        bool fired = false;
    };
    bool Adopt(const TweenPtr& tween);
    // Puts every part where the timeline is at `time` seconds.
    void Timeline(double time);
    SequencePtr Self();

    std::vector<Part> parts_;
    float lastStart_ = 0;
};

}  // namespace hw
