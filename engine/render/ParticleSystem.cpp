/*
 * Simulates particles and turns them into quads that face the view. Simulate advances the cycle
 * clock, gives birth through EmitOne by rate and bursts, then moves and ages the particles that
 * BuildGeometry and GetBounds read. state_ says whether time runs and emitting_ whether the cycle
 * still gives birth, so a stopped effect plays on until its last particle dies. Simulate returns
 * true on that step; RunStop is the separate call that notifies listeners and applies the stop
 * action. Positions are stored in world or local space according to main.simulationSpace, and
 * WorldPosition hides the difference from readers.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() = default;

// Only the settings are copied; live particles, the clock and the random state start fresh.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      overLifetime(other.overLifetime),
      randomSeed(other.randomSeed) {}

ParticleSystem::~ParticleSystem() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveParticleSystem(this);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    RenderSystem::Get().AddParticleSystem(this);
    // Children are left out, so that each one follows its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveParticleSystem(this);
    // Deactivation ends the effect without a stop notice; the next activation starts it afresh.
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    if (!withChildren || !GetGameObject()) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    GetGameObject()->GetComponentsInChildren<ParticleSystem>(all, true);
    // Makes sure this system is handled even when the search does not return it.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    for (ParticleSystem* ps : all)
        f(*ps);
}

float ParticleSystem::Random01() {
    if (rng_ == 0) {
        // Zero marks an unseeded state and is also the one value xorshift can never leave. A
        // randomSeed of 0 therefore falls back to a mix of the object id, and a mix of 0 becomes
        // 1.
        rng_ = randomSeed ? randomSeed : uint32_t(GetObjectId().index * 2654435761u + GetObjectId().generation);
        if (rng_ == 0) rng_ = 1;
    }
    // xorshift32: cheap, and each system has its own repeatable sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1: the largest is 16777215 /
    // 16777216.
    return float(rng_ >> 8) / float(1u << 24);
}

// Rewinds the cycle and puts the start delay in front of it again. Living particles and the random
// state are kept, so a replay continues the random sequence.
void ParticleSystem::Restart() {
    time_ = 0;
    delayLeft_ = main.startDelay;
    rateCarry_ = 0;
    burstsFired_.assign(emission.bursts.size(), 0);
    emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Paused) {
            ps.state_ = State::Playing;
            return;
        }
        // A system that is only playing out its last particles passes this test and starts a new
        // cycle alongside them.
        if (ps.state_ == State::Playing && ps.emitting_) return;
        ps.Restart();
        ps.state_ = State::Playing;
    });
}

// Ends emission but leaves state_ at Playing: Simulate makes the change to Stopped once no
// particle is left, so the stop is reported even when the particles are cleared here.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.particles_.clear();
        if (ps.state_ == State::Paused) ps.state_ = State::Playing;  // so the stop completes on the next step
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (state_ == State::Playing && (emitting_ || !particles_.empty())) return true;
    if (state_ == State::Paused) return true;
    if (!withChildren || !GetGameObject()) return false;
    std::vector<ParticleSystem*> all;
    GetGameObject()->GetComponentsInChildren<ParticleSystem>(all, false);
    // The list is gathered once, so each entry answers only for itself.
    return std::any_of(all.begin(), all.end(), [this](ParticleSystem* ps) { return ps != this && ps->IsAlive(false); });
}

void ParticleSystem::EmitOne() {
    // At the limit the birth is dropped, not postponed.
    if (int(particles_.size()) >= main.maxParticles) return;
    Vector3 pos = Vector3::zero();
    Vector3 dir = Vector3::forward();
    if (shape.enabled) {
        // Draws points in a cube and keeps those inside the unit sphere, which makes all
        // directions equally likely; very short vectors are refused because dividing by their
        // length is inaccurate. About half the draws pass, so all eight fail roughly 3 times in
        // 1000, and forward is used then.
        auto randomUnit = [&] {
            for (int i = 0; i < 8; ++i) {
                Vector3 v{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
                float m = v.SqrMagnitude();
                if (m > 1e-4f && m <= 1) return v / std::sqrt(m);
            }
            return Vector3::forward();
        };
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Point:
                break;
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                dir = randomUnit();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere && dir.z < 0) dir.z = -dir.z;
                // The distance is uniform along the radius, so particles are denser near the
                // centre.
                pos = dir * (shape.radius * Random01());
                break;
            }
            case ParticleSystemShapeType::Cone: {
                float a = Random01() * 2 * Mathf::PI;
                // The square root spreads births evenly over the disc: a quarter of them fall
                // within half the radius, which is a quarter of the area.
                float r = shape.radius * std::sqrt(Random01());
                pos = {r * std::cos(a), r * std::sin(a), 0};
                // The clamp keeps the tangent finite and positive.
                float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                // The lean grows with the distance from the axis: a particle at the centre flies
                // straight and one on the rim leans by the full angle. With no radius a random
                // share fills the cone instead.
                float edge = shape.radius > 0 ? r / shape.radius : Random01();
                dir = Vector3(std::cos(a) * spread * edge, std::sin(a) * spread * edge, 1).Normalized();
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = Vector3::Scale({Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f}, shape.boxSize);
                break;
        }
    }
    // The order of the random draws is part of the repeatable sequence; moving one changes what a
    // given seed produces.
    Particle p;
    // The lower bound keeps the age / lifetime division in BuildGeometry valid.
    p.lifetime = std::max(1e-3f, Pick(main.startLifetime));
    p.size = Pick(main.startSize);
    // A constant takes no random number, so systems without a rotation keep the sequence they always had.
    p.rotation = main.startRotation.min == main.startRotation.max ? main.startRotation.min : Pick(main.startRotation);
    p.color = main.randomColor ? Color::Lerp(main.startColor, main.startColorMax, Random01()) : main.startColor;
    float speed = Pick(main.startSpeed);
    // World particles take the transform once, at birth, and stay behind when the object moves;
    // local ones are transformed whenever they are read.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && GetTransform()) {
        p.position = GetTransform()->TransformPoint(pos);
        p.velocity = GetTransform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
    // Lets a stopped system move the particles emitted by hand. emitting_ stays false, so it stops
    // again when they have died.
    if (count > 0 && state_ == State::Stopped) state_ = State::Playing;
}

// Returns true only on the step that takes the system from Playing to Stopped.
bool ParticleSystem::Simulate(float dt) {
    if (state_ != State::Playing || dt < 0) return false;
    dt *= main.simulationSpeed;
    const float duration = std::max(main.duration, 0.05f);  // a zero cycle would wrap forever
    burstsFired_.resize(emission.bursts.size(), 0);         // bursts may be edited while playing
    // Emission first, so particles born this step already move.
    if (emitting_ && emission.enabled) {
        float t = dt;
        // The delay uses up its part of the step first: with 0.3 left and a step of 0.5, emission
        // gets 0.2.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, t);
            delayLeft_ -= used;
            t -= used;
        }
        // The time_ == 0 case lets a burst at time 0 fire even when no time is left after the
        // delay.
        if (delayLeft_ <= 0 && (t > 0 || time_ == 0)) {
            float remaining = t;
            // Each pass covers the rest of the current cycle; looping systems wrap and fire their bursts again.
            for (int guard = 0; guard < 64; ++guard) {
                float cycleLeft = std::max(0.0f, duration - time_);
                float step = std::min(remaining, cycleLeft);
                time_ += step;
                remaining -= step;
                // The fraction carries over so that low rates are not lost: a rate of 10 over 0.25
                // adds 2.5, which emits 2 and keeps 0.5, and the next such step emits 3.
                rateCarry_ += Pick(emission.rateOverTime) * step;
                int n = int(rateCarry_);
                rateCarry_ -= float(n);
                for (int i = 0; i < n; ++i)
                    EmitOne();
                for (size_t b = 0; b < emission.bursts.size(); ++b) {
                    const ParticleBurst& burst = emission.bursts[b];
                    // Catches up on every repeat the step has passed. A burst at 0.5 with interval
                    // 0.25 and 3 cycles fires at 0.5, 0.75 and 1.0. The small tolerance absorbs
                    // rounding in the summed time, and the cycle count ends the loop even at
                    // interval 0.
                    while (burstsFired_[b] < std::max(1, burst.cycles) &&
                           burst.time + float(burstsFired_[b]) * burst.repeatInterval <= time_ + 1e-6f) {
                        for (int i = 0; i < burst.count; ++i)
                            EmitOne();
                        ++burstsFired_[b];
                    }
                }
                if (time_ + 1e-6f < duration) break;
                if (!main.loop) {
                    emitting_ = false;
                    break;
                }
                time_ = 0;
                std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
                // A step that ends exactly on the boundary leaves the new cycle's first bursts to
                // the next step.
                if (remaining <= 0) break;
            }
        }
    } else if (emitting_) {
        time_ += dt;  // emission off: the cycle still runs out
        if (time_ >= duration) {
            if (main.loop)
                time_ = std::fmod(time_, duration);
            else
                emitting_ = false;
        }
    }
    // Motion and death.
    Vector3 gravity = Vector3::down() * (kGravity * main.gravityModifier);
    // Gravity points down in the world, so it is turned into the object's frame; otherwise a
    // tilted object would tilt the fall of its particles.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && GetTransform())
        gravity = GetTransform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in the same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        return true;
    }
    return false;
}

void ParticleSystem::RunStop() {
    // A listener may destroy this system, so self is tested before any member is read again.
    Ref<ParticleSystem> self(this);
    onStopped_.Invoke();
    if (!self || !GetGameObject()) return;
    switch (main.stopAction) {
        case ParticleSystemStopAction::Disable:
            GetGameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(GetGameObject());
            break;
        case ParticleSystemStopAction::None:
        // Callback needs nothing more, since the listeners were invoked above whatever the action.
        case ParticleSystemStopAction::Callback:
            break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World || !GetTransform()) return p.position;
    return GetTransform()->TransformPoint(p.position);
}

Bounds ParticleSystem::GetBounds() const {
    // Without particles the box has no size and sits at the object's position.
    if (particles_.empty()) return Bounds(GetTransform() ? GetTransform()->GetPosition() : Vector3::zero(), {});
    Vector3 first = WorldPosition(particles_[0]);
    Vector3 lo = first, hi = first;
    float biggest = 0;
    for (const Particle& p : particles_) {
        Vector3 w = WorldPosition(p);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
        biggest = std::max(biggest, p.size);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    // The box so far encloses only the centres, so it grows by the largest particle size. The
    // factor is at least 1, so shrinking over lifetime does not reduce the margin.
    b.Expand(biggest * Mathf::Max(1.0f, Mathf::Max(overLifetime.startSize, overLifetime.endSize)));
    return b;
}

const Material* ParticleSystem::GetDefaultMaterial() const {
    return RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::Particle);
}

void ParticleSystem::BuildGeometry(const RenderView& view, QuadBatch& batch) const {
    if (particles_.empty()) return;
    const Material* material = GetSharedMaterial();
    if (!material) material = GetDefaultMaterial();
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Scale of the system's object applies to the quads in local space, as authored.
    float scale = 1;
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && GetTransform()) {
        Vector3 s = GetTransform()->GetLossyScale();
        // A quad takes one factor, the mean of the axes: a scale of (2, 1, 3) gives 2. Absolute
        // values keep mirrored axes from cancelling out.
        scale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
    }
    for (const Particle& p : particles_) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color color = p.color;
        float size = p.size * scale;
        if (overLifetime.enabled) {
            color = color * Color::Lerp(overLifetime.startColor, overLifetime.endColor, t);
            size *= Mathf::Lerp(overLifetime.startSize, overLifetime.endSize, t);
        }
        Vector3 c = WorldPosition(p);
        // Half extents along the view's own axes make the quad face the view.
        Vector3 r = view.right * (size * 0.5f), u = view.up * (size * 0.5f);
        if (p.rotation != 0) {
            const float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
            // Positive angles turn clockwise as seen in the view: at 90 degrees up becomes the old
            // right. The result waits in a temporary because the next line still needs the
            // unturned r.
            const Vector3 turnedRight = r * cs - u * sn;
            u = u * cs + r * sn;
            r = turnedRight;
        }
        // Same corner order as uvs: bottom left, top left, top right, bottom right.
        const Vector3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
        batch.DrawQuad(corners, uvs, color, TextureRef(), material, GetPropertyBlockOrNull());
    }
}

}  // namespace engine
