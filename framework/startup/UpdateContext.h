#pragma once
// The persistent component that gives plain (non-component) services the engine's per-frame, pause and quit
// callbacks as events, and hosts their frame-stepped routines so those live as long as the app.
//
// The start-up creates the one instance on an object named "UpdateContext" kept across scene loads. Services that
// receive it in their constructor subscribe to its events and start their routines on it (StartRoutine).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class UpdateContext : public engine::Component {
public:
    /// Name of the scene object the start-up creates for it.
    static constexpr const char* OBJECT_NAME = "UpdateContext";

    /// Raised once every frame, in the update phase.
    engine::Event<> onUpdate;
    /// Raised with true when the app is being paused and false when it resumes.
    engine::Event<bool> onApplicationPause;
    /// Raised when the app quits.
    engine::Event<> onApplicationQuit;

    /// Raises onUpdate.
    void Update() override;
    /// Raises onApplicationPause with the engine's pause flag.
    void OnApplicationPause(bool paused) override;
    /// Raises onApplicationQuit.
    void OnApplicationQuit() override;
};

}  // namespace game
