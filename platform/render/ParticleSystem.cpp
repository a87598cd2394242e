/*
 * Runs particle effects on the CPU. Play, Stop and Pause only switch state flags; Advance does the
 * work, moving and retiring live particles, then emitting new ones through Spawn and detecting the
 * end of a run. Spawn draws its random numbers from one generator per system, so the order of
 * draws is part of the result. A system that was stopped still has to be advanced until its
 * remaining particles have died.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"

namespace hw {
namespace {
constexpr Vector3 kGravity{0, -9.81f, 0};
}

// r is clamped to 0..1 and blends from constantMin to constantMax: with 2 and 6, r = 0.25 gives 3.
float MinMaxCurve::Evaluate(float r) const {
    if (mode == ParticleSystemCurveMode::Constant) return constant;
    return constantMin + (constantMax - constantMin) * Mathf::Clamp01(r);
}
float MinMaxCurve::Max() const {
    // Takes the larger of the two, so limits given in reverse order still yield the upper bound.
    return mode == ParticleSystemCurveMode::Constant ? constant : std::max(constantMin, constantMax);
}

void MinMaxCurve::Bind(TypeBuilder<MinMaxCurve>& b) {
    b.Field("mode", &MinMaxCurve::mode);
    b.Field("constant", &MinMaxCurve::constant);
    b.Field("constantMin", &MinMaxCurve::constantMin);
    b.Field("constantMax", &MinMaxCurve::constantMax);
}

void ParticleBurst::Bind(TypeBuilder<ParticleBurst>& b) {
    b.Field("time", &ParticleBurst::time);
    b.Field("count", &ParticleBurst::count);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::OnEnable() {
    // Starts this system alone, because each system has its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, true); }

// Resuming keeps the time and the emission carry. A system already playing is left as it is, not
// restarted, even when it has finished emitting and is waiting for its last particles.
void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.time_ = 0;
        p.emitCarry_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        // Advance does nothing while paused, so without this reset the particles left by a paused
        // system would stay frozen.
        p.paused_ = false;
        p.emitting_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

float ParticleSystem::EffectiveScale() const {
    const Transform* t = transform();
    if (!t) return 1;
    Vector3 s = scalingMode == ParticleSystemScalingMode::Hierarchy ? t->lossyScale()
                : scalingMode == ParticleSystemScalingMode::Local   ? t->localScale()
                                                                    : Vector3::one();
    // Averages the axes without their signs, so a mirrored axis does not cancel another: (2, -1,
    // 3) gives 2. Shape mode gives 1.
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}

float ParticleSystem::totalDuration() const {
    if (loop) return -1;
    return std::max(0.0f, startDelay) + std::max(0.0f, duration) + std::max(0.0f, startLifetime.Max());
}

float ParticleSystem::Random01() {
    // Seeded on the first draw only. Later changes to randomSeed have no effect, and a new Play
    // continues the sequence.
    if (!seeded_) {
        rng_ = randomSeed != 0 ? static_cast<std::uint64_t>(randomSeed)
                               : 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(GetInstanceID());
        seeded_ = true;
    }
    // splitmix64: fixed here so every machine draws the same particles.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Spawn(int count) {
    // Particles beyond the limit are dropped, not postponed. If maxParticles was lowered below the
    // live count, room is negative and nothing is emitted.
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const float scale = EffectiveScale();
    const Transform* t = transform();
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World && t;
    const float cone = Mathf::Clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad;
    for (int i = 0; i < count; ++i) {
        // A direction within the cone round +Z.
        float cosT = 1 - Random01() * (1 - std::cos(cone));
        float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        float phi = Random01() * 2 * Mathf::PI;
        Vector3 dir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
        Particle p;
        // A number is drawn for each curve even when it is constant, so each particle uses five
        // draws and changing a curve's mode does not shift the others.
        p.lifetime = std::max(1e-4f, startLifetime.Evaluate(Random01()));
        p.velocity = dir * (startSpeed.Evaluate(Random01()) * scale);
        p.size = startSize.Evaluate(Random01()) * scale;
        p.color = startColor;
        // World particles take the object's place and rotation at birth and do not follow it
        // afterwards.
        if (world) {
            p.position = t->position();
            p.velocity = t->rotation() * p.velocity;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || dt <= 0) return;
    if (!playing_ && particles_.empty()) return;

    // Gravity acts along -Y of the simulation space, so for a Local effect it is the object's own
    // down.
    const Vector3 fall = kGravity * (gravityModifier * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        p.velocity += fall;
    }
    // Dead particles go before emission, which frees their room under maxParticles for this step.
    // New ones are first moved in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (!playing_) return;
    const float before = time_ - startDelay;
    time_ += dt;
    const float after = time_ - startDelay;
    // The minimum keeps the burst arithmetic from dividing by zero when duration is 0.
    const float cycle = std::max(1e-3f, duration);
    if (emitting_ && after > 0) {
        // The part of this step that falls inside the emission window.
        float from = std::max(0.0f, before);
        float to = loop ? after : std::min(after, cycle);
        if (to > from) {
            // The fraction is carried to the next step: at 10 per second, steps of 0.25 s add 2.5
            // each, giving 2 particles and then 3.
            emitCarry_ += rateOverTime * (to - from);
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Spawn(n);
            for (const ParticleBurst& b : bursts) {
                if (b.time < 0 || b.time > cycle) continue;
                // Each cycle's burst, once its moment falls in [from, to).
                float k = std::max(0.0f, std::ceil((from - b.time) / cycle));
                for (float at = b.time + k * cycle; at < to; k += 1, at = b.time + k * cycle)
                    if (at >= from && (loop || k == 0)) Spawn(b.count);
            }
        }
    }
    if (!loop && after >= cycle) {
        emitting_ = false;
        if (particles_.empty()) {
            playing_ = false;
            // Must stay the last action here, since it may disable or destroy the object that owns
            // this system.
            Finished();
        }
    }
}

void ParticleSystem::Finished() {
    SceneObject* o = gameObject();
    if (!o) return;
    if (stopAction == ParticleSystemStopAction::Disable) o->SetActive(false);
    else if (stopAction == ParticleSystemStopAction::Destroy && o->world()) o->world()->Destroy(o);
}

void ParticleSystem::Bind(TypeBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::duration);
    b.Field("loop", &ParticleSystem::loop);
    b.Field("startDelay", &ParticleSystem::startDelay);
    b.Field("startLifetime", &ParticleSystem::startLifetime);
    b.Field("startSpeed", &ParticleSystem::startSpeed);
    b.Field("startSize", &ParticleSystem::startSize);
    b.Field("startColor", &ParticleSystem::startColor);
    b.Field("gravityModifier", &ParticleSystem::gravityModifier);
    b.Field("simulationSpace", &ParticleSystem::simulationSpace);
    b.Field("scalingMode", &ParticleSystem::scalingMode);
    b.Field("playOnAwake", &ParticleSystem::playOnAwake);
    b.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    b.Field("maxParticles", &ParticleSystem::maxParticles);
    b.Field("rateOverTime", &ParticleSystem::rateOverTime);
    b.Field("bursts", &ParticleSystem::bursts);
    b.Field("shapeAngle", &ParticleSystem::shapeAngle);
    b.Field("randomSeed", &ParticleSystem::randomSeed);
    b.Field("stopAction", &ParticleSystem::stopAction);
    b.Field("material", &ParticleSystem::material);
    b.Property("isPlaying", &ParticleSystem::isPlaying);
    b.Property("particleCount", &ParticleSystem::particleCount);
    b.Property("time", &ParticleSystem::time);
    // Bound through wrappers without parameters, because a member pointer does not carry the
    // default arguments of Play and Stop.
    b.Method("Play", &ParticleSystem::PlayAll);
    b.Method("Stop", &ParticleSystem::StopAll);
}

}  // namespace hw
