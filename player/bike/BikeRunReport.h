#pragma once
// A developer's probe for test tracks: logs how high each jump of a bike rose above its take-off, against the
// jump height it was asked for, and where the bike ended up when the run ends. One line per jump and one at the
// end, so a headless run shows whether the tuning still holds.
//
//   Bike jump: rose 2.43 m of 2.50 m
//   Bike run: ended at (0.0, 0.70, 36.2), upright 1.00, top speed 12.0 m/s
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BikeController;

class BikeRunReport : public engine::Component {
    ENGINE_COMPONENT(BikeRunReport)

public:
    /// Listens to the bike's jumps.
    void Start() override;
    /// Follows a jump to its top, and the bike's top speed.
    void FixedUpdate() override;
    /// The end-of-run line.
    void OnApplicationQuit() override;

private:
    void OnJump();

    engine::Ref<BikeController> _bike;
    bool _rising = false;
    float _takeOffHeight = 0;
    float _topHeight = 0;
    float _askedHeight = 0;
    float _topSpeed = 0;
};

}  // namespace game
