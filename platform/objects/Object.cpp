/*
 * Numbers each object from 1 and keeps one table from id to live object, which the constructor
 * fills and the destructor empties.
 */
#include "platform/objects/Object.h"

#include <unordered_map>

namespace hw {
namespace {

ObjectId nextId = 1;

// Being function-local, the table exists even for an Object built during static initialization.
std::unordered_map<ObjectId, Object*>& LiveObjects() {
    static std::unordered_map<ObjectId, Object*> live;
    return live;
}

}  // namespace

Object::Object() : id_(nextId++), handle_(std::make_shared<HandleBlock>()) {
    handle_->target = this;
    LiveObjects().emplace(id_, this);
}

Object::~Object() {
    handle_->target = nullptr;
    LiveObjects().erase(id_);
}

Object* Object::FindById(ObjectId id) {
    if (id == 0) return nullptr;
    auto it = LiveObjects().find(id);
    return it == LiveObjects().end() ? nullptr : it->second;
}

}  // namespace hw
