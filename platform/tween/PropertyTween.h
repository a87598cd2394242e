/*
 * Moves a value from where it stands to an end value by calling a setter with blended results.
 * Make builds the tween and hands it to Launch; Begin later fixes both ends, and each Render
 * blends between them with the given lerp. Begin must therefore come before Render.
 */
#pragma once
// A tween of one value read and written through functions. Engine-internal:
// the Tween factories build these.

#include <functional>
#include <utility>

#include "platform/tween/Tween.h"

namespace hw {

template <class T>
class PropertyTween : public Tween {
public:
    using Lerp = T (*)(const T& a, const T& b, float t);
    using Add = T (*)(const T& a, const T& b);

    PropertyTween(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                  Lerp lerp, Add add)
        : Tween(duration),
          get_(std::move(get)),
          set_(std::move(set)),
          end_(end),
          lerp_(lerp),
          add_(add) {}

    static std::shared_ptr<PropertyTween> Make(std::function<T()> get, std::function<void(T)> set,
                                               T end, float duration, Lerp lerp, Add add) {
        auto t = std::make_shared<PropertyTween>(std::move(get), std::move(set), end, duration,
                                                 lerp, add);
        Launch(t);
        return t;
    }

protected:
    void Begin() override {
        // Read here and not in the constructor, so the start is where the value stands after any
        // delay. With relative_, start 2 and end 3 give a to_ of 5.
        start_ = get_ ? get_() : T{};
        to_ = relative_ ? add_(start_, end_) : end_;
    }
    void Render(float t) override {
        if (set_) set_(lerp_(start_, to_, t));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T end_;
    T start_{};
    T to_{};
    Lerp lerp_;
    Add add_;
};

}  // namespace hw
