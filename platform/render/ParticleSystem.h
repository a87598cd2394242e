#pragma once
// A particle effect, simulated headless; the renderer draws its particles as
// camera-facing squares with `material`.
//
// Play starts a run from time 0 (or resumes a paused one). Particles are
// emitted at `rateOverTime` per second and by bursts during each cycle of
// `duration` seconds; a looping effect runs until stopped. A non-looping one
// stops emitting at `duration` and stays playing until its last particle has
// lived out its start lifetime, so it ends at most duration + the longest
// start lifetime after it started. Stop ends emission at once (isPlaying turns
// false) and lets live particles finish unless told to clear them.
// Time is game time unless useUnscaledTime. Positions are in the object's own
// space (simulationSpace Local) or the world's. The effect's scale is its
// transform's (Hierarchy: the world scale, Local: its own) and multiplies
// particle size and speed.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/render/Material.h"

namespace hw {

template <class T>
class TypeBuilder;

enum class ParticleSystemCurveMode { Constant, TwoConstants };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
// What happens to the object when a run ends by itself (not by Stop).
enum class ParticleSystemStopAction { None, Disable, Destroy };

// A value that is either one constant or drawn between two for each particle.
struct MinMaxCurve {
    static void Bind(TypeBuilder<MinMaxCurve>& b);

    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 1;
    float constantMin = 1;
    float constantMax = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c), constantMin(c), constantMax(c) {}  // NOLINT
    MinMaxCurve(float lo, float hi)
        : mode(ParticleSystemCurveMode::TwoConstants), constantMin(lo), constantMax(hi) {}
    // `random01` picks between the two constants.
    float Evaluate(float random01) const;
    float Max() const;
};

struct ParticleBurst {
    static void Bind(TypeBuilder<ParticleBurst>& b);
    float time = 0;  // seconds into each cycle
    int count = 30;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::white();
};

class ParticleSystem : public Component {
public:
    static void Bind(TypeBuilder<ParticleSystem>& b);

    void OnEnable() override;
    void OnDisable() override;

    // Applies to the effects of child objects too unless withChildren is false.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float EffectiveScale() const;
    // The longest a run can last: duration + start delay + the longest start lifetime
    // (looping effects: forever, given as a negative number).
    float totalDuration() const;

    // Called once a frame by the ParticleSimulator.
    void Advance(float dt);

    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    MinMaxCurve startLifetime{5};
    MinMaxCurve startSpeed{5};
    MinMaxCurve startSize{1};
    Color startColor = Color::white();
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    float shapeAngle = 25;  // cone half-angle around forward, degrees
    int randomSeed = 0;     // 0: seeded from the object's id
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    std::shared_ptr<Material> material;

private:
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    void Spawn(int count);
    void Finished();
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::uint64_t rng_ = 0;
    bool seeded_ = false;
};

}  // namespace hw
