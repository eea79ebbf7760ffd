#pragma once
// The jet of a bike model that carries one: while the bike is airborne and jump is held, every physics step adds
// an upward velocity change and burns fuel (seconds of thrust); on the ground the tank refills. Only the player's
// bike flies: a bike with a BotAI never reads the jump button, which every bike shares.
//
// BikeSkinComponent binds it to the vehicle's bike with Initialize when the model is installed, before its first
// frame.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BikeController;
class IInputService;

class BikeFlight : public engine::Component {
    ENGINE_COMPONENT(BikeFlight)

public:
    /// Binds the jet to `bikeController`; throws an argument-null error naming "bikeController" for none.
    void Initialize(BikeController* bikeController);
    /// The bike it is bound to, or null.
    BikeController* BoundBike() const;

    ///@name Fuel (seconds of thrust)
    /// Fuel left below this after a burn counts as none.
    static constexpr float FUEL_CRUMB = 1e-4f;
    float CurrentFuel() const { return _currentFuel; }
    float MaxFuel() const { return _maxFuel; }
    /// The share of the tank left, 0..1 (0 for a tank of no size).
    float FuelNormalized() const { return _maxFuel > 0 ? _currentFuel / _maxFuel : 0; }

protected:
    /// Looks up the input service.
    void Awake() override;
    /// Fills the tank.
    void Start() override;
    /// Refills on the ground.
    void Update() override;
    /// Thrust while airborne with jump held.
    void FixedUpdate() override;

private:
    bool IsPlayersBike(const BikeController& bike) const;

    float _flightForce = 10;
    float _maxFuel = 3;
    float _fuelRegenRate = 0;
    engine::Ref<BikeController> _bikeController;
    float _currentFuel = 0;
    IInputService* _input = nullptr;  // a service: lives for the whole run
};

}  // namespace game
