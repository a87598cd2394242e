/*
 * Moves an upright capsule by sweeping it through the physics scene, then tells the components on
 * its object what it touched. Move builds a Bullet capsule, a query filter, a gap and a slope
 * cosine, and a CapsuleMover uses them to push the capsule out of overlaps and run the up, across
 * and down passes. The result goes back to the transform, and the flags stay in collisionFlags_.
 * The next Move reads those flags, because steps are climbed only from the ground. SimpleMove adds
 * accumulated gravity on top of Move.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsScene.h"
#include "platform/time/Time.h"

namespace hw {
namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The first touch of one collider during a run. moveLength is the distance covered within the pass
// that met it, not along the whole motion.
struct MoveHit {
    detail::Part part;
    Vector3 point, normal;
    Vector3 direction;  // of the sweep that met it
    float moveLength;
};

// The three passes of a move (up by the step height, across, back down),
// each a sweep-and-slide of an upright capsule.
class CapsuleMover {
public:
    // Scene, shape and filter are kept by reference, so they must outlive the mover; Move holds
    // them in the same scope.
    CapsuleMover(detail::PhysicsScene& scene, const btConvexShape& shape,
                 const detail::QueryFilter& filter, float gap, float cosSlope)
        : scene_(scene), shape_(shape), filter_(filter), gap_(gap), cosSlope_(cosSlope) {}

    struct Result {
        int flags = CollisionFlags::None;
        bool steppedOntoSteep = false;
    };

    // Pushes the capsule out along the deepest overlap only, then queries again, since one push
    // may clear other overlaps or cause new ones. The extra half gap leaves it slightly clear of
    // the surface. After four rounds it goes on with whatever overlap is left.
    void Depenetrate(Vector3& pos) {
        std::vector<detail::PhysicsScene::Penetration> pushes;
        for (int i = 0; i < 4; ++i) {
            scene_.Penetrations(shape_, Pose(pos), filter_, pushes);
            if (pushes.empty()) return;
            auto deepest = std::max_element(pushes.begin(), pushes.end(),
                                            [](auto& a, auto& b) { return a.depth < b.depth; });
            pos += deepest->normal * (deepest->depth + gap_ * 0.5f);
        }
    }

    // Moves `pos`, the capsule's centre in world space, and starts with an empty hit list, so a
    // second run replaces the hits of the first.
    Result Run(Vector3& pos, Vector3 motion, float lift) {
        hits_.clear();
        Result r;
        const float startY = pos.y;
        const float rise = std::max(0.0f, motion.y);
        float liftUsed = 0;
        if (rise + lift > 0) {
            const float moved = Slide(pos, {0, rise + lift, 0}, Pass::Up, r.flags);
            // Only height gained beyond the requested rise counts as step lift. With motion.y 0.1
            // and lift 0.3 the pass asks for 0.4; if a ceiling stops it at 0.25, liftUsed is 0.15.
            liftUsed = Mathf::Clamp(moved - rise, 0.0f, lift);
        }
        const Vector3 across{motion.x, 0, motion.z};
        if (across.sqrMagnitude() > 1e-12f) Slide(pos, across, Pass::Across, r.flags);
        // The lift is taken back here together with any downward motion: liftUsed 0.3 and motion.y
        // -0.2 give a drop of 0.5. Without this a walk over flat ground would end in the air.
        const float drop = liftUsed + std::max(0.0f, -motion.y);
        if (drop > 0) {
            landedSteep_ = false;
            Slide(pos, {0, -drop, 0}, Pass::Down, r.flags);
            // True only when the lift was used, the first surface met on the way down was too
            // steep, and the capsule still ended higher than it began.
            r.steppedOntoSteep = liftUsed > 0 && landedSteep_ && pos.y > startY + 1e-3f;
        }
        return r;
    }

    const std::vector<MoveHit>& hits() const { return hits_; }

private:
    enum class Pass { Up, Across, Down };

    btTransform Pose(Vector3 p) const { return detail::MakePose(p, Quaternion::identity()); }

    // Moves along `delta`, sliding where the pass allows; returns the distance covered.
    float Slide(Vector3& pos, Vector3 delta, Pass pass, int& flags) {
        Vector3 remaining = delta;
        float travelled = 0;
        bool first = true;
        // Each round handles one surface; the limit of four ends the pass in corners where the
        // slides keep meeting new ones.
        for (int i = 0; i < 4; ++i) {
            const float dist = remaining.magnitude();
            if (dist < 1e-6f) break;
            const Vector3 dir = remaining / dist;
            detail::SweepHit hit;
            // The sweep reaches `gap` further than the move, so a surface just beyond the end is
            // found and the distance to it kept.
            if (!scene_.Sweep(shape_, Pose(pos), Pose(pos + dir * (dist + gap_)), filter_, hit)) {
                pos += remaining;
                travelled += dist;
                break;
            }
            // Stop `gap` short; a hit within the gap still counts as a touch.
            const float step = Mathf::Clamp(hit.fraction * (dist + gap_) - gap_, 0.0f, dist);
            // With dist 1, gap 0.02 and a hit at fraction 0.5, the step is 0.5 * 1.02 - 0.02 =
            // 0.49. A hit closer than the gap gives a step of 0, never a step backwards.
            pos += dir * step;
            travelled += step;
            Record(hit, dir, travelled);
            Vector3 n = hit.normal;
            // The normal is compared by its y, the cosine of the slope angle for a unit normal.
            // The extra ray is used only on the way down, where an edge's tilted normal could hide
            // flat ground.
            const bool walkable = n.y >= cosSlope_ || (pass == Pass::Down && GroundUnder(hit, pos));
            if (pass == Pass::Up) {
                // The up pass ends at its first hit without sliding, and only a surface facing
                // downwards sets Above.
                if (n.y < 0) flags |= CollisionFlags::Above;
                break;
            }
            if (pass == Pass::Down) {
                if (walkable) {
                    flags |= CollisionFlags::Below;
                    break;
                }
                // Only the first surface met counts, so a steep one reached after sliding off
                // another does not cancel the step.
                if (first) landedSteep_ = true;
                flags |= CollisionFlags::Sides;  // too steep to stand on: slide down it
            } else if (!walkable) {
                // Walls (and anything steeper than the limit) block sideways
                // only, so they cannot be climbed by sliding up them.
                flags |= CollisionFlags::Sides;
                n.y = 0;
                // Nothing is left of the normal once flattened, as under a level ceiling, so there
                // is no direction to slide in and the pass ends.
                if (n.sqrMagnitude() < 1e-8f) break;
                n = n.normalized();
            }
            first = false;
            remaining = dir * (dist - step);
            // Removes the part of the remaining move that points along the normal, leaving the
            // part along the surface. On a walkable slope the normal keeps its y, which turns a
            // sideways move uphill.
            remaining -= n * Vector3::Dot(remaining, n);
            // Stops once the slide no longer makes headway along the original direction, so the
            // capsule does not bounce back and forth in a corner.
            if (Vector3::Dot(remaining, delta) <= 0) break;
        }
        return travelled;
    }

    // A capsule resting on an edge touches it with a tilted normal; the surface
    // just past the contact, seen from above, says whether it can be stood on.
    bool GroundUnder(const detail::SweepHit& hit, Vector3 capsule) {
        // The probe point is 1 cm outwards from the capsule's axis past the contact; the ray
        // starts 2 cm above it and reaches 3 cm below.
        Vector3 out{hit.point.x - capsule.x, 0, hit.point.z - capsule.z};
        out = out.normalized() * 0.01f;
        RaycastHit below;
        return scene_.Raycast(hit.point + out + Vector3{0, 0.02f, 0}, Vector3::down(), 0.05f,
                              filter_, below) &&
               below.normal.y >= cosSlope_;
    }

    void Record(const detail::SweepHit& hit, Vector3 dir, float travelled) {
        // One entry per collider: later touches, in this pass or a following one, are dropped, so
        // the first point and direction are what gets reported.
        if (!hit.part.collider) return;
        for (const MoveHit& h : hits_)
            if (h.part.collider == hit.part.collider) return;
        hits_.push_back({hit.part, hit.point, hit.normal, dir, travelled});
    }

    detail::PhysicsScene& scene_;
    const btConvexShape& shape_;
    const detail::QueryFilter& filter_;
    float gap_;
    float cosSlope_;
    bool landedSteep_ = false;
    std::vector<MoveHit> hits_;
};

// Tells a setter whether to take the value. NaN, infinity and anything under `low` are refused
// with a warning, and the old value stays.
bool Settable(const CharacterController& c, const char* what, float v, float low) {
    if (std::isfinite(v) && v >= low) return true;
    Debug::LogWarning("CharacterController on '" + c.name() + "': bad " + what);
    return false;
}

}  // namespace

void CharacterController::Bind(TypeBuilder<CharacterController>& b) {
    b.Property("center", &CharacterController::center, &CharacterController::SetCenter);
    b.Property("radius", &CharacterController::radius, &CharacterController::SetRadius);
    b.Property("height", &CharacterController::height, &CharacterController::SetHeight);
    b.Property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit);
    b.Property("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset);
    b.Property("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth);
    b.Property("minMoveDistance", &CharacterController::minMoveDistance,
               &CharacterController::SetMinMoveDistance);
    // These three have no setter here: they are results of Move.
    b.Property("isGrounded", &CharacterController::isGrounded);
    b.Property("velocity", &CharacterController::velocity);
    b.Property("collisionFlags", &CharacterController::collisionFlags);
}

void CharacterController::SetRadius(float r) {
    if (!Settable(*this, "radius", r, 0) || r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    if (!Settable(*this, "height", h, 0) || h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CharacterController::SetCenter(Vector3 c) {
    if (!Finite(c) || c == center_) return;
    center_ = c;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    // Slope, step, skin and minimum distance are not part of shape(), so their setters skip
    // ShapeChanged and the next Move reads them.
    if (Settable(*this, "slopeLimit", degrees, 0)) slopeLimit_ = std::min(degrees, 180.0f);
}

void CharacterController::SetStepOffset(float h) {
    if (Settable(*this, "stepOffset", h, 0)) stepOffset_ = h;
}

void CharacterController::SetSkinWidth(float w) {
    if (Settable(*this, "skinWidth", w, 0)) skinWidth_ = w;
}

void CharacterController::SetMinMoveDistance(float d) {
    if (Settable(*this, "minMoveDistance", d, 0)) minMoveDistance_ = d;
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    // The height never falls below a sphere's: radius 0.5 with height 0.4 gives 1.0.
    s.height = std::max(height_, 2 * radius_);
    s.direction = 1;
    return s;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    velocity_ = {};
}

int CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    if (!Finite(motion)) {
        Debug::LogWarning("CharacterController.Move on '" + name() + "': non-finite motion refused");
        return CollisionFlags::None;
    }
    // Set while the reports below go out. Without it a handler that moves the controller could
    // recurse without end.
    if (moving_) {
        Debug::LogWarning("CharacterController.Move on '" + name() + "' from its own hit report is ignored");
        return collisionFlags_;
    }
    const float dt = Time::deltaTime();
    // The flags of the last full move are kept, so a controller standing still remains grounded.
    if (motion.magnitude() < minMoveDistance_) {
        velocity_ = {};
        return collisionFlags_;
    }
    Transform* t = transform();
    PhysicsWorld* physics = PhysicsWorld::Of(gameObject()->world());
    // Without a physics world the motion is applied whole, with no obstacles and no ground.
    if (!physics) {
        t->SetPosition(t->position() + motion);
        velocity_ = dt > 0 ? motion / dt : Vector3{};
        return collisionFlags_ = CollisionFlags::None;
    }
    detail::PhysicsScene& scene = physics->scene();
    scene.Prepare(false);

    const Vector3 s = t->lossyScale();
    const float r = std::max(radius_ * std::max(std::fabs(s.x), std::fabs(s.z)), 1e-3f);
    const float h = std::max(height_ * std::fabs(s.y), 2 * r);
    // Bullet takes the length between the two end spheres' centres, not the full height: r 0.5 and
    // h 2 give 1.
    btCapsuleShape capsule(r, h - 2 * r);
    detail::QueryFilter filter;
    filter.mask = LayerMask::kEverything;
    filter.triggers = false;
    filter.ignoreOwner = gameObject()->GetInstanceID();
    filter.ignoreRoot = t;
    // The default skinWidth of 0.08 becomes 0.02, and 0 becomes 0.001, so there is always some gap
    // to stop short by.
    const float gap = Mathf::Clamp(skinWidth_, 0.001f, 0.02f);
    // The small allowance lets a slope exactly at the limit pass despite rounding: 45 degrees
    // gives about 0.7070 instead of 0.7071.
    const float cosSlope = std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f;
    CapsuleMover mover(scene, capsule, filter, gap, cosSlope);

    const Vector3 start = t->TransformPoint(center_);
    Vector3 pos = start;
    mover.Depenetrate(pos);
    // Kept so that a second run starts from the position free of the first run's movement, without
    // repeating the push-out.
    const Vector3 settled = pos;
    // isGrounded still answers for the previous Move here, so a step is lifted over only when that
    // one ended on the ground.
    const bool walking = isGrounded() && (motion.x * motion.x + motion.z * motion.z) > 1e-12f;
    const float lift = walking ? std::min(stepOffset_, h) : 0.0f;
    CapsuleMover::Result result = mover.Run(pos, motion, lift);
    if (result.steppedOntoSteep) {
        // The step only led onto a slope too steep to stand on: walk without it.
        pos = settled;
        result = mover.Run(pos, motion, 0);
    }

    const Vector3 moved = pos - start;
    // Applied as a difference, because pos is the capsule's centre and the transform's origin may
    // lie elsewhere. It includes the push-out, and so does velocity_.
    t->SetPosition(t->position() + moved);
    scene.SyncCollider(*this);
    velocity_ = dt > 0 ? moved / dt : Vector3{};
    collisionFlags_ = result.flags;

    // Reports go out after the move, so a handler sees where it ended.
    std::vector<std::pair<Ref<Collider>, MoveHit>> hits;
    // Copied with a Ref for each collider, because a handler may destroy one that is still waiting
    // to be reported.
    for (const MoveHit& hit : mover.hits()) hits.emplace_back(hit.part.collider, hit);
    moving_ = true;
    for (auto& [ref, hit] : hits) {
        Collider* other = ref.Get();
        // Checked again for each report: an earlier handler may have removed this collider or
        // disabled the controller, which drops the rest.
        if (!other || !scene.Has(*other) || !isActiveAndEnabled()) continue;
        ControllerColliderHit report;
        report.controller = this;
        report.collider = other;
        report.gameObject = other->gameObject();
        report.transform = other->transform();
        report.rigidbody = hit.part.body;
        report.point = hit.point;
        report.normal = hit.normal;
        report.moveDirection = hit.direction;
        report.moveLength = hit.moveLength;
        // A copy of the component list, so handlers can add or remove components while it is
        // walked.
        std::vector<Ref<Component>> targets;
        for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
        for (auto& target : targets)
            if (Component* c = target.Get()) c->OnControllerColliderHit(report);
    }
    moving_ = false;
    return collisionFlags_;
}

// With gravity.y -10 and a deltaTime of 0.02, the first frame gives a fall speed of -0.2 and a
// drop of 0.004; a second frame in the air gives -0.4 and 0.008. Gravity is added on the ground
// too, which presses the capsule down so that the down pass finds the ground again.
bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = Time::deltaTime();
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += Physics::gravity.y * dt;
    Move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    if (isGrounded()) fallSpeed_ = 0;
    return isGrounded();
}

}  // namespace hw
