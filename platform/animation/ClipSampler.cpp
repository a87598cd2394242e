/*
 * Applies an animation clip to a scene object and its children at a given time. Sample gets one
 * transform per curve from Targets, evaluates the curves in order, and writes position, scale,
 * active state and component fields as it goes. Rotations wait until the loop ends, because
 * several curves together make up one rotation. A curve that cannot be applied goes to Warn and
 * the remaining curves still run. FireEvents keeps no state: its caller supplies the span of time
 * that has passed.
 */
#include "platform/animation/ClipSampler.h"

#include <cmath>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeInfo.h"
#include "platform/objects/World.h"

namespace hw {
namespace {

float Axis(Vector3 v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); }
void SetAxis(Vector3& v, int a, float f) { (a == 0 ? v.x : (a == 1 ? v.y : v.z)) = f; }

// Moves one channel of a field's value; false when the value has no such channel.
bool Blend(Value& v, int axis, float target, float w) {
    // Moves f the fraction w of the way to target: from 2 toward 6 with w 0.25 gives 3.
    auto mix = [&](float& f) { f = f + (target - f) * w; };
    // A negative axis means the value is a single scalar and not one component of a vector or
    // colour.
    if (axis < 0) {
        double d = 0;
        // A bool has no halfway point, so it takes the curve's value from weight 0.5 up and keeps
        // its own below that.
        if (v.Is<bool>()) {
            v = Value(w >= 0.5f ? target > 0.5f : *v.As<bool>());
            return true;
        }
        // Integers are mixed as floats and rounded to the nearest, halves away from zero: 3 toward
        // 6 at weight 0.5 is 4.5, stored as 5.
        if (v.Is<std::int64_t>()) {
            float f = static_cast<float>(*v.As<std::int64_t>());
            mix(f);
            v = Value(static_cast<std::int64_t>(std::lround(f)));
            return true;
        }
        if (!v.ToNumber(d)) return false;
        float f = static_cast<float>(d);
        mix(f);
        v = Value(f);
        return true;
    }
    if (auto* c = v.As<Color>()) {
        Color n = *c;
        float* ch[] = {&n.r, &n.g, &n.b, &n.a};
        mix(*ch[axis]);
        v = Value(n);
        return true;
    }
    if (auto* p = v.As<Vector2>()) {
        if (axis > 1) return false;
        Vector2 n = *p;
        mix(axis == 0 ? n.x : n.y);
        v = Value(n);
        return true;
    }
    if (auto* p = v.As<Vector3>()) {
        if (axis > 2) return false;
        Vector3 n = *p;
        float f = Axis(n, axis);
        mix(f);
        SetAxis(n, axis, f);
        v = Value(n);
        return true;
    }
    if (auto* p = v.As<Vector4>()) {
        Vector4 n = *p;
        float* ch[] = {&n.x, &n.y, &n.z, &n.w};
        mix(*ch[axis]);
        v = Value(n);
        return true;
    }
    return false;
}

}  // namespace

void ClipSampler::Warn(const AnimationClip& clip, const CurveBinding& b, const SceneObject& root,
                       const std::string& why) {
    // The reason is not part of the key, so a curve that later fails in a different way on the
    // same object stays quiet.
    std::string key = std::to_string(root.GetInstanceID()) + "|" + clip.name + "|" + b.path + "|" +
                      b.property;
    if (!warned_.insert(key).second) return;
    Debug::LogWarning("Animation clip '" + clip.name + "' on '" + root.name() + "': curve '" +
                      (b.path.empty() ? "" : b.path + ":") + b.property + "' " + why);
}

// The returned reference points into bound_, so it holds only until a later call adds an entry or
// clears the list.
const std::vector<Transform*>& ClipSampler::Targets(const AnimationClip& clip, SceneObject& root) {
    const std::uint64_t edits = root.world() ? root.world()->edits() : 0;
    const ObjectId rootId = root.GetInstanceID();
    Bound* b = nullptr;
    for (Bound& candidate : bound_)
        if (candidate.clip == &clip) b = &candidate;
    // The clip's address alone does not prove a match, so the curve count and the first and last
    // paths are compared too. A root outside a world has no edit count to trust and is looked up
    // afresh each time.
    if (b && b->root == rootId && b->edits == edits && root.world() && b->targets.size() == clip.curves.size() &&
        (clip.curves.empty() || (b->firstPath == clip.curves.front().path && b->lastPath == clip.curves.back().path)))
        return b->targets;
    if (!b) {
        if (bound_.size() >= 32) bound_.clear();  // clips swapped out over a long session
        b = &bound_.emplace_back();
    }
    b->clip = &clip;
    b->root = rootId;
    b->edits = edits;
    b->targets.clear();
    // A failed lookup still stores a null, which keeps targets[i] in step with clip.curves[i];
    // Sample relies on that pairing.
    for (const CurveBinding& curve : clip.curves) {
        Transform* t = curve.path.empty() ? root.transform() : root.transform()->Find(curve.path);
        if (!t) Warn(clip, curve, root, "has no object at that path");
        b->targets.push_back(t);
    }
    b->firstPath = clip.curves.empty() ? std::string() : clip.curves.front().path;
    b->lastPath = clip.curves.empty() ? std::string() : clip.curves.back().path;
    return b->targets;
}

