#pragma once
// A small particle system drawn as camera-facing quads: bursts and a rate over time, a lifetime, start speed, size
// and colour (each a constant or a random value between two), gravity, colour and size over the lifetime, and an
// emission shape. It plays when its object becomes active (unless told not to), and can stop its own object when
// it is done.
//
// The render system advances every enabled system once a frame, after LateUpdate, on scaled time (or unscaled
// time when asked); headless too, so tests can read the particle count and the state. A system is playing from
// Play until it has stopped emitting and its last particle has died; at that moment `onStopped` is raised and
// the stop action runs.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
/// What a system does to its own object once it has stopped.
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemShapeType { Point, Sphere, Hemisphere, Cone, Box };

/// A value picked between two constants (the same for a constant).
struct ParticleMinMax {
    float min = 0;  ///< lower end
    float max = 0;  ///< upper end
    ParticleMinMax(float constant = 0) : min(constant), max(constant) {}
    ParticleMinMax(float lo, float hi) : min(lo), max(hi) {}
};

/// A number of particles emitted at a time of each cycle, repeated `cycles` times `repeatInterval` apart.
struct ParticleBurst {
    float time = 0;                ///< seconds into the cycle
    int count = 30;                ///< particles per burst
    int cycles = 1;                ///< how many bursts
    float repeatInterval = 0.01f;  ///< seconds between them
};

class ParticleSystem : public Renderer {
public:
    /// Settings of the whole system.
    struct MainModule {
        float duration = 5;  ///< seconds of one cycle of emission
        bool loop = true;
        float startDelay = 0;  ///< seconds from Play to the first emission
        ParticleMinMax startLifetime = 5;
        ParticleMinMax startSpeed = 5;
        ParticleMinMax startSize = 1;
        ParticleMinMax startRotation = 0;  ///< degrees the quad is turned on screen
        Color startColor = Color::white();
        Color startColorMax = Color::white();  ///< with `randomColor`, colours are picked between the two
        bool randomColor = false;
        float gravityModifier = 0;  ///< times the world gravity of 9.81 m/s² downward
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool playOnAwake = true;  ///< play each time the object becomes active
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
    };
    /// Where new particles come from.
    struct EmissionModule {
        bool enabled = true;
        ParticleMinMax rateOverTime = 10;  ///< particles per second
        std::vector<ParticleBurst> bursts;
    };
    /// The volume particles start in and the direction they leave it (cones open along the local +Z axis).
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;  ///< cone half-angle in degrees
        float radius = 1;
        Vector3 boxSize = Vector3::one();
    };
    /// Colour and size multipliers from birth to death.
    struct OverLifetimeModule {
        bool enabled = false;
        Color startColor = Color::white();
        Color endColor = Color::white();
        float startSize = 1;
        float endSize = 1;
    };
    /// One live particle.
    struct Particle {
        Vector3 position;  ///< in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;  ///< degrees, clockwise on screen
        Color color;
    };

    ParticleSystem();
    /// A copy takes the settings, not the particles or the play state.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    ///@name Modules
    MainModule main;                  ///< duration, start values, gravity, play on awake, stop action
    EmissionModule emission;          ///< rate and bursts
    ShapeModule shape;                ///< emission volume
    OverLifetimeModule overLifetime;  ///< colour and size over the lifetime
    /// Seed of the system's own random numbers (0: taken from its identity).
    uint32_t randomSeed = 0;

    ///@name Playback
    /// Starts (or resumes) emission; a system already playing goes on.
    void Play(bool withChildren = true);
    /// Stops emission; with StopEmittingAndClear the particles go too.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    /// Removes every particle (emission goes on).
    void Clear(bool withChildren = true);
    /// Emits `count` particles now.
    void Emit(int count);
    /// Advances the system by `seconds`; true when it stopped during this step (the caller then runs the stop).
    bool Simulate(float seconds);
    /// Raises `onStopped` and runs the stop action (the render system calls it after Simulate returned true).
    void RunStop();

    ///@name State
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsStopped() const { return state_ == State::Stopped; }
    /// True while the system (or one of its children) emits or has particles.
    bool IsAlive(bool withChildren = true) const;
    int GetParticleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    /// Seconds into the current cycle.
    float GetTime() const { return time_; }
    /// Raised once each time the system has stopped (emission over and no particle left).
    Event<>& onStopped() { return onStopped_; }

    ///@name Drawing
    Bounds GetBounds() const override;
    bool BuildsGeometry() const override { return true; }
    const Material* GetDefaultMaterial() const override;
    void BuildGeometry(const RenderView& view, QuadBatch& batch) const override;
    /// World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForSelfAndChildren(bool withChildren, F f);
    float Random01();
    float Pick(const ParticleMinMax& v) { return v.min + (v.max - v.min) * Random01(); }
    void EmitOne();
    void Restart();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    std::vector<int> burstsFired_;
    std::vector<Particle> particles_;
    uint32_t rng_ = 0;
    Event<> onStopped_;
};

}  // namespace engine
