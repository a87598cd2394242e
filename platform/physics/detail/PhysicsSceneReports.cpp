// Trigger and collision reports, after each step.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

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

// What one run of manifold points says about a pair. Several may exist for one key until Report
// merges them.
struct PairContacts {
    PairKey key;
    Part a, b;
    std::vector<Contact> contacts;  // only for a pair that may begin touching
    bool touching = false;
    bool trigger = false;
    bool was = false;  // a collision already touching after the last step
    long before = -1;  // its place among the last step's pairs of its kind, if there
};

enum class Event { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

// A report waiting for delivery. It holds Refs rather than pointers because an earlier handler may
// destroy a collider; contacts and velocities are filled only for CollisionEnter.
struct Pending {
    Event event;
    Ref<Collider> a, b;
    std::vector<Contact> contacts;
    Vector3 velocityA, velocityB;
};

// An index outside the compound, or an object without parts, gives an empty Part, and Report skips
// that contact.
Part PartOf(const PhysObject& o, int index) {
    if (!o.compound) return o.parts.empty() ? Part{} : o.parts[0];
    if (index < 0 || static_cast<size_t>(index) >= o.parts.size()) return {};
    return o.parts[static_cast<size_t>(index)];
}

// Every component of the collider's object, and of its body's object when
// that is another one, whose type takes the message.
void Send(Collider& c, Rigidbody* body, std::uint32_t hook, const std::function<void(Component&)>& fn) {
    SceneObject* objects[2] = {c.gameObject(), body ? body->gameObject() : nullptr};
    // A collider on the body's own object would otherwise get each message twice.
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (SceneObject* o : objects) {
        if (!o || !o->activeInHierarchy()) continue;
        // The targets are copied out first, since a handler may add or remove components while the
        // loop runs. Each Ref is checked again before its call.
        std::vector<Ref<Component>> targets;
        for (const auto& comp : o->components())
            if (comp->GetType().hooks & hook) targets.emplace_back(comp.get());
        for (auto& t : targets)
            if (Component* comp = t.Get(); comp && comp->gameObject()->activeInHierarchy())
                fn(*comp);
    }
}

template <class List>
auto FindPair(List& pairs, const PairKey& key) {
    // Works only on a list sorted by key. Among (3,7), (3,9) and (5,6), a search for (3,8) lands
    // on (3,9), and the equality test turns that into not found.
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const auto& p, const PairKey& k) { return p.key < k; });
    return it != pairs.end() && it->key == key ? it : pairs.end();
}

// Describes the contact as self sees it. Stored normals point toward the pair's first collider, so
// the second one passes flip to have them point toward itself.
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
        // Sums the impulses as vectors: 2 and 3 along the same upward normal give 5 up, and 5 down
        // when flipped.
        c.impulse += n * k.impulse;
    }
    return c;
}

}  // namespace

