#pragma once
// Base of everything a scene owns: scene objects and their components.
//
// The world owns every Object. Other code holds them through Ref<T>, a weak
// handle that reads empty once the target is destroyed (at the end of the
// frame in which Destroy was called, or when the world goes away).

#include <cstdint>
#include <memory>

namespace hw {

using ObjectId = std::uint64_t;

class Object;

// Shared between an object and every handle to it; the object clears it when it dies.
struct HandleBlock {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceID() const { return id_; }
    const std::shared_ptr<HandleBlock>& Handle() const { return handle_; }

    // The live object with this id, or null. Ids are never reused.
    static Object* FindById(ObjectId id);

private:
    ObjectId id_;
    std::shared_ptr<HandleBlock> handle_;
};

}  // namespace hw