void ClipSampler::Sample(const AnimationClip& clip, SceneObject& root, float time, float weight) {
    weight = Mathf::Clamp01(weight);
    // At weight 0 nothing is looked up or written, so missing targets are not reported either.
    if (weight <= 0) return;
    struct PendingEuler {
        Transform* t;
        Vector3 euler;
    };
    std::vector<PendingEuler> eulers;
    struct PendingQuaternion {
        Transform* t;
        Quaternion from, to;
    };
    std::vector<PendingQuaternion> quaternions;

    const std::vector<Transform*>& targets = Targets(clip, root);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const CurveBinding& b = clip.curves[i];
        Transform* t = targets[i];
        if (!t) continue;
        const float v = b.curve.Evaluate(time);
        switch (b.target) {
            case CurveBinding::Target::LocalPosition: {
                Vector3 p = t->localPosition();
                // Each curve changes one axis of the current value, so axes without a curve keep
                // what they have.
                SetAxis(p, b.axis, Mathf::LerpUnclamped(Axis(p, b.axis), v, weight));
                t->SetLocalPosition(p);
                break;
            }
            case CurveBinding::Target::LocalScale: {
                Vector3 s = t->localScale();
                SetAxis(s, b.axis, Mathf::LerpUnclamped(Axis(s, b.axis), v, weight));
                t->SetLocalScale(s);
                break;
            }
            case CurveBinding::Target::LocalEuler: {
                PendingEuler* pe = nullptr;
                for (auto& e : eulers)
                    if (e.t == t) pe = &e;
                if (!pe) {
                    Vector3 base = t->localEulerAngles();
                    // The remembered angles are used only while the rotation still matches what
                    // was written last. If something else has turned the object since, its present
                    // angles are the starting point.
                    auto memo = euler_.find(t->GetInstanceID());
                    if (memo != euler_.end() && memo->second.written == t->localRotation())
                        base = memo->second.euler;
                    eulers.push_back({t, base});
                    pe = &eulers.back();
                }
                float cur = Axis(pe->euler, b.axis);
                SetAxis(pe->euler, b.axis, cur + (v - cur) * weight);
                break;
            }
            case CurveBinding::Target::LocalQuaternion: {
                PendingQuaternion* pq = nullptr;
                for (auto& q : quaternions)
                    if (q.t == t) pq = &q;
                if (!pq) {
                    // The target starts as the current rotation, so a component without a curve
                    // keeps its current value. The starting rotation is kept beside it for the
                    // blend after the loop.
                    quaternions.push_back({t, t->localRotation(), t->localRotation()});
                    pq = &quaternions.back();
                }
                float* part[] = {&pq->to.x, &pq->to.y, &pq->to.z, &pq->to.w};
                *part[b.axis & 3] = v;
                break;
            }
            case CurveBinding::Target::Active: {
                SceneObject* o = t->gameObject();
                bool on = weight >= 0.5f ? v > 0.5f : o->activeSelf();
                // SetActive is called only when the state really changes, not on every sample.
                if (on != o->activeSelf()) o->SetActive(on);
                break;
            }
            case CurveBinding::Target::Field: {
                Component* c = t->gameObject()->GetComponent(b.componentType);
                if (!c) {
                    Warn(clip, b, root, "finds no " + b.componentType + " component");
                    break;
                }
                const FieldInfo* f = c->GetType().FindField(b.fieldName);
                if (!f || f->readOnly) {
                    Warn(clip, b, root, "finds no writable field " + b.fieldName);
                    break;
                }
                const void* self = c;
                // The field is read into a Value, one channel is blended, and the whole is written
                // back. If Blend refuses the type or axis, set is not called.
                Value value = f->get(self);
                if (!Blend(value, b.axis, v, weight) || !f->set(c, value))
                    Warn(clip, b, root, "cannot be set on a " + f->type.Describe() + " field");
                break;
            }
        }
    }
    for (const PendingQuaternion& q : quaternions) {
        // Four separately evaluated components need not form a unit quaternion, so they are scaled
        // to length 1: (0, 0, 0, 2) becomes (0, 0, 0, 1). The negated test also skips a NaN
        // length, leaving the rotation alone.
        const float len = std::sqrt(Quaternion::Dot(q.to, q.to));
        if (!(len > 1e-6f)) continue;
        Quaternion to{q.to.x / len, q.to.y / len, q.to.z / len, q.to.w / len};
        q.t->SetLocalRotation(weight >= 1 ? to : Quaternion::Slerp(q.from, to, weight));
    }
    // These come after the quaternions, so on a transform that has both kinds of curve the Euler
    // angles win.
    for (const PendingEuler& e : eulers) {
        e.t->SetLocalEulerAngles(e.euler);
        // The rotation is read back after the write, so the next comparison is with what the
        // transform really holds.
        euler_[e.t->GetInstanceID()] = {e.t->localRotation(), e.euler};
    }
}

void ClipSampler::FireEvents(const AnimationClip& clip, SceneObject& root, float from, float to) {
    if (from == to) return;
    for (const AnimationEvent& e : clip.events) {
        // Leaving out the start lets adjoining spans meet without firing twice: an event at 0.5
        // fires for 0 to 0.5 but not for 0.5 to 1. A loop from 0.9 round to 0.1 must be passed as
        // separate spans, since from above to is taken as playing backwards.
        bool hit = from < to ? (e.time > from && e.time <= to) : (e.time >= to && e.time < from);
        if (!hit) continue;
        if (e.argument.IsNone()) root.SendMessage(e.function);
        else root.SendMessage(e.function, e.argument);
    }
}

}  // namespace hw