// Compares the pairs in contact now with those stored after the last step and tells components
// what changed. It reads the manifolds into pairs, merges and sorts them, queues the events,
// stores the new pair lists and only then calls handlers. Both lists must stay sorted by key,
// because FindPair searches them on the next step.
void PhysicsScene::Report() {
    // Every pair in contact, in the order their manifolds come, then sorted by key.
    std::vector<PairContacts> found;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // Bullet keeps a manifold for objects whose bounds are near each other even when no points
        // touch.
        if (n == 0) continue;
        const PhysObject* o0 = static_cast<const PhysObject*>(m->getBody0()->getUserPointer());
        const PhysObject* o1 = static_cast<const PhysObject*>(m->getBody1()->getUserPointer());
        if (!o0 || !o1) continue;
        const bool trigger = o0->trigger || o1->trigger;
        PairContacts* pc = nullptr;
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
            // The smaller id goes first, so ids 9 and 4 give the key (4,9) whichever way Bullet
            // ordered the objects. The parts and the normal are swapped to match.
            const bool swap = id1 < id0;
            const PairKey key = swap ? PairKey{id1, id0} : PairKey{id0, id1};
            // Points of one compound manifold can belong to different children. A change of key
            // opens a new entry even if that key was seen before, and the merge below joins them.
            if (!pc || pc->key != key) {
                found.emplace_back();
                // This pointer is good only until the next emplace_back, which may move the
                // storage; it is taken afresh each time an entry is added.
                pc = &found.back();
                pc->key = key;
                pc->a = swap ? p1 : p0;
                pc->b = swap ? p0 : p1;
                pc->trigger = trigger;
                // Triggers and collisions have separate histories, so the index in before is
                // meaningful only for the list chosen here.
                auto& last = trigger ? triggerPairs_ : collisionPairs_;
                auto it = FindPair(last, key);
                pc->before = it == last.end() ? -1 : static_cast<long>(it - last.begin());
                pc->was = !trigger && pc->before >= 0;
            }
            // Contacts matter only to a collision that begins now.
            if (!trigger && !pc->was) {
                // Bullet's normal points from body 1 to body 0.
                const Vector3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                pc->contacts.push_back({point, normal, d, pt.getAppliedImpulse()});
            }
            // A point at distance 0.003 counts as touching, and one at 0.02 only if it carried an
            // impulse. Otherwise the pair is still recorded, which is what lets an existing touch
            // go on.
            if (trigger || d <= kTouch || pt.getAppliedImpulse() > 0) pc->touching = true;
            // The rest of a plain manifold is this pair again, with nothing more to learn.
            if (pc->touching && (trigger || pc->was) && !o0->compound && !o1->compound) break;
        }
    }
    // By key, in the order met within a key; a pair met in several manifolds
    // (compound shapes) becomes one, its contacts in order.
    std::vector<std::uint32_t> order(found.size());
    // Sorts indices instead of the entries, which own vectors. Comparing the indices of equal keys
    // keeps the order in which they were met, which std::sort alone doesn't promise.
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&found](std::uint32_t x, std::uint32_t y) {
        return found[x].key != found[y].key ? found[x].key < found[y].key : x < y;
    });
    std::vector<PairContacts> pairs;
    pairs.reserve(found.size());
    for (std::uint32_t i : order) {
        PairContacts& next = found[i];
        // Sorting has put equal keys next to each other, so looking at the last merged pair is
        // enough.
        if (!pairs.empty() && pairs.back().key == next.key) {
            PairContacts& into = pairs.back();
            into.touching = into.touching || next.touching;
            into.trigger = next.trigger;
            for (const Contact& k : next.contacts) into.contacts.push_back(k);
            continue;
        }
        pairs.push_back(std::move(next));
    }
    found = std::move(pairs);

    std::vector<Pending> events;
    std::vector<PairState> triggers, collisions;
    auto bodyOf = [this](const Part& p) -> const BodyEntry* {
        if (!p.body) return nullptr;
        auto it = bodies_.find(p.body->GetInstanceID());
        return it == bodies_.end() ? nullptr : it->second.get();
    };
    // A pair that goes on keeps its handles; only new ones make them.
    auto state = [](std::vector<PairState>& last, const PairContacts& pc) {
        // Moves the handles out of the old list, leaving that entry spent. After the merge a key
        // occurs once, so no entry is taken twice.
        if (pc.before >= 0) return std::move(last[static_cast<size_t>(pc.before)]);
        return PairState{pc.key, pc.a.collider, pc.b.collider};
    };
    // triggerWas runs parallel to the new trigger list, triggerKept to the old one.
    std::vector<bool> triggerWas, triggerKept(triggerPairs_.size(), false);
    for (PairContacts& pc : found) {
        if (pc.trigger) {
            triggerWas.push_back(pc.before >= 0);
            if (pc.before >= 0) triggerKept[static_cast<size_t>(pc.before)] = true;
            triggers.push_back(state(triggerPairs_, pc));
            continue;
        }
        const bool was = pc.was;
        // A gap of 0.02 doesn't start a collision but keeps one that was already there. A
        // collision with no contact points left isn't in found and so drops out without an event.
        if (!pc.touching && !was) continue;
        collisions.push_back(state(collisionPairs_, pc));
        if (!was)
            events.push_back({Event::CollisionEnter, pc.a.collider, pc.b.collider,
                              std::move(pc.contacts), VelocityOf(pc.a, bodyOf(pc.a)),
                              VelocityOf(pc.b, bodyOf(pc.b))});
    }
    // Fixes the order of delivery: trigger exits, enters, stays, then new collisions, each group
    // by key.
    std::vector<Pending> ordered;
    for (size_t i = 0; i < triggerPairs_.size(); ++i)
        if (!triggerKept[i])
            ordered.push_back({Event::TriggerExit, triggerPairs_[i].a, triggerPairs_[i].b, {}, {}, {}});
    for (size_t i = 0; i < triggers.size(); ++i)
        if (!triggerWas[i]) ordered.push_back({Event::TriggerEnter, triggers[i].a, triggers[i].b, {}, {}, {}});
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggerWas[i]) ordered.push_back({Event::TriggerStay, triggers[i].a, triggers[i].b, {}, {}, {}});
    for (auto& e : events) ordered.push_back(std::move(e));
    // The new lists are in place before any handler runs, and the delivery loop reads only the
    // local queue, so changes a handler makes to the stored pairs can't upset it.
    triggerPairs_ = std::move(triggers);
    collisionPairs_ = std::move(collisions);

    // Handlers may switch colliders off or deactivate objects: each report
    // checks that both sides are still in the world.
    auto bodyNow = [this](Collider* c) -> Rigidbody* {
        // Looks the body up at delivery, because an earlier handler may have changed which body
        // the collider belongs to.
        auto it = colliders_.find(c->GetInstanceID());
        return it != colliders_.end() && it->second->body ? it->second->body->rb : nullptr;
    };
    for (Pending& p : ordered) {
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (!a || !b) continue;
        // Alive isn't enough: a collider that was switched off still exists but is no longer
        // registered in the scene.
        auto live = [&] { return Has(*p.a.Get()) && Has(*p.b.Get()); };
        if (p.a.Get() == nullptr || p.b.Get() == nullptr || !live()) continue;
        Rigidbody* bodyA = bodyNow(a);
        Rigidbody* bodyB = bodyNow(b);
        switch (p.event) {
            case Event::TriggerExit:
                Send(*a, bodyA, kHookOnTriggerExit, [b](Component& c) { c.OnTriggerExit(b); });
                if (p.b.Get() && p.a.Get())
                    Send(*b, bodyB, kHookOnTriggerExit, [a](Component& c) { c.OnTriggerExit(a); });
                break;
            case Event::TriggerEnter:
                Send(*a, bodyA, kHookOnTriggerEnter, [b](Component& c) { c.OnTriggerEnter(b); });
                // The first side's handlers may have destroyed or switched off either collider, so
                // both are checked again before the second side hears of it.
                if (p.b.Get() && p.a.Get() && live())
                    Send(*b, bodyB, kHookOnTriggerEnter, [a](Component& c) { c.OnTriggerEnter(a); });
                break;
            case Event::TriggerStay:
                Send(*a, bodyA, kHookOnTriggerStay, [b](Component& c) { c.OnTriggerStay(b); });
                if (p.b.Get() && p.a.Get() && live())
                    Send(*b, bodyB, kHookOnTriggerStay, [a](Component& c) { c.OnTriggerStay(a); });
                break;
            case Event::CollisionEnter: {
                // Each side gets the other's velocity relative to its own. If A moves at 3 along x
                // and B rests, A is told -3 and B is told 3.
                const Collision forA =
                    MakeCollision(*b, bodyB, p.velocityB - p.velocityA, p.contacts, false, *a);
                Send(*a, bodyA, kHookOnCollisionEnter,
                     [&forA](Component& c) { c.OnCollisionEnter(forA); });
                if (!(p.b.Get() && p.a.Get() && live())) break;
                const Collision forB =
                    MakeCollision(*a, bodyA, p.velocityA - p.velocityB, p.contacts, true, *b);
                Send(*b, bodyB, kHookOnCollisionEnter,
                     [&forB](Component& c) { c.OnCollisionEnter(forB); });
                break;
            }
        }
    }
}

}  // namespace hw::detail
