/*
 * Places tweens and callbacks on a shared timeline and drives them from the sequence's own clock.
 * The building calls store a part with its start time and stretch duration_ to cover it; Timeline
 * then walks the parts in the order they were added, sends each tween to its local time and runs
 * each callback once its moment has come. Rewind makes the parts ready to run again.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"

namespace hw {

SequencePtr Sequence::Create() {
    auto s = std::make_shared<Sequence>();
    Launch(s);
    return s;
}

SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

bool Sequence::Adopt(const TweenPtr& t) {
    if (!t) {
        Debug::LogError("Sequence: no tween to add");
        return false;
    }
    if (t.get() == this || t->inSequence_) {
        Debug::LogError("Sequence: a tween can belong to one sequence once");
        return false;
    }
    // An endless part has an infinite Duration, which would make duration_ infinite too.
    if (t->loops_ < 0) {
        Debug::LogWarning("Sequence: a tween looping for ever plays once inside a sequence");
        t->loops_ = 1;
    }
    t->inSequence_ = true;
    t->playing_ = true;
    t->elapsed_ = 0;
    return true;
}

namespace {
// Delay 0.5 and two loops of 1.5 seconds take up 3.5. It is measured when the tween is added, so
// set delay and loops before that.
float Span(const Tween& t) { return t.delay() + t.Duration(true); }
}  // namespace

SequencePtr Sequence::Append(const TweenPtr& t) { return Insert(duration_, t); }

SequencePtr Sequence::Join(const TweenPtr& t) { return Insert(lastStart_, t); }

SequencePtr Sequence::Insert(float at, const TweenPtr& t) {
    if (!std::isfinite(at) || at < 0) at = 0;
    if (Adopt(t)) {
        parts_.push_back({t, {}, at, false});
        lastStart_ = at;
        duration_ = std::max(duration_, at + Span(*t));
    }
    return Self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) duration_ += seconds;
    return Self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return Self();
    for (Part& p : parts_) p.at += seconds;
    lastStart_ += seconds;
    duration_ += seconds;
    return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration_, std::move(fn));
}

SequencePtr Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!std::isfinite(at) || at < 0) at = 0;
    parts_.push_back({nullptr, std::move(fn), at, false});
    duration_ = std::max(duration_, at);
    return Self();
}

void Sequence::Render(float t) { Timeline(static_cast<double>(t) * duration_); }

void Sequence::RenderAt(double local) {
    // Linear timelines keep exact times, so parts start on the frame they should.
    if (ease_ == Ease::Linear || duration_ <= 0) return Timeline(local);
    // At local 1 of 4 seconds the curve is asked for 0.25; if it answers 0.5, parts are placed at
    // second 2.
    Timeline(EaseValue(ease_, static_cast<float>(local / duration_)) * static_cast<double>(duration_));
}

void Sequence::Timeline(double time) {
    auto keep = shared_from_this();
    // Parts may add to or kill the sequence from their callbacks: walk by index.
    for (size_t i = 0; i < parts_.size() && !IsDone(); ++i) {
        Part& p = parts_[i];
        if (!p.tween) {
            if (!p.fired && time >= p.at) {
                p.fired = true;
                if (p.call) {
                    // Copied because the callback may add parts, which can move parts_ and the
                    // function stored in it.
                    auto call = p.call;
                    call();
                }
            }
            continue;
        }
        double local = time - p.at;
        if (local >= 0) p.tween->Goto(local);
    }
}

void Sequence::Rewind() {
    // Backwards, so when several parts change one value the earliest has the last word. Parts not
    // yet started have no start value to return to.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        it->fired = false;
        if (it->tween && it->tween->started_ && !it->tween->killed_) {
            it->tween->Rewind();
            it->tween->ResetProgress();
        }
    }
}

}  // namespace hw
