#pragma once
// The engine's application: owns the clock, time, scenes, routines and engine systems, and runs the frame.
//
// One frame, in this order (the game relies on it):
//  1. update Time (the simulated clock advances; scaled, unscaled, real time, frame count), then poll input (engine
//     systems: window events or scripted input due by the frame's time, UI pointer handling; focus loss and
//     minimising raise the app pause, regaining focus the resume);
//  2. run the main-thread queue (posted callbacks, continuations of tasks completed since; due delays first);
//  3. Start of components that became enabled and active since the last frame;
//  4. physics steps: the accumulator takes the frame delta, scaled and then capped at maximumDeltaTime (no steps at
//     time scale 0), in steps of fixedDeltaTime, at most maximumDeltaTime / fixedDeltaTime of them (rounded up).
//     Each step: FixedUpdate of components, then every system's FixedStep (physics-step tweens), then every
//     system's PhysicsStep (transforms pushed, one simulation step, poses written back, contact callbacks), then
//     routines waiting for the physics step;
//  5. Update of components; routines waiting for the next frame, for seconds or for a condition; invokes;
//     systems' Update (tweens);
//  6. systems' Animate (animators, IK, constraints);
//  7. LateUpdate of components; systems' LateUpdate (late ticks, late tweens);
//  8. systems' Render (nothing when headless);
//  9. end of frame: routines waiting for the end of frame, destroyed objects removed, finished scene loads
//     activated, what their creation destroyed removed, systems' EndOfFrame, the preferences flushed when
//     something changed.
// An exception escaping any callback is logged with its type and message and the frame goes on. A component whose
// destruction was asked for (Destroy) gets no Start, FixedUpdate, Update or LateUpdate in the rest of the frame.
// A routine waiting for the next frame resumes in the update phase of the next frame, whatever phase it waited in.
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;

/// A part of the engine that takes part in the frame (physics, tweens, animation, audio, rendering, input).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Update() {}
    virtual void Animate() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    /// Called once when the application shuts down, before scenes are destroyed.
    virtual void Shutdown() {}
};

struct ApplicationSettings {
    /// No window, silent audio; the clock is simulated unless `frameStep` is 0 and `simulatedClock` is false.
    bool headless = true;
    /// Use a simulated clock advanced by `frameStep` each frame.
    bool simulatedClock = true;
    double frameStep = 1.0 / 60.0;
    /// Start of the simulated wall clock (unix seconds); 0 takes the host's current time.
    double wallClockStart = 0;
    /// Where prefs.sqlite and the service logs live; empty keeps the preferences in memory.
    std::filesystem::path dataDir;
    bool hasFocus = true;
    bool hasGraphicsDevice = true;
};

class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application, or null.
    static Application* Current() { return current_; }
    /// The running application; throws an invalid-operation error when there is none.
    static Application& Require();

    ///@name Running
    /// Runs one frame.
    void Tick();
    /// Runs frames until quit is requested or `maxFrames` frames ran (0: no limit). Returns the frames run.
    uint64_t Run(uint64_t maxFrames = 0);
    /// Asks the loop to stop after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    /// Sends the quit callbacks, flushes the preferences and destroys every scene. Called by the destructor too.
    void Shutdown();

    ///@name Start-up hooks
    /// Runs before the first scene loads (the original engine's "before scene load" initialisers).
    Event<>& beforeFirstSceneLoad() { return beforeFirstSceneLoad_; }
    /// Runs once the first scene is loaded and enabled.
    Event<>& afterFirstSceneLoad() { return afterFirstSceneLoad_; }
    /// Raises the hooks around loading `firstScene` immediately.
    void StartWithScene(const std::string& firstScene);

    ///@name Pause, focus and quit
    void SetFocus(bool focused);
    bool HasFocus() const { return settings_.hasFocus; }
    bool HasGraphicsDevice() const { return settings_.hasGraphicsDevice; }
    /// Overrides what the application reports about its graphics device (settings file, tests).
    void SetHasGraphicsDevice(bool has) { settings_.hasGraphicsDevice = has; }
    bool IsPaused() const { return paused_; }
    Event<bool>& onPause() { return onPause_; }
    Event<bool>& onFocus() { return onFocus_; }
    Event<>& onQuit() { return onQuit_; }

    ///@name Parts
    Clock& GetClock() { return *clock_; }
    /// The simulated clock, or null with a real one.
    SimulatedClock* GetSimulatedClock() { return simClock_; }
    TimeState& GetTime() { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    SceneManager::State& Scenes() { return *scenes_; }
    const ApplicationSettings& GetSettings() const { return settings_; }
    const std::filesystem::path& GetDataDir() const { return settings_.dataDir; }

    /// Adds an engine system; systems run in the order they were added.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        systems_.push_back({std::type_index(typeid(T)), std::move(sys)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return *s;
        return AddSystem<T>();
    }

    ///@name Internal: component lifecycle bookkeeping
    void MakeLive(Component& c);
    void MakeUnlive(Component& c);
    void ScheduleDestroy(Object& object, float delay);
    void AddInvoke(Component& owner, const std::string& name, std::function<void()> call, float delay, float rate);
    void CancelInvokes(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string* name) const;
    /// Runs `onDue` once the clock reaches `realtime`, in step 2; `onCancel` if the application shuts down first.
    void AddTimer(double realtime, std::function<void()> onDue, std::function<void()> onCancel);
    /// Between Begin and End, new objects and components wait with their creation steps (Awake, OnEnable) until
    /// the whole batch exists (scene loads, instantiation). Batches nest.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool IsConstructing() const { return constructionDepth_ > 0; }
    void NoteConstructed(GameObject& object);

private:
    struct Invoke;
    struct Timer;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    void UpdateTime();
    void RunTimers();
    void RunStarts();
    void RunPhysics();
    void RunList(int which);
    void RunInvokes();
    void RunEndOfFrame();
    void DrainDestroyQueue();
    /// True when the component or an object above it waits to be destroyed at the end of this frame.
    bool IsDoomed(const Component& c) const;
    void SendPause(bool paused);
    template <class F>
    void ForEachLiveComponent(F f);
    template <class F>
    void ForEachSystem(F&& f);

    static Application* current_;
    ApplicationSettings settings_;
    std::unique_ptr<Clock> clock_;
    SimulatedClock* simClock_ = nullptr;
    TimeState time_;
    double lastFrameRealtime_ = 0;
    double physicsAccumulator_ = 0;
    RoutineScheduler routines_;
    SceneManager::StatePtr scenes_;
    std::vector<SystemEntry> systems_;
    std::vector<Component*> lists_[3];
    size_t holes_[3] = {0, 0, 0};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::unique_ptr<Invoke>> invokes_;
    std::vector<Timer> timers_;
    std::vector<std::pair<double, ObjectId>> delayedDestroys_;
    std::vector<ObjectId> destroyQueue_;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructed_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool paused_ = false;
    Event<> beforeFirstSceneLoad_, afterFirstSceneLoad_;
    Event<bool> onPause_, onFocus_;
    Event<> onQuit_;
};

}  // namespace engine
