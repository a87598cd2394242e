// Trigger and collision reports, after each step.
#include <algorithm>
#include <functional>

#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace hw::detail {
namespace {

// Contacts this close (or pushing) count as touching; Bullet keeps points a
// little beyond, which only keep an existing touch alive.
constexpr float kTouch = 0.005f;

struct Contact {
    Vector3 point, normal;  // normal toward the pair's first collider
    float separation;
    float impulse;
};

struct PairContacts {
    Part a, b;
    std::vector<Contact> contacts;
    bool touching = false;
    bool trigger = false;
};

enum class Event { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

struct Pending {
    Event event;
    Ref<Collider> a, b;
    std::vector<Contact> contacts;
    Vector3 velocityA, velocityB;
};

Part PartOf(const PhysObject& o, int index) {
    if (!o.compound) return o.parts.empty() ? Part{} : o.parts[0];
    if (index < 0 || static_cast<size_t>(index) >= o.parts.size()) return {};
    return o.parts[static_cast<size_t>(index)];
}

// Every component of the collider's object, and of its body's object when
// that is another one.
void Send(Collider& c, Rigidbody* body, const std::function<void(Component&)>& fn) {
    SceneObject* objects[2] = {c.gameObject(), body ? body->gameObject() : nullptr};
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (SceneObject* o : objects) {
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<Ref<Component>> targets;
        for (const auto& comp : o->components()) targets.emplace_back(comp.get());
        for (auto& t : targets)
            if (Component* comp = t.Get(); comp && comp->gameObject()->activeInHierarchy())
                fn(*comp);
    }
}

Collision MakeCollision(Collider& other, Rigidbody* otherBody, Vector3 relative,
                        const std::vector<Contact>& contacts, bool flip, Collider& self) {
    Collision c;
    c.collider = &other;
    c.gameObject = other.gameObject();
    c.transform = other.transform();
    c.rigidbody = otherBody;
    c.relativeVelocity = relative;
    for (const Contact& k : contacts) {
        const Vector3 n = flip ? -k.normal : k.normal;
        c.contacts.push_back({k.point, n, k.separation, &self, &other});
        c.impulse += n * k.impulse;
    }
    return c;
}

}  // namespace

void PhysicsScene::Report() {
    std::map<PairKey, PairContacts> found;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const PhysObject* o0 = static_cast<const PhysObject*>(m->getBody0()->getUserPointer());
        const PhysObject* o1 = static_cast<const PhysObject*>(m->getBody1()->getUserPointer());
        if (!o0 || !o1) continue;
        const bool trigger = o0->trigger || o1->trigger;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const float d = pt.getDistance();
            if (trigger && d >= 0) continue;  // a trigger needs real overlap
            Part p0 = PartOf(*o0, pt.m_index0);
            Part p1 = PartOf(*o1, pt.m_index1);
            if (!p0.collider || !p1.collider) continue;
            const ObjectId id0 = p0.collider->GetInstanceID();
            const ObjectId id1 = p1.collider->GetInstanceID();
            if (id0 == id1) continue;
            const bool swap = id1 < id0;
            PairKey key = swap ? PairKey{id1, id0} : PairKey{id0, id1};
            PairContacts& pc = found[key];
            pc.a = swap ? p1 : p0;
            pc.b = swap ? p0 : p1;
            pc.trigger = trigger;
            // Bullet's normal points from body 1 to body 0.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            pc.contacts.push_back({point, normal, d, pt.getAppliedImpulse()});
            if (trigger || d <= kTouch || pt.getAppliedImpulse() > 0) pc.touching = true;
        }
    }

    std::vector<Pending> events;
    std::map<PairKey, PairState> triggers, collisions;
    auto bodyOf = [this](const Part& p) -> const BodyEntry* {
        if (!p.body) return nullptr;
        auto it = bodies_.find(p.body->GetInstanceID());
        return it == bodies_.end() ? nullptr : it->second.get();
    };
    for (auto& [key, pc] : found) {
        if (pc.trigger) {
            triggers[key] = {pc.a.collider, pc.b.collider};
            continue;
        }
        const bool was = collisionPairs_.count(key) != 0;
        if (!pc.touching && !was) continue;
        collisions[key] = {pc.a.collider, pc.b.collider};
        if (!was)
            events.push_back({Event::CollisionEnter, pc.a.collider, pc.b.collider,
                              std::move(pc.contacts), VelocityOf(pc.a, bodyOf(pc.a)),
                              VelocityOf(pc.b, bodyOf(pc.b))});
    }
    std::vector<Pending> ordered;
    for (auto& [key, st] : triggerPairs_)
        if (!triggers.count(key)) ordered.push_back({Event::TriggerExit, st.a, st.b, {}, {}, {}});
    for (auto& [key, st] : triggers)
        if (!triggerPairs_.count(key)) ordered.push_back({Event::TriggerEnter, st.a, st.b, {}, {}, {}});
    for (auto& [key, st] : triggers)
        if (triggerPairs_.count(key)) ordered.push_back({Event::TriggerStay, st.a, st.b, {}, {}, {}});
    for (auto& e : events) ordered.push_back(std::move(e));
    triggerPairs_ = std::move(triggers);
    collisionPairs_ = std::move(collisions);

    // Handlers may switch colliders off or deactivate objects: each report
    // checks that both sides are still in the world.
    auto bodyNow = [this](Collider* c) -> Rigidbody* {
        auto it = colliders_.find(c->GetInstanceID());
        return it != colliders_.end() && it->second->body ? it->second->body->rb : nullptr;
    };
    for (Pending& p : ordered) {
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (!a || !b) continue;
        auto live = [&] { return Has(*p.a.Get()) && Has(*p.b.Get()); };
        if (p.a.Get() == nullptr || p.b.Get() == nullptr || !live()) continue;
        Rigidbody* bodyA = bodyNow(a);
        Rigidbody* bodyB = bodyNow(b);
        switch (p.event) {
            case Event::TriggerExit:
                Send(*a, bodyA, [b](Component& c) { c.OnTriggerExit(b); });
                if (p.b.Get() && p.a.Get()) Send(*b, bodyB, [a](Component& c) { c.OnTriggerExit(a); });
                break;
            case Event::TriggerEnter:
                Send(*a, bodyA, [b](Component& c) { c.OnTriggerEnter(b); });
                if (p.b.Get() && p.a.Get() && live())
                    Send(*b, bodyB, [a](Component& c) { c.OnTriggerEnter(a); });
                break;
            case Event::TriggerStay:
                Send(*a, bodyA, [b](Component& c) { c.OnTriggerStay(b); });
                if (p.b.Get() && p.a.Get() && live())
                    Send(*b, bodyB, [a](Component& c) { c.OnTriggerStay(a); });
                break;
            case Event::CollisionEnter: {
                const Collision forA =
                    MakeCollision(*b, bodyB, p.velocityB - p.velocityA, p.contacts, false, *a);
                Send(*a, bodyA, [&forA](Component& c) { c.OnCollisionEnter(forA); });
                if (!(p.b.Get() && p.a.Get() && live())) break;
                const Collision forB =
                    MakeCollision(*a, bodyA, p.velocityA - p.velocityB, p.contacts, true, *b);
                Send(*b, bodyB, [&forB](Component& c) { c.OnCollisionEnter(forB); });
                break;
            }
        }
    }
}

}  // namespace hw::detail
