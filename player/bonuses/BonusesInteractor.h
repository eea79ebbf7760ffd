#pragma once
// Saves and restores the owned bonus time. Built by the start-up once every service is ready, not registered.
// Idle for now: it keeps the bonus service and saves nothing.

namespace game {

class BonusService;

class BonusesInteractor {
public:
    /// Keeps the services it is built with.
    explicit BonusesInteractor(BonusService& bonusService);

private:
    BonusService& _bonusService;
};

}  // namespace game
