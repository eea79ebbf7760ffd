#include "player/abilities/BikeFlight.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "framework/input/IInputService.h"
#include "framework/startup/ServiceLocator.h"
#include "party/bots/BotAI.h"
#include "player/bike/BikeController.h"

namespace game {

FW_REGISTER_COMPONENT(BikeFlight, FW_FIELD(_flightForce), FW_FIELD(_maxFuel), FW_FIELD(_fuelRegenRate),
                      FW_FIELD(_bikeController))

void BikeFlight::Initialize(BikeController* bikeController) {
    if (!bikeController) throw engine::ArgumentNullError("bikeController");
    _bikeController = bikeController;
}

BikeController* BikeFlight::BoundBike() const {
    return _bikeController.Get();
}

void BikeFlight::Awake() {
    if (ServiceLocator::HasService<IInputService>()) _input = &ServiceLocator::GetService<IInputService>();
}

void BikeFlight::Start() {
    _currentFuel = _maxFuel;
}

void BikeFlight::Update() {
    const BikeController* bike = _bikeController.Get();
    if (!bike || !bike->IsGrounded() || _currentFuel >= _maxFuel) return;
    _currentFuel = std::min(_maxFuel, _currentFuel + _fuelRegenRate * engine::Time::deltaTime());
}

void BikeFlight::FixedUpdate() {
    BikeController* bike = _bikeController.Get();
    if (!bike || bike->IsGrounded() || _currentFuel <= 0 || !_input || !_input->JumpButton()) return;
    if (!IsPlayersBike(*bike)) return;
    bike->ApplyExternalForce(false, engine::Vector3::up() * _flightForce, engine::ForceMode::VelocityChange, true);
    _currentFuel = std::max(0.0f, _currentFuel - engine::Time::fixedDeltaTime());
    // Steps of 0.02 s leave a rounding crumb in a float tank of whole steps; it would buy one more full thrust.
    if (_currentFuel < FUEL_CRUMB) _currentFuel = 0;
}

bool BikeFlight::IsPlayersBike(const BikeController& bike) const {
    // A bot's brain sits at the root of its hierarchy, which is the bike's own object or holds it.
    return bike.GetGameObject()->GetTransform()->GetRoot()->GetGameObject()->GetComponent<BotAI>() == nullptr;
}

}  // namespace game
