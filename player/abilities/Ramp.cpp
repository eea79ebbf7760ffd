#include "player/abilities/Ramp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(Ramp, FW_FIELD(_lifetime), FW_FIELD(_renderer))

void Ramp::SetLifetime(float rampLifetime) {
    _lifetime = rampLifetime;
    StopRoutine(_life);
    // A ramp taken back mid-blink would otherwise come out of the pool invisible.
    if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale(engine::Vector3::one() * GROW_START_SCALE);
    engine::DOScale(transform, 1.0f, GROW_DURATION).SetLink(GetGameObject());
    _life = StartRoutine(Live());
}

engine::Routine Ramp::Live() {
    // Every wait aims at a time since the start, so the frames' rounding does not add up over the nine waits.
    const double start = engine::Time::time();
    double at = _lifetime - BLINK_TIME;
    auto waitUntil = [start](double offset) {
        return engine::WaitForSeconds(float(offset - (engine::Time::time() - start)));
    };
    co_await waitUntil(at);
    for (int i = 0; i < BLINK_COUNT; ++i) {
        if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
        at += BLINK_OFF;
        co_await waitUntil(at);
        if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
        at += BLINK_ON;
        co_await waitUntil(at);
    }
    GetGameObject()->SetActive(false);
}

}  // namespace game
