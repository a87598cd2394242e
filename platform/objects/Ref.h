#pragma once
// Ref<T>: a weak handle to a scene object or component.
//
// Reads empty (Get() == nullptr, false in a condition) once the target has
// been destroyed, so a field may outlive what it points at without dangling.
// Copying is cheap. Never keep a raw pointer to an Object across frames; keep a Ref.

#include <memory>
#include <type_traits>

#include "platform/objects/Object.h"

namespace hw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): handles convert like pointers
        if (target) block_ = target->Handle();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return block_ ? static_cast<T*>(static_cast<Object*>(Target())) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    void Reset() { block_.reset(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The target's id, or 0 when empty.
    ObjectId Id() const { return id_cache(); }

private:
    Object* Target() const { return block_->target; }
    ObjectId id_cache() const {
        Object* o = block_ ? block_->target : nullptr;
        return o ? o->GetInstanceID() : 0;
    }
    std::shared_ptr<HandleBlock> block_;
};


}  // namespace hw
